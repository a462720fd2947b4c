// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window's own keys beyond the basic ones, pressed as a person presses them, with the dictionary's
// features over the fixture database: Ctrl+J chains the selected entry, Alt+Left and Alt+Right go
// through the entries shown, Ctrl+R shows a random idiom, and Ctrl+=, Ctrl++, Ctrl+-, Ctrl+0 and
// Ctrl+wheel zoom the content box's text.

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "support/fixture.h"
#include "support/wait_limit.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui_suites.h"
#include "view/zoom.h"

namespace chengyu {
namespace {

std::string gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

// The window with the features over the fixture database, shown and active.
struct KeyWindow {
    IdiomTable table;
    MainWindow window;
    std::unique_ptr<DictionaryFeatures> features;
    QListView* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
    QLineEdit* keyword = window.findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
    QPlainTextEdit* content = window.findChild<QPlainTextEdit*>(QStringLiteral("成语内容编辑框"));
    QPlainTextEdit* chain = window.findChild<QPlainTextEdit*>(QStringLiteral("成语接龙编辑框"));
    std::vector<int> zooms;  // what the window told of each zoom

    KeyWindow() {
        test::loadFixture(table);
        features = std::make_unique<DictionaryFeatures>(window, table);
        window.setEvents(features.get());
        window.setOnContentZoomed([this](int percent) { zooms.push_back(percent); });
        window.showCentred();
    }
    bool active() { return QTest::qWaitForWindowActive(&window, test::waitLimitMs()); }
    void type(const char* text) {
        keyword->setFocus();
        keyword->selectAll();
        QTest::keyClicks(keyword, text);
    }
    void clickEntry(int position) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(position, 0)).center());
    }
    void doubleClickEntry(int position) {
        const QPoint at = list->visualRect(list->model()->index(position, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // What the user sees: the list's entries and selection, and the three boxes.
    QStringList state() const {
        QStringList seen;
        for (std::int32_t p = 0; p < window.listItemCount(); ++p) {
            seen << fromGbk(window.listItemText(p));
        }
        seen << QStringLiteral("selected %1").arg(window.listSelectedIndex());
        for (const Box box : {Box::keyword, Box::content, Box::chain}) {
            seen << fromGbk(window.boxText(box));
        }
        return seen;
    }
    int contentPixels() const { return content->font().pixelSize(); }
};

void wheel(QWidget* target, int delta, Qt::KeyboardModifiers held) {
    const QPointF at(20, 20);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, held,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

class WindowKeysTest final : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+J on the selected entry leaves the window as a double-click on it does: the idiom joins
    // the chain and the list holds the idioms that may follow. Without a selection, or outside the
    // list, it does nothing.
    void ctrlJChainsAsADoubleClick() {
        KeyWindow byMouse;
        QVERIFY(byMouse.active());
        byMouse.type("yx");
        QTRY_COMPARE(byMouse.list->model()->rowCount(), 4);
        byMouse.doubleClickEntry(0);

        KeyWindow byKeys;
        QVERIFY(byKeys.active());
        byKeys.type("yx");
        QTRY_COMPARE(byKeys.list->model()->rowCount(), 4);
        const QStringList before = byKeys.state();
        byKeys.list->setFocus();
        QTest::keyClick(byKeys.list, Qt::Key_J, Qt::ControlModifier);  // nothing selected yet
        QCOMPARE(byKeys.state(), before);
        byKeys.clickEntry(0);
        QTest::keyClick(byKeys.list, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(byKeys.state(), byMouse.state());
        QCOMPARE(byKeys.window.boxText(Box::chain), gbk("一心一意"));
        QCOMPARE(byKeys.window.listItemText(0), gbk("意气风发"));

        // Again from the keyboard: the list took the next idiom's place and keeps the focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(byKeys.list));
        QTest::keyClick(byKeys.list, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(byKeys.window.boxText(Box::chain), gbk("一心一意--→ 意气风发"));

        // In the keyword box Ctrl+J chains nothing and types nothing.
        const QStringList chained = byKeys.state();
        byKeys.keyword->setFocus();
        QTest::keyClick(byKeys.keyword, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(byKeys.state(), chained);
    }

    // Alt+Left and Alt+Right show the entries shown before and after in the content box; the list,
    // its selection, the keyword and the chain stay; at either end nothing happens.
    void altLeftAndRightGoThroughTheEntriesShown() {
        KeyWindow ui;
        QVERIFY(ui.active());
        ui.type("yx");
        QTRY_COMPARE(ui.list->model()->rowCount(), 4);
        std::vector<std::string> shown;
        for (const int position : {0, 1, 3}) {
            ui.clickEntry(position);
            shown.push_back(ui.window.boxText(Box::content));
        }
        ui.window.setBoxText(Box::chain, gbk("一心一意"));
        const auto others = [&ui] {
            QStringList seen = ui.state();
            seen.removeAt(seen.size() - 2);  // all but the content box
            return seen;
        };
        const QStringList kept = others();

        ui.list->setFocus();
        QTest::keyClick(ui.list, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(ui.window.boxText(Box::content), shown[1]);
        ui.keyword->setFocus();
        QTest::keyClick(ui.keyword, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(ui.window.boxText(Box::content), shown[0]);
        QTest::keyClick(ui.keyword, Qt::Key_Left, Qt::AltModifier);  // the first: nothing happens
        QCOMPARE(ui.window.boxText(Box::content), shown[0]);
        QCOMPARE(others(), kept);

        ui.content->setFocus();
        QTest::keyClick(ui.content, Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(ui.content, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(ui.window.boxText(Box::content), shown[2]);
        QTest::keyClick(ui.content, Qt::Key_Right, Qt::AltModifier);  // the last: nothing happens
        QCOMPARE(ui.window.boxText(Box::content), shown[2]);
        QCOMPARE(others(), kept);
    }

    // Ctrl+R lists one idiom, selected, and shows its entry; the keyword and the chain stay.
    void ctrlRShowsARandomIdiom() {
        KeyWindow ui;
        QVERIFY(ui.active());
        ui.type("yx");
        ui.window.setBoxText(Box::chain, gbk("一心一意"));
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(ui.keyword, Qt::Key_R, Qt::ControlModifier);
            QCOMPARE(ui.window.listItemCount(), 1);
            QCOMPARE(ui.window.listSelectedIndex(), 0);
            QVERIFY(ui.list->isEnabled());
            const std::int32_t index = ui.window.listItemValue(0);
            QVERIFY(index >= 1 && index <= ui.table.count());
            QCOMPARE(ui.window.listItemText(0), std::string(ui.table.name(index)));
            QCOMPARE(ui.window.boxText(Box::content), composeDetail(*ui.table.record(index)));
            QCOMPARE(ui.keyword->text(), QStringLiteral("yx"));
            QCOMPARE(ui.window.boxText(Box::chain), gbk("一心一意"));
        }
    }

    // The zoom keys work wherever the focus is and change the content box's text size only, in the
    // steps, within the first and the last; each change is told.
    void keysZoomTheContentBoxInSteps() {
        KeyWindow ui;
        QVERIFY(ui.active());
        ui.type("ajly");  // one match: its entry is shown
        QVERIFY(!ui.window.boxText(Box::content).empty());
        const QRect place = ui.content->geometry();
        QCOMPARE(ui.contentPixels(), 14);

        QWidget* focus = ui.keyword;
        QTest::keyClick(focus, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ui.contentPixels(), zoomedHeight(14, 125));
        QTest::keyClick(focus, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(ui.contentPixels(), zoomedHeight(14, 110));
        focus = ui.list;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(ui.contentPixels(), 14);
        QCOMPARE(ui.zooms, (std::vector<int>{110, 125, 110, 100}));

        for (int press = 0; press < 20; ++press) {
            QTest::keyClick(focus, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        }
        QCOMPARE(ui.window.contentZoom(), kZoomSteps.back());
        QCOMPARE(ui.contentPixels(), zoomedHeight(14, 300));
        for (int press = 0; press < 20; ++press) {
            QTest::keyClick(focus, Qt::Key_Minus, Qt::ControlModifier);
        }
        QCOMPARE(ui.window.contentZoom(), kZoomSteps.front());
        QCOMPARE(ui.contentPixels(), zoomedHeight(14, 50));
        // Beyond the ends nothing changes and nothing is told.
        QCOMPARE(static_cast<std::size_t>(std::count(ui.zooms.begin(), ui.zooms.end(), 300)), std::size_t{1});

        // The layout stays; the other controls keep their fonts; the keys typed nothing.
        QCOMPARE(ui.content->geometry(), place);
        QCOMPARE(ui.list->font().pixelSize(), 14);
        QCOMPARE(ui.chain->font().pixelSize(), ui.window.font().pixelSize());
        QCOMPARE(ui.keyword->text(), QStringLiteral("ajly"));
    }

    // Ctrl+wheel over the content box zooms it a step a notch, however finely the turn is reported;
    // the wheel without Ctrl scrolls, and over the chain box Ctrl+wheel changes no size.
    void ctrlWheelOverTheContentBoxZooms() {
        KeyWindow ui;
        QVERIFY(ui.active());
        QWidget* content = ui.content->viewport();
        wheel(content, 120, Qt::ControlModifier);
        QCOMPARE(ui.window.contentZoom(), 110);
        wheel(content, 60, Qt::ControlModifier);
        QCOMPARE(ui.window.contentZoom(), 110);
        wheel(content, 60, Qt::ControlModifier);
        QCOMPARE(ui.window.contentZoom(), 125);
        wheel(content, -240, Qt::ControlModifier);
        QCOMPARE(ui.window.contentZoom(), 100);
        wheel(content, -120, Qt::NoModifier);
        QCOMPARE(ui.window.contentZoom(), 100);

        const int chainPixels = ui.chain->font().pixelSize();
        wheel(ui.chain->viewport(), 360, Qt::ControlModifier);
        QCOMPARE(ui.chain->font().pixelSize(), chainPixels);
        QCOMPARE(ui.window.contentZoom(), 100);
        QCOMPARE(ui.zooms, (std::vector<int>{110, 125, 100}));
    }

    // A remembered size is put back without being told again, kept within the steps.
    void setContentZoomKeepsWithinTheSteps() {
        KeyWindow ui;
        ui.window.setContentZoom(150);
        QCOMPARE(ui.contentPixels(), zoomedHeight(14, 150));
        ui.window.setContentZoom(1000);
        QCOMPARE(ui.window.contentZoom(), 300);
        ui.window.setContentZoom(0);
        QCOMPARE(ui.window.contentZoom(), 50);
        QVERIFY(ui.zooms.empty());
    }

    // The keys' letters and digits without Ctrl or Alt are typed as ever.
    void plainLettersAndDigitsAreTyped() {
        KeyWindow ui;
        QVERIFY(ui.active());
        ui.type("jr0-=");
        QCOMPARE(ui.keyword->text(), QStringLiteral("jr0-="));
        QTest::keyClick(ui.keyword, Qt::Key_Left);
        QCOMPARE(ui.keyword->cursorPosition(), 4);
        QCOMPARE(ui.window.contentZoom(), 100);
    }
};

}  // namespace

CHENGYU_UI_SUITE(WindowKeysTest);

}  // namespace chengyu

#include "keys_test.moc"
