// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The least a Qt Widgets program does to put a 590 x 597 window on screen: the start-up benchmark's
// baseline. Prints "first-paint" on stderr once its first frame is painted, then quits.

#include <QApplication>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] {
                std::fprintf(stderr, "first-paint\n");
                std::fflush(stderr);
                close();
            });
        }
    }

private:
    bool m_painted = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(590, 597);
    window.show();
    return QApplication::exec();
}
