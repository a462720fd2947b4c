// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The help window's text names every key of the key table and every way to search, and the README
// names the same keys and examples.

#include "view/help_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "view/window_layout.h"

namespace chengyu {
namespace {

bool holds(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(HelpText, NamesEveryKeyOfTheTableWithWhatItDoes) {
    const std::string help = helpText();
    for (const KeyBinding& row : kKeyBindings) {
        const std::string chord = keyChord(row);
        EXPECT_TRUE(holds(help, chord)) << chord;
        // The key's line says what it does.
        const std::size_t at = help.find(chord);
        const std::size_t lineEnd = help.find('\n', at);
        EXPECT_TRUE(holds(help.substr(at, lineEnd - at), row.does)) << chord;
    }
    for (const OtherKey& other : kOtherKeys) {
        EXPECT_TRUE(holds(help, std::string(other.keys) + "：" + std::string(other.does))) << other.keys;
    }
}

TEST(HelpText, NamesEveryWayToSearchWithItsExample) {
    const std::string help = helpText();
    for (const SearchWay& way : kSearchWays) {
        EXPECT_TRUE(holds(help, std::string(way.way) + "：" + std::string(way.finds))) << way.way;
        EXPECT_TRUE(holds(help, std::string("例：") + std::string(way.example))) << way.way;
        EXPECT_TRUE(holds(help, way.lists)) << way.way;
    }
}

TEST(HelpText, KeysThatDoTheSameShareALineAndAControlsKeyNamesIt) {
    const std::string help = helpText();
    EXPECT_TRUE(holds(help, "\nCtrl+L、F6：转到关键字编辑框，选中其文字\n")) << help;
    EXPECT_TRUE(holds(help, "\n成语列表框中 Ctrl+C：复制所选成语\n")) << help;
    EXPECT_TRUE(holds(help, "\nShift+Tab：")) << help;
    EXPECT_FALSE(help.ends_with("\n"));
}

TEST(HelpText, ReadmeNamesEveryKeyAndEveryExampleOfTheHelp) {
    std::ifstream file(CHENGYU_SOURCE_DIR "/README.md", std::ios::binary);
    ASSERT_TRUE(file) << "README.md";
    std::stringstream read;
    read << file.rdbuf();
    const std::string readme = read.str();
    for (const KeyBinding& row : kKeyBindings) {
        EXPECT_TRUE(holds(readme, keyChord(row))) << keyChord(row);
    }
    for (const OtherKey& other : kOtherKeys) {
        EXPECT_TRUE(holds(readme, other.keys)) << other.keys;
    }
    for (const SearchWay& way : kSearchWays) {
        EXPECT_TRUE(holds(readme, "`" + std::string(way.example) + "`")) << way.example;
        EXPECT_TRUE(holds(readme, way.lists)) << way.lists;
    }
}

}  // namespace
}  // namespace chengyu
