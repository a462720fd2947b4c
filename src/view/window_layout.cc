// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "view/window_layout.h"

#include <algorithm>

namespace chengyu {

namespace {

// The Tab order, worked out once from the controls' tab positions.
constexpr std::array<ControlId, 6> kTabOrder = [] {
    // order{} starts as all none, and each control with a tabPosition of 0 or more puts its id in
    // that slot. A position of 6 or more makes at() stop the constant evaluation, so the build
    // fails.
    std::array<ControlId, 6> order{};
    for (const ControlDescription& control : kControls) {
        if (control.tabPosition >= 0) {
            order.at(static_cast<std::size_t>(control.tabPosition)) = control.id;
        }
    }
    return order;
}();

// describedControl indexes kControls by id minus idiomList (1001), which holds only while entry i
// has id 1001 + i.
static_assert(
    [] {
        for (std::size_t i = 0; i < kControls.size(); ++i) {
            if (static_cast<std::size_t>(kControls[i].id) !=
                static_cast<std::size_t>(ControlId::idiomList) + i) {
                return false;
            }
        }
        return true;
    }(),
    "the controls are described in the order of their identifiers");

static_assert(std::ranges::none_of(kKeyBindings, [](const KeyBinding& row) { return row.does.empty(); }),
              "every key says what it does, for the help window");

static_assert(std::ranges::none_of(kTabOrder, [](ControlId id) { return id == ControlId::none; }),
              "every tab position from 0 to 5 belongs to a control");

}  // namespace

const ControlDescription& describedControl(ControlId id) {
    // keywordBox (1004) gives index 3. none, or any id outside the fourteen, gives an index that
    // at() rejects with std::out_of_range.
    const auto at = static_cast<std::size_t>(static_cast<int>(id) - static_cast<int>(ControlId::idiomList));
    return kControls.at(at);
}

std::span<const ControlId> tabOrder() {
    return kTabOrder;
}

std::size_t keptKeywordLength(std::u16string_view text) {
    constexpr auto kMax = static_cast<std::size_t>(kKeywordMaxLength);
    if (text.size() <= kMax) {
        return text.size();
    }
    // If the unit at kMax-1 is a high surrogate (0xD800–0xDBFF), keeping kMax would cut off its
    // low half, so one fewer is kept: 300 units with a high surrogate at index 255 keep 255.
    const char16_t last = text[kMax - 1];
    return last >= 0xD800 && last <= 0xDBFF ? kMax - 1 : kMax;
}

std::string_view keyName(Key key) {
    switch (key) {
        case Key::enter:
            return "Enter";
        case Key::escape:
            return "Esc";
        case Key::tab:
            return "Tab";
        case Key::c:
            return "C";
        case Key::l:
            return "L";
        case Key::f6:
            return "F6";
        case Key::f1:
            return "F1";
        case Key::j:
            return "J";
        case Key::r:
            return "R";
        case Key::left:
            return "Left";
        case Key::right:
            return "Right";
        case Key::equals:
            return "=";
        case Key::plus:
            return "+";
        case Key::minus:
            return "-";
        case Key::zero:
            return "0";
    }
    return "";
}

std::string keyChord(const KeyBinding& binding) {
    std::string chord;
    // Modifiers are always written in the order Ctrl, Shift, Alt: kCtrl | kShift with Key::plus
    // gives "Ctrl+Shift++".
    if ((binding.modifiers & kCtrl) != 0) {
        chord += "Ctrl+";
    }
    if ((binding.modifiers & kShift) != 0) {
        chord += "Shift+";
    }
    if ((binding.modifiers & kAlt) != 0) {
        chord += "Alt+";
    }
    chord += keyName(binding.key);
    return chord;
}

std::optional<WindowCommand> commandForKey(Key key, Modifiers modifiers, ControlId focus) {
    // Bits other than Ctrl, Shift and Alt are dropped so they cannot spoil the exact equality
    // below, which still tells Ctrl+C from Ctrl+Shift+C.
    modifiers &= kCtrl | kShift | kAlt;
    for (const KeyBinding& binding : kKeyBindings) {
        // The first matching row in table order wins; a row whose focus is not none is passed over
        // unless that control has the focus.
        if (binding.key == key && binding.modifiers == modifiers &&
            (binding.focus == ControlId::none || binding.focus == focus)) {
            return binding.command;
        }
    }
    return std::nullopt;
}

}  // namespace chengyu
