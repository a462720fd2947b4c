// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The help window's examples are what the dictionary gives: each is typed (and searched, where the
// help says so) into the handlers over the shipped database, and the list begins with the idioms the
// help names, and holds no more when the help shows no "……".

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/gbk_literal.h"
#include "support/shipped_dictionary.h"
#include "text/gbk_codec.h"
#include "view/help_text.h"

namespace chengyu {
namespace {

using testdata::gbk;

constexpr std::string_view kMore = "……";
constexpr std::string_view kBetween = "、";

std::vector<std::string> namesIn(std::string_view lists) {
    std::vector<std::string> names;
    while (!lists.empty()) {
        const std::size_t end = lists.find(kBetween);
        names.emplace_back(lists.substr(0, end));
        lists.remove_prefix(end == std::string_view::npos ? lists.size() : end + kBetween.size());
    }
    return names;
}

class HelpExamples : public testdata::ShippedDictionaryTest {};

TEST_F(HelpExamples, EachExampleListsWhatTheHelpSays) {
    for (const SearchWay& way : kSearchWays) {
        SCOPED_TRACE(std::string(way.way) + " " + std::string(way.example));
        view.typeKeyword(gbk(way.example));
        if (way.step == HelpStep::searched) {
            view.clickSearch();
        }
        std::string_view lists = way.lists;
        const bool more = lists.ends_with(kMore);
        if (more) {
            lists.remove_suffix(kMore.size());
        }
        const std::vector<std::string> names = namesIn(lists);
        ASSERT_FALSE(names.empty());
        ASSERT_TRUE(view.listEnabled());
        if (more) {
            EXPECT_GT(view.listItemCount(), static_cast<std::int32_t>(names.size()));
        } else {
            EXPECT_EQ(view.listItemCount(), static_cast<std::int32_t>(names.size()));
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(gbkToUtf8(view.listItemText(static_cast<std::int32_t>(i))), names[i]) << i;
        }
    }
}

}  // namespace
}  // namespace chengyu
