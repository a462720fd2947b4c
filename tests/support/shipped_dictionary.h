// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// A test fixture with the shipped database loaded once per suite, and the handlers bound to an
// in-memory view for each test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "view/memory_view.h"

namespace chengyu::testdata {

class ShippedDictionaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table() = std::make_unique<IdiomTable>();
        loadIdiomDatabase(*table(), embeddedDatabase());
    }
    static void TearDownTestSuite() { table().reset(); }
    void SetUp() override { view.setEvents(&features); }

    static std::unique_ptr<IdiomTable>& table() {
        static std::unique_ptr<IdiomTable> loaded;
        return loaded;
    }

    // The idiom indexes of the records named `name` (GBK), in table order.
    static std::vector<std::int32_t> indexesNamed(std::string_view name) {
        std::vector<std::int32_t> found;
        for (std::int32_t i = 1; i <= table()->count(); ++i) {
            if (table()->name(i) == name) {
                found.push_back(i);
            }
        }
        return found;
    }

    MemoryView view;
    DictionaryFeatures features{view, *table()};
};

}  // namespace chengyu::testdata
