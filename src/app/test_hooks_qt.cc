// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Compiled only with CHENGYU_TEST_HOOKS (see test_hooks.h): the hooks that drive the Qt window.

#include "app/test_hooks_qt.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/test_hooks.h"

namespace chengyu::testhooks {

namespace {

QByteArray quitMode() {
    return qgetenv("CHENGYU_TEST_QUIT");
}

// What a person does in one sitting: types initials, searches with Enter, selects an idiom (精益求精),
// chains two idioms by double-clicks, zooms the entry one step with Ctrl+=, clears, and closes the
// window. Each step runs from the event loop.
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
        [keyword] {
            // One step larger, which the program remembers in the user's settings.
            QKeyEvent zoom(QEvent::KeyPress, Qt::Key_Equal, Qt::ControlModifier);
            QApplication::sendEvent(keyword, &zoom);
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

void traceWindowIcon(QWidget* window) {
    if (tracing()) {
        trace(window->windowIcon().pixmap(32, 32).isNull() ? "window-icon none" : "window-icon");
    }
}

}  // namespace chengyu::testhooks
