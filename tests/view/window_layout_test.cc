// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window description's rules that both windows follow: which key does what where, the Tab order
// with controls passed over, the keyword box's cut, and the one entry store.

#include "view/window_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "view/list_entries.h"

namespace chengyu {
namespace {

TEST(WindowLayout, KeysAnswerWhereTheyAreBound) {
    struct Case {
        Key key;
        Modifiers modifiers;
        ControlId focus;
        std::optional<WindowCommand> command;
    };
    const Case cases[] = {
        {Key::enter, kNoModifier, ControlId::clearButton, WindowCommand::search},
        {Key::enter, kNoModifier, ControlId::none, WindowCommand::search},
        {Key::enter, kCtrl, ControlId::keywordBox, std::nullopt},
        {Key::enter, kAlt, ControlId::keywordBox, std::nullopt},
        {Key::escape, kNoModifier, ControlId::idiomList, WindowCommand::close},
        {Key::escape, kShift, ControlId::idiomList, std::nullopt},
        {Key::tab, kNoModifier, ControlId::contentBox, WindowCommand::focusNext},
        {Key::tab, kShift, ControlId::contentBox, WindowCommand::focusPrevious},
        {Key::tab, kCtrl, ControlId::contentBox, std::nullopt},
        {Key::l, kCtrl, ControlId::chainBox, WindowCommand::focusKeyword},
        {Key::l, kNoModifier, ControlId::keywordBox, std::nullopt},  // types an l
        {Key::f6, kNoModifier, ControlId::searchButton, WindowCommand::focusKeyword},
        {Key::f6, kShift, ControlId::searchButton, std::nullopt},
        {Key::f1, kNoModifier, ControlId::idiomList, WindowCommand::showHelp},
        {Key::f1, kNoModifier, ControlId::keywordBox, WindowCommand::showHelp},
        {Key::f1, kCtrl, ControlId::keywordBox, std::nullopt},
        {Key::c, kCtrl, ControlId::idiomList, WindowCommand::copySelectedIdiom},
        {Key::c, kCtrl, ControlId::contentBox, std::nullopt},  // the box copies its own selection
        {Key::c, kCtrl | kShift, ControlId::idiomList, std::nullopt},
        // Chaining from the keyboard: in the list only; Enter with Ctrl stays nothing (above).
        {Key::j, kCtrl, ControlId::idiomList, WindowCommand::chainSelectedIdiom},
        {Key::j, kCtrl, ControlId::keywordBox, std::nullopt},
        {Key::left, kAlt, ControlId::keywordBox, WindowCommand::previousEntry},
        {Key::right, kAlt, ControlId::idiomList, WindowCommand::nextEntry},
        {Key::left, kNoModifier, ControlId::keywordBox, std::nullopt},  // moves the caret
        {Key::right, kCtrl, ControlId::keywordBox, std::nullopt},       // a word to the right
        {Key::r, kCtrl, ControlId::chainBox, WindowCommand::randomIdiom},
        {Key::r, kNoModifier, ControlId::keywordBox, std::nullopt},  // types an r
        {Key::equals, kCtrl, ControlId::contentBox, WindowCommand::zoomIn},
        {Key::plus, kCtrl, ControlId::keywordBox, WindowCommand::zoomIn},
        {Key::plus, kCtrl | kShift, ControlId::idiomList, WindowCommand::zoomIn},
        {Key::minus, kCtrl, ControlId::none, WindowCommand::zoomOut},
        {Key::zero, kCtrl, ControlId::clearButton, WindowCommand::zoomReset},
        {Key::equals, kNoModifier, ControlId::keywordBox, std::nullopt},
        {Key::zero, kCtrl | kAlt, ControlId::contentBox, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandForKey(c.key, c.modifiers, c.focus), c.command)
            << static_cast<int>(c.key) << " " << c.modifiers << " " << static_cast<int>(c.focus);
    }
}

TEST(WindowLayout, TabOrderGoesRoundAndPassesOverWhatCannotTakeTheFocus) {
    const auto all = [](ControlId) { return true; };
    const auto withoutList = [](ControlId id) { return id != ControlId::idiomList; };
    EXPECT_EQ(nextInTabOrder(ControlId::contentBox, false, all), ControlId::clearButton);
    EXPECT_EQ(nextInTabOrder(ControlId::chainBox, false, all), ControlId::contentBox);
    EXPECT_EQ(nextInTabOrder(ControlId::contentBox, true, all), ControlId::chainBox);
    EXPECT_EQ(nextInTabOrder(ControlId::clearButton, false, withoutList), ControlId::searchButton);
    EXPECT_EQ(nextInTabOrder(ControlId::searchButton, true, withoutList), ControlId::clearButton);
    // From a control outside the order (a label, the window), forwards starts at the first.
    EXPECT_EQ(nextInTabOrder(ControlId::label1, false, all), ControlId::contentBox);
    EXPECT_EQ(nextInTabOrder(ControlId::none, true, all), ControlId::chainBox);
    EXPECT_EQ(nextInTabOrder(ControlId::contentBox, false, [](ControlId) { return false; }), ControlId::none);
}

TEST(WindowLayout, ControlsAreFoundByTheirIds) {
    for (const ControlDescription& described : kControls) {
        EXPECT_EQ(&describedControl(described.id), &described);
        EXPECT_FALSE(described.name.empty());
        EXPECT_FALSE(described.accessibleName.empty()) << described.name;
    }
    EXPECT_EQ(describedControl(ControlId::searchButton).kind, ControlKind::defaultButton);
}

TEST(WindowLayout, KeywordIsCutAtItsLengthWithoutPartingAPair) {
    const auto max = static_cast<std::size_t>(kKeywordMaxLength);
    EXPECT_EQ(keptKeywordLength(u""), 0U);
    EXPECT_EQ(keptKeywordLength(std::u16string(max, u'a')), max);
    EXPECT_EQ(keptKeywordLength(std::u16string(max + 1, u'a')), max);
    std::u16string pairAtTheCut(max - 1, u'a');
    pairAtTheCut += u"\U0001F600";
    EXPECT_EQ(keptKeywordLength(pairAtTheCut), max - 1);
    std::u16string pairBeforeTheCut(max - 2, u'a');
    pairBeforeTheCut += u"\U0001F600b";
    EXPECT_EQ(keptKeywordLength(pairBeforeTheCut), max);
}

TEST(ListEntries, KeepsOrderValuesAndItsCapacity) {
    ListEntries entries(2);
    EXPECT_EQ(entries.append("a", 1), 0);
    EXPECT_EQ(entries.append("a", 2), 1);
    EXPECT_EQ(entries.append("c", 3), -1);
    EXPECT_EQ(entries.count(), 2);
    EXPECT_EQ(entries.text(1), "a");
    EXPECT_EQ(entries.value(1), 2);
    EXPECT_EQ(entries.text(2), "");
    EXPECT_EQ(entries.value(-1), -1);
    entries.clear();
    EXPECT_EQ(entries.count(), 0);
    EXPECT_EQ(entries.append("d", 4), 0);
    EXPECT_EQ(entries.text(0), "d");
}

}  // namespace
}  // namespace chengyu
