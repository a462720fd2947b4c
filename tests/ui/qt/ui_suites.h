// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

// The QtTest suites of ui_test; each file adds its suites with CHENGYU_UI_SUITE(ClassName).

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace chengyu {

using SuiteFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<SuiteFactory>& uiSuites() {
    static std::vector<SuiteFactory> suites;
    return suites;
}

struct SuiteRegistration {
    explicit SuiteRegistration(SuiteFactory make) { uiSuites().push_back(std::move(make)); }
};

}  // namespace chengyu

#define CHENGYU_UI_SUITE(Suite)                                    \
    static const ::chengyu::SuiteRegistration registration##Suite( \
        [] { return std::unique_ptr<QObject>(std::make_unique<Suite>().release()); })
