// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Runs the window's QtTest suites in one process, each with the command line's QtTest options.

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "ui_suites.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    int failures = 0;
    for (const auto& make : chengyu::uiSuites()) {
        const std::unique_ptr<QObject> suite = make();
        failures += QTest::qExec(suite.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
