// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The in-memory view raises its events by the same rules as the windows: the shared firing table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "support/firing_cases.h"
#include "view/memory_view.h"

namespace chengyu {
namespace {

// The table's actions as the in-memory view's user calls. Keys move the selection as a list box's
// do: Down and Up by one entry within the list, End and Home to its ends.
class MemoryDriver final : public test::ViewDriver {
public:
    MemoryView memory;

    MainWindowView& view() override { return memory; }
    void clickEntry(std::int32_t position) override { memory.selectEntry(position); }
    void doubleClickEntry(std::int32_t position) override { memory.doubleClick(position); }
    void pressKey(test::ListKey key) override {
        const std::int32_t last = memory.listItemCount() - 1;
        const std::int32_t selected = memory.listSelectedIndex();
        switch (key) {
            case test::ListKey::down:
                memory.selectEntry(std::min(selected + 1, last));
                break;
            case test::ListKey::up:
                memory.selectEntry(std::max(selected - 1, 0));
                break;
            case test::ListKey::end:
                memory.selectEntry(last);
                break;
            case test::ListKey::home:
                memory.selectEntry(0);
                break;
        }
    }
    void clickSearch() override { memory.clickSearch(); }
    void clickClear() override { memory.clickClear(); }
};

class FiringRules : public testing::TestWithParam<test::FiringCase> {};

TEST_P(FiringRules, InMemoryView) {
    const test::FiringCase& c = GetParam();
    MemoryDriver driver;
    test::EventLog log(driver.memory);
    test::fillList(driver.memory, c.entries);
    driver.memory.setListSelectedIndex(c.selectedBefore);
    driver.memory.setListEnabled(c.listEnabled);
    driver.memory.setEvents(&log);

    c.act(driver);
    EXPECT_EQ(log.entries, c.expected);
    EXPECT_EQ(driver.memory.listSelectedIndex(), c.selectedAfter);
}

std::string caseName(const testing::TestParamInfo<test::FiringCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, FiringRules, testing::ValuesIn(test::firingCases()), caseName);

}  // namespace
}  // namespace chengyu
