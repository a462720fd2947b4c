// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Compiled only with CHENGYU_TEST_HOOKS (see test_hooks.h).

#include "app/test_hooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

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

// What a person does in one sitting: types initials, searches with Enter, selects an idiom (精益求精),
// chains two idioms by double-clicks, clears, and closes the window. Each step runs from the event loop.
void playSession(QWidget* window) {
    auto* keyword = window->findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
    auto* list = window->findChild<QListView*>(QStringLiteral("成语列表框"));
    auto* clear = window->findChild<QPushButton*>(QStringLiteral("清除按钮"));
    if (keyword == nullptr || list == nullptr || clear == nullptr) {
        printMarker("session-missing-control");
        window->close();
        return;
    }
    auto mouse = [list](QEvent::Type type) {
        const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    };
    const std::vector<std::function<void()>> steps = {
        [keyword] { keyword->setFocus(), keyword->insert(QStringLiteral("jyqj")); },
        [keyword] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(keyword, &enter);
        },
        [mouse] { mouse(QEvent::MouseButtonPress), mouse(QEvent::MouseButtonRelease); },
        [mouse] { mouse(QEvent::MouseButtonDblClick), mouse(QEvent::MouseButtonRelease); },
        [mouse] { mouse(QEvent::MouseButtonDblClick), mouse(QEvent::MouseButtonRelease); },
        [window] {
            auto* chain = window->findChild<QPlainTextEdit*>(QStringLiteral("成语接龙编辑框"));
            if (chain != nullptr && chain->toPlainText().contains(QStringLiteral("--→ "))) {
                printMarker("session-chained");
            }
        },
        [clear] { clear->click(); },
        [window] {
            printMarker("session-done");
            window->close();
        },
    };
    int delay = 0;
    for (const auto& step : steps) {
        QTimer::singleShot(delay += 10, window, step);
    }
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
            } else if (quitMode() == "session") {
                playSession(window);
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

// The program's allocations, so that one can be made to fail: like the standard ones, they ask the
// new-handler (the program's out-of-memory path) when the heap gives nothing. Every form of the plain
// operators is replaced together, so that each delete meets the allocator of its new.
namespace {

void* allocate(std::size_t size) {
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

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
