// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Compiled only with CHENGYU_TEST_HOOKS (see test_hooks.h).

#include "app/test_hooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/lifecycle.h"

namespace chengyu::testhooks {

namespace {

// Set to make the next allocation fail the way an exhausted heap does.
std::atomic<bool> g_failNextAllocation{false};

bool tracing() {
    return qEnvironmentVariableIntValue("CHENGYU_TEST_TRACE") == 1;
}

QByteArray quitMode() {
    return qgetenv("CHENGYU_TEST_QUIT");
}

void printMarker(const char* marker) {
    std::fprintf(stderr, "%s\n", marker);
    std::fflush(stderr);
}

// Watches the main window for its first show and its first painted frame.
class WindowWatcher final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            trace("shown");
            if (quitMode() == "close") {
                QTimer::singleShot(0, window, &QWidget::close);
            } else if (quitMode() == "esc") {
                QTimer::singleShot(0, window, [window] {
                    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(target, &press);
                });
            }
        } else if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            if (quitMode() == "first-paint") {
                // After the children have painted too: the frame is complete.
                QTimer::singleShot(0, window, [window] {
                    printMarker("first-paint");
                    window->close();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_shown = false;
    bool m_painted = false;
};

}  // namespace

void trace(const char* marker) {
    if (tracing()) {
        printMarker(marker);
    }
}

void onWindowCreated() {
    trace("created");
    if (qEnvironmentVariableIntValue("CHENGYU_TEST_FAIL_CREATED") == 1) {
        // "测试：创建事件中的致命错误。"
        fatalError(
            "\xB2\xE2\xCA\xD4\xA3\xBA\xB4\xB4\xBD\xA8\xCA\xC2\xBC\xFE\xD6\xD0\xB5\xC4\xD6\xC2"
            "\xC3\xFC\xB4\xED\xCE\xF3\xA1\xA3");
    }
}

void beforeDatabaseLoad() {
    if (qEnvironmentVariableIntValue("CHENGYU_TEST_FAIL_LOAD_ALLOCATION") == 1) {
        g_failNextAllocation = true;
    }
}

bool failThisAllocation() {
    return g_failNextAllocation.exchange(false);
}

void watchWindow(QWidget* window) {
    window->installEventFilter(new WindowWatcher(window));
}

void armFatalBox(QMessageBox* box) {
    if (!tracing()) {
        return;
    }
    QTimer::singleShot(200, box, [box] {
        trace("fatal-box");
        box->accept();
    });
}

}  // namespace chengyu::testhooks

// The program's allocations, so that one can be made to fail: like the standard one, it asks the
// new-handler (the program's out-of-memory path) when the heap gives nothing.
void* operator new(std::size_t size) {
    for (;;) {
        if (!chengyu::testhooks::failThisAllocation()) {
            if (void* memory = std::malloc(size == 0 ? 1 : size)) {
                return memory;
            }
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
