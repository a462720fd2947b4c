// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "view/help_text.h"

#include "view/window_layout.h"

namespace chengyu {

namespace {

// The key rows as the help lists them: neighbours that do the same where the focus is the same are
// one line, their keys joined by "、"; a key bound to one control names it first.
void appendKeyTable(std::string& text) {
    for (std::size_t i = 0; i < kKeyBindings.size();) {
        const KeyBinding& first = kKeyBindings[i];
        if (first.focus != ControlId::none) {
            text += describedControl(first.focus).accessibleName;
            text += "中 ";
        }
        text += keyChord(first);
        std::size_t next = i + 1;
        for (; next < kKeyBindings.size() && kKeyBindings[next].does == first.does &&
               kKeyBindings[next].focus == first.focus;
             ++next) {
            text += "、";
            text += keyChord(kKeyBindings[next]);
        }
        text += "：";
        text += first.does;
        text += "\n";
        i = next;
    }
}

}  // namespace

std::string helpText() {
    std::string text = "查找成语\n";
    for (const SearchWay& way : kSearchWays) {
        text += way.way;
        text += "：";
        text += way.finds;
        text += "\n    例：";
        text += way.example;
        if (way.step == HelpStep::searched) {
            text += "，按搜索";
        }
        text += " → ";
        text += way.lists;
        text += "\n";
    }
    text += "\n按键\n";
    appendKeyTable(text);
    for (const OtherKey& other : kOtherKeys) {
        text += other.keys;
        text += "：";
        text += other.does;
        text += "\n";
    }
    text.pop_back();
    return text;
}

}  // namespace chengyu
