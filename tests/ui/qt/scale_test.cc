// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window at a scale factor of 2 (the test runs with QT_SCALE_FACTOR=2): laid out as at 1, each
// control's rectangle in the screenshot exactly twice its place, and no caption clipped.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include "ui/qt/hyperlink.h"
#include "ui/qt/main_window.h"

namespace chengyu {
namespace {

struct Control {
    const char* name;
    QRect place;
    bool opaque;  // draws its whole rectangle itself
};

constexpr Control kControls[] = {
    {"成语列表框", {0, 32, 176, 416}, true},       {"成语内容编辑框", {176, 32, 376, 320}, true},
    {"成语接龙编辑框", {176, 381, 376, 67}, true}, {"关键字编辑框", {46, 452, 108, 24}, true},
    {"搜索按钮", {158, 450, 64, 33}, false},       {"清除按钮", {224, 452, 35, 27}, false},
    {"标签1", {10, 11, 152, 16}, false},           {"标签2", {176, 10, 376, 16}, false},
    {"标签3", {176, 354, 376, 16}, false},         {"标签4", {6, 453, 40, 24}, false},
    {"标签5", {1, 491, 335, 77}, false},           {"标签6", {272, 456, 304, 32}, false},
    {"超级链接框1", {360, 496, 168, 24}, false},   {"超级链接框2", {360, 528, 168, 24}, false},
};

class ScaleTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_window.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QCOMPARE(m_window.devicePixelRatio(), 2.0);
    }

    // Each control keeps its place; in the window's screenshot it covers exactly twice that
    // rectangle, and what a control draws itself is the same pixels there as in its own picture.
    void rectanglesScaleExactly() {
        const QImage screenshot = m_window.grab().toImage();
        QCOMPARE(screenshot.size(), m_window.size() * 2);
        for (const Control& c : kControls) {
            const QString name = QString::fromUtf8(c.name);
            auto* control = m_window.findChild<QWidget*>(name);
            QVERIFY2(control != nullptr, c.name);
            QCOMPARE(control->geometry(), c.place);
            const QImage own = control->grab().toImage();
            QCOMPARE(own.size(), c.place.size() * 2);
            const QRect scaled(c.place.topLeft() * 2, c.place.size() * 2);
            QVERIFY2(screenshot.rect().contains(scaled), c.name);
            if (c.opaque) {
                QVERIFY2(screenshot.copy(scaled).convertToFormat(own.format()) == own, c.name);
            }
        }
    }

    // Every caption fits its control at this scale.
    void noCaptionIsClipped() {
        for (QPushButton* button : m_window.findChildren<QPushButton*>()) {
            const QFontMetrics metrics(button->font());
            QVERIFY2(metrics.horizontalAdvance(button->text()) + 4 <= button->width(),
                     qPrintable(button->objectName()));
            QVERIFY2(metrics.tightBoundingRect(button->text()).height() <= button->height(),
                     qPrintable(button->objectName()));
        }
        for (QLabel* label : m_window.findChildren<QLabel*>()) {
            const QString name = label->objectName();
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
                continue;
            }
            QTextDocument plain;
            plain.setHtml(label->text());
            const QFontMetrics metrics(label->font());
            QVERIFY2(metrics.horizontalAdvance(plain.toPlainText()) <= label->contentsRect().width(),
                     qPrintable(name));
            // The glyphs' ink, not the font's line spacing, must fit: the labels are 16 pixels high.
            QVERIFY2(
                metrics.tightBoundingRect(plain.toPlainText()).height() <= label->contentsRect().height(),
                qPrintable(name));
        }
    }

private:
    MainWindow m_window;
};

}  // namespace
}  // namespace chengyu

QTEST_MAIN(chengyu::ScaleTest)
#include "scale_test.moc"
