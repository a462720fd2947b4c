// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// The rules by which the main window raises its events, as one table that every view runs: the
// in-memory view (tests/view) and each window (tests/ui/...). A view's test supplies a `ViewDriver`
// that performs the table's actions in its own way (a mouse click on the entry's rectangle, a key
// press in the focused list, or the in-memory view's calls), and an `EventLog` records what the
// handlers see.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/main_window_view.h"

namespace chengyu::test {

/// Logs each event as "name:what the handler reads": "keyword:<the box's GBK text>",
/// "selected:<position>", "double:<position>", "search", "clear", "created".
class EventLog final : public MainWindowEvents {
public:
    explicit EventLog(MainWindowView& view) : m_view(view) {}
    std::vector<std::string> entries;

    void onWindowCreated() override { entries.emplace_back("created"); }
    void onKeywordChanged() override { entries.push_back("keyword:" + m_view.boxText(Box::keyword)); }
    void onSearchClicked() override { entries.emplace_back("search"); }
    void onClearClicked() override { entries.emplace_back("clear"); }
    void onIdiomSelected() override {
        entries.push_back("selected:" + std::to_string(m_view.listSelectedIndex()));
    }
    void onIdiomDoubleClicked() override {
        entries.push_back("double:" + std::to_string(m_view.listSelectedIndex()));
    }

private:
    MainWindowView& m_view;
};

/// Keys pressed in the focused idiom list.
enum class ListKey { down, up, end, home };

/// What a user does to the window under test. A position outside the entries means the empty area
/// below the last entry.
class ViewDriver {
public:
    virtual ~ViewDriver() = default;
    virtual MainWindowView& view() = 0;
    virtual void clickEntry(std::int32_t position) = 0;
    virtual void doubleClickEntry(std::int32_t position) = 0;
    virtual void pressKey(ListKey key) = 0;
    virtual void clickSearch() = 0;
    virtual void clickClear() = 0;
    /// Lets the window finish what the last calls started (a toolkit's queued work); then the log
    /// is complete.
    virtual void settle() {}
};

inline constexpr std::int32_t kBelowLastEntry = 1000;

struct FiringCase {
    const char* name;
    int entries = 0;  // entries in the list before the action: 甲 乙 丙 … with values 11, 22, 33 …
    int selectedBefore = -1;  // set with setListSelectedIndex before the action
    bool listEnabled = true;
    std::function<void(ViewDriver&)> act;
    std::vector<std::string> expected;  // the log the action leaves
    int selectedAfter = -1;
};

/// Fills the list as a handler does: `entries` entries 甲 乙 丙 丁 戊 甲 … with values 11, 22, 33 ….
inline void fillList(MainWindowView& view, int entries) {
    const char* texts[] = {"\xBC\xD7", "\xD2\xD2", "\xB1\xFB", "\xB6\xA1", "\xCE\xEC"};  // 甲 乙 丙 丁 戊
    for (int i = 0; i < entries; ++i) {
        view.listAddItem(texts[i % 5], 11 * (i + 1));
    }
}

inline const std::vector<FiringCase>& firingCases() {
    static const std::vector<FiringCase> cases = {
        {.name = "setBoxText keyword: one event, handler reads the new text",
         .act = [](ViewDriver& d) { d.view().setBoxText(Box::keyword, "yx"); },
         .expected = {"keyword:yx"}},
        {.name = "setBoxText keyword: empty over empty still fires",
         .act = [](ViewDriver& d) { d.view().setBoxText(Box::keyword, ""); },
         .expected = {"keyword:"}},
        {.name = "setBoxText keyword: the same text twice fires twice",
         .act =
             [](ViewDriver& d) {
                 d.view().setBoxText(Box::keyword, "a");
                 d.view().setBoxText(Box::keyword, "a");
             },
         .expected = {"keyword:a", "keyword:a"}},
        {.name = "setBoxText keyword: Chinese, the handler reads the GBK bytes",
         .act = [](ViewDriver& d) { d.view().setBoxText(Box::keyword, "\xD2\xBB\xD0\xC4"); },  // 一心
         .expected = {"keyword:\xD2\xBB\xD0\xC4"}},
        {.name = "setBoxText content and chain: no handler",
         .act =
             [](ViewDriver& d) {
                 d.view().setBoxText(Box::content, "x");
                 d.view().setBoxText(Box::chain, "y");
             },
         .expected = {}},
        {.name = "list operations raise nothing",
         .entries = 3,
         .selectedBefore = 1,
         .act =
             [](ViewDriver& d) {
                 d.view().setListSelectedIndex(2);
                 d.view().listAddItem("x", 1);
                 d.view().listClear();
                 d.view().listAddItem("y", 2);
                 d.view().setListSelectedIndex(0);
                 d.settle();
             },
         .expected = {},
         .selectedAfter = 0},
        {.name = "click on an entry",
         .entries = 3,
         .act = [](ViewDriver& d) { d.clickEntry(1); },
         .expected = {"selected:1"},
         .selectedAfter = 1},
        {.name = "click below the last entry keeps the selection",
         .entries = 3,
         .selectedBefore = 1,
         .act = [](ViewDriver& d) { d.clickEntry(kBelowLastEntry); },
         .expected = {},
         .selectedAfter = 1},
        {.name = "Down arrow",
         .entries = 3,
         .selectedBefore = 0,
         .act = [](ViewDriver& d) { d.pressKey(ListKey::down); },
         .expected = {"selected:1"},
         .selectedAfter = 1},
        {.name = "first Down in a list without a selection selects the first entry",
         .entries = 3,
         .act = [](ViewDriver& d) { d.pressKey(ListKey::down); },
         .expected = {"selected:0"},
         .selectedAfter = 0},
        {.name = "Up arrow",
         .entries = 3,
         .selectedBefore = 2,
         .act = [](ViewDriver& d) { d.pressKey(ListKey::up); },
         .expected = {"selected:1"},
         .selectedAfter = 1},
        {.name = "End then Home",
         .entries = 3,
         .selectedBefore = 1,
         .act =
             [](ViewDriver& d) {
                 d.pressKey(ListKey::end);
                 d.pressKey(ListKey::home);
             },
         .expected = {"selected:2", "selected:0"},
         .selectedAfter = 0},
        {.name = "double-click on an unselected entry selects it first",
         .entries = 3,
         .selectedBefore = 0,
         .act = [](ViewDriver& d) { d.doubleClickEntry(2); },
         .expected = {"selected:2", "double:2"},
         .selectedAfter = 2},
        {.name = "double-click below the last entry, no selection",
         .entries = 3,
         .act = [](ViewDriver& d) { d.doubleClickEntry(kBelowLastEntry); },
         .expected = {"double:-1"}},
        {.name = "double-click below the last entry keeps the selection",
         .entries = 3,
         .selectedBefore = 1,
         .act = [](ViewDriver& d) { d.doubleClickEntry(kBelowLastEntry); },
         .expected = {"double:1"},
         .selectedAfter = 1},
        {.name = "double-click on an empty list",
         .act = [](ViewDriver& d) { d.doubleClickEntry(kBelowLastEntry); },
         .expected = {"double:-1"}},
        {.name = "disabled list: clicks, double-clicks and keys raise nothing",
         .entries = 3,
         .selectedBefore = 1,
         .listEnabled = false,
         .act =
             [](ViewDriver& d) {
                 d.clickEntry(2);
                 d.doubleClickEntry(0);
                 d.pressKey(ListKey::down);
             },
         .expected = {},
         .selectedAfter = 1},
        {.name = "disabled list: operations still work",
         .entries = 3,
         .listEnabled = false,
         .act =
             [](ViewDriver& d) {
                 d.view().setListSelectedIndex(2);
                 d.view().listAddItem("x", 9);
             },
         .expected = {},
         .selectedAfter = 2},
        {.name = "search and clear buttons",
         .act =
             [](ViewDriver& d) {
                 d.clickSearch();
                 d.clickClear();
             },
         .expected = {"search", "clear"}},
    };
    return cases;
}

}  // namespace chengyu::test
