// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The idiom list as a list box (a refill starts at the top, a disabled list is grey, only the left
// button selects), what assistive technology reads from the window, the keyboard beyond the basic
// keys, and the further searches over the fixture database in the real window.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <iterator>
#include <memory>

#include "features/features.h"
#include "store/database.h"
#include "support/expected_window.h"
#include "support/fixture.h"
#include "support/further_search_cases.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui_suites.h"

namespace chengyu {
namespace {

std::string gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

// Counts the events the list raises.
struct ListEvents final : MainWindowEvents {
    int selected = 0;
    int doubleClicked = 0;
    void onIdiomSelected() override { ++selected; }
    void onIdiomDoubleClicked() override { ++doubleClicked; }
};

IdiomTable fixtureTable() {
    IdiomTable table;
    test::loadFixture(table);
    return table;
}

// The window with the dictionary's features over the fixture database, shown and active.
struct FeatureWindow {
    IdiomTable table = fixtureTable();
    MainWindow window;
    DictionaryFeatures features{window, table};
    QListView* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
    QLineEdit* keyword = window.findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
    QPlainTextEdit* content = window.findChild<QPlainTextEdit*>(QStringLiteral("成语内容编辑框"));
    QPlainTextEdit* chain = window.findChild<QPlainTextEdit*>(QStringLiteral("成语接龙编辑框"));
    QPushButton* search = window.findChild<QPushButton*>(QStringLiteral("搜索按钮"));

    FeatureWindow() {
        window.setEvents(&features);
        window.showCentred();
    }
};

// The darkest grey level among the pixels of `widget`.
int darkestLevel(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    return darkest;
}

// The names of a list's entries as assistive technology reads them.
QStringList entriesOf(QAccessibleInterface* list) {
    QStringList entries;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* child = list->child(i);
        if (child->role() == QAccessible::ListItem) {
            entries << child->text(QAccessible::Name);
        }
    }
    return entries;
}

class IdiomListBoxTest final : public QObject {
    Q_OBJECT

private slots:
    // Scrolled down in a long list, a refill shows the new list from its first entry.
    void refillStartsAtTheTop() {
        MainWindow window;
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
        for (int i = 0; i < 400; ++i) {
            window.listAddItem(gbk("一心一意"), i + 1);
        }
        QTRY_COMPARE(list->model()->rowCount(), 400);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QVERIFY(list->verticalScrollBar()->value() > 0);

        window.listClear();
        for (int i = 0; i < 300; ++i) {
            window.listAddItem(gbk("万众一心"), i + 1);
        }
        QTRY_COMPARE(list->model()->rowCount(), 300);
        list->viewport()->repaint();
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QCOMPARE(list->indexAt(QPoint(5, 5)).row(), 0);
    }

    // The no-match entry in a disabled list is drawn in grey, not in the black of an enabled list.
    void disabledListIsGrey() {
        MainWindow window;
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
        window.listAddItem(kNoMatchText, 0);
        QTRY_COMPARE(list->model()->rowCount(), 1);
        const int enabled = darkestLevel(list->viewport());
        window.setListEnabled(false);
        const int disabled = darkestLevel(list->viewport());
        QVERIFY2(enabled < 64, qPrintable(QString::number(enabled)));
        QVERIFY2(disabled >= 100 && disabled <= 150, qPrintable(QString::number(disabled)));
    }

    void onlyTheLeftButtonSelects() {
        ListEvents events;
        MainWindow window(&events);
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
        for (const char* name : {"甲", "乙", "丙"}) {
            window.listAddItem(gbk(name), 1);
        }
        QTRY_COMPARE(list->model()->rowCount(), 3);
        const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
        const QPoint third = list->visualRect(list->model()->index(2, 0)).center();

        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mouseClick(list->viewport(), button, {}, second);
            QTest::mouseDClick(list->viewport(), button, {}, second);
            QTest::mousePress(list->viewport(), button, {}, second);
            QTest::mouseMove(list->viewport(), third);
            QTest::mouseRelease(list->viewport(), button, {}, third);
        }
        QCOMPARE(window.listSelectedIndex(), -1);
        QCOMPARE(events.selected, 0);
        QCOMPARE(events.doubleClicked, 0);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(window.listSelectedIndex(), 1);
        QCOMPARE(events.selected, 1);
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, third);
        QCOMPARE(window.listSelectedIndex(), 1);
    }
};

class AccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasAName_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto utf8 = [](std::string_view text) {
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        for (const test::ExpectedControl& c : test::kExpectedControls) {
            QTest::newRow(c.name.data()) << utf8(c.name) << utf8(c.accessibleName);
        }
    }
    void everyControlHasAName() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        MainWindow window;
        auto* widget = window.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(access != nullptr);
        QCOMPARE(access->text(QAccessible::Name), name);
    }

    // No control of the window is left without a name; the help text is read as its lines.
    void noControlIsNameless() {
        MainWindow window;
        const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), 14);
        for (QWidget* control : controls) {
            QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
        }
        auto* help = window.findChild<QLabel*>(QStringLiteral("标签5"));
        QVERIFY(QAccessible::queryAccessibleInterface(help)
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("1. 要搜索的关键字可为汉字或拼音首拼；\n2. ")));
    }

    // The list's entries, its disabled state and the boxes' texts as assistive technology reads them.
    void entriesAndTextsReachAssistiveTechnology() {
        FeatureWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        ui.window.setBoxText(Box::keyword, "yx");
        QTRY_COMPARE(ui.list->model()->rowCount(), 4);
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(ui.list);
        QCOMPARE(entriesOf(list), (QStringList{"一心一意", "一薰一莸", "言行不一", "野心勃勃"}));
        QAccessibleInterface* keyword = QAccessible::queryAccessibleInterface(ui.keyword);
        QCOMPARE(keyword->text(QAccessible::Value), QStringLiteral("yx"));

        // A single match is shown; its entry is readable as text.
        ui.window.setBoxText(Box::keyword, "ajly");
        QAccessibleTextInterface* content =
            QAccessible::queryAccessibleInterface(ui.content)->textInterface();
        QVERIFY(content != nullptr);
        const QString shown = content->text(0, content->characterCount());
        QVERIFY(shown.startsWith(QStringLiteral("【安居乐业】\n\n\n{拼音]\nān  jū  lè  yè")));
        QCOMPARE(shown, ui.content->toPlainText());

        ui.window.setBoxText(Box::chain, gbk("一心一意--→ 意气风发"));
        QAccessibleTextInterface* chain = QAccessible::queryAccessibleInterface(ui.chain)->textInterface();
        QCOMPARE(chain->text(0, chain->characterCount()), QStringLiteral("一心一意--→ 意气风发"));

        ui.window.setBoxText(Box::keyword, "zzz");
        QTRY_COMPARE(ui.list->model()->rowCount(), 1);
        // The offscreen platform connects no reader, so Qt sends the list's interface no notice of
        // the change; a fresh interface reads the list as a newly connected reader would.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(list));
        list = QAccessible::queryAccessibleInterface(ui.list);
        QVERIFY(list->state().disabled);
        QCOMPARE(entriesOf(list), QStringList{fromGbk(kNoMatchText)});
    }

    // Ctrl+L and F6 bring the focus to the keyword box, its text selected, from any control.
    void keysToTheKeywordBox_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QKeySequence>("keys");
        for (const char* from :
             {"成语内容编辑框", "成语列表框", "清除按钮", "成语接龙编辑框", "关键字编辑框"}) {
            QTest::newRow(qPrintable(QStringLiteral("Ctrl+L from %1").arg(QString::fromUtf8(from))))
                << QString::fromUtf8(from) << QKeySequence(Qt::CTRL | Qt::Key_L);
            QTest::newRow(qPrintable(QStringLiteral("F6 from %1").arg(QString::fromUtf8(from))))
                << QString::fromUtf8(from) << QKeySequence(Qt::Key_F6);
        }
    }
    void keysToTheKeywordBox() {
        QFETCH(QString, from);
        QFETCH(QKeySequence, keys);
        FeatureWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        ui.window.setBoxText(Box::keyword, "yx");  // lists four entries, so the list takes the focus
        QTRY_COMPARE(ui.list->model()->rowCount(), 4);
        QWidget* start = ui.window.findChild<QWidget*>(from);
        start->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), start);
        ui.keyword->deselect();
        QTest::keySequence(&ui.window, keys);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.keyword));
        QCOMPARE(ui.keyword->selectedText(), QStringLiteral("yx"));
        QCOMPARE(ui.window.listItemCount(), 4);  // the keys change no text
    }

    // A keyword holding a character GBK cannot hold finds nothing, as typing it and as a search; only
    // a "?" the user typed is a wildcard.
    void unheldCharacterIsNoWildcard() {
        FeatureWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        const auto type = [&](const QString& keyword) {
            ui.keyword->setFocus();
            ui.keyword->selectAll();
            QInputMethodEvent typed;
            typed.setCommitString(keyword);
            QApplication::sendEvent(ui.keyword, &typed);
        };
        type(QStringLiteral("?心一意"));
        QCOMPARE(ui.window.listItemCount(), 1);
        QCOMPARE(ui.window.listItemText(0), gbk("一心一意"));

        for (const QString& keyword : {QStringLiteral("😀心一意"), QStringLiteral("한心一意"),
                                       QStringLiteral("😀"), QStringLiteral("一😀一?")}) {
            type(keyword);
            QCOMPARE(ui.keyword->text(), keyword);
            QCOMPARE(ui.window.listItemCount(), 1);
            QCOMPARE(ui.window.listItemValue(0), 0);  // the no-match entry
            QVERIFY(!ui.list->isEnabled());
            QTest::keyClick(ui.keyword, Qt::Key_Return);  // the search finds nothing either
            QCOMPARE(ui.window.listItemCount(), 0);
        }
    }

    void ctrlCCopiesTheSelectedIdiom() {
        FeatureWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        ui.window.setBoxText(Box::keyword, "yx");
        QTRY_COMPARE(ui.list->model()->rowCount(), 4);
        ui.list->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(ui.list, Qt::Key_C, Qt::ControlModifier);  // nothing selected: nothing copied
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

        QTest::mouseClick(ui.list->viewport(), Qt::LeftButton, {},
                          ui.list->visualRect(ui.list->model()->index(3, 0)).center());
        QCOMPARE(ui.window.listSelectedIndex(), 3);
        QTest::keyClick(ui.list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("野心勃勃"));

        // The content box copies its selection as an edit box does, its text staying as it is.
        ui.content->setFocus();
        QTest::keyClick(ui.content, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.content, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), ui.content->toPlainText());
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("【野心勃勃】")));
    }
};

// The shared table of keywords for the further searches, run in the window.
class FurtherSearchWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void keywordsAndTheListsTheyGive() {
        using Way = testdata::FurtherSearchCase::Way;
        FeatureWindow ui;
        QVERIFY(QTest::qWaitForWindowActive(&ui.window));
        for (const testdata::FurtherSearchCase& c : testdata::furtherSearchCases()) {
            const QString keyword = QString::fromUtf8(c.keyword);
            ui.window.setBoxText(Box::content, "kept");
            // Typed over the whole keyword, as an input method commits it.
            ui.keyword->setFocus();
            ui.keyword->selectAll();
            QInputMethodEvent typed;
            typed.setCommitString(keyword);
            QApplication::sendEvent(ui.keyword, &typed);
            QCOMPARE(ui.keyword->text(), keyword);
            if (c.way == Way::search) {
                QTest::keyClick(ui.keyword, Qt::Key_Return);  // Enter clicks the search button
            }
            QCoreApplication::processEvents();
            std::vector<std::int32_t> listed;
            for (std::int32_t p = 0; p < ui.window.listItemCount(); ++p) {
                listed.push_back(ui.window.listItemValue(p));
            }
            QCOMPARE(ui.list->model()->rowCount(), ui.window.listItemCount());
            if (c.way == Way::typed && c.indexes.empty()) {
                QVERIFY2(listed == std::vector<std::int32_t>{0}, c.keyword);
                QVERIFY2(!ui.list->isEnabled(), c.keyword);
                continue;
            }
            QVERIFY2(listed == c.indexes, c.keyword);
            QVERIFY2(ui.list->isEnabled(), c.keyword);
            const bool shown = c.way == Way::typed && c.indexes.size() == 1;
            QCOMPARE(ui.window.listSelectedIndex(), shown ? 0 : -1);
            const std::string content =
                shown ? composeDetail(*ui.table.record(c.indexes[0])) : (c.way == Way::search ? "" : "kept");
            QVERIFY2(ui.window.boxText(Box::content) == content, c.keyword);
        }
    }
};

}  // namespace

CHENGYU_UI_SUITE(IdiomListBoxTest);
CHENGYU_UI_SUITE(AccessibilityTest);
CHENGYU_UI_SUITE(FurtherSearchWindowTest);

}  // namespace chengyu

#include "list_access_test.moc"
