// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The help window (F1) and the long names' tooltips, driven as a person does: keys pressed where
// the focus is, the pointer resting on an entry.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include "support/wait_limit.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui_suites.h"
#include "view/help_text.h"

namespace chengyu {
namespace {

class HelpTest final : public QObject {
    Q_OBJECT

private:
    static void showActive(MainWindow& window) {
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&window, test::waitLimitMs()));
    }
    static QDialog* helpOf(QWidget& window) { return window.findChild<QDialog*>(QStringLiteral("帮助窗口")); }

private slots:
    // F1 opens the help from any control; Esc closes the help and leaves the main window open; F1
    // brings it back.
    void f1OpensTheHelpFromAnyControl_data() {
        QTest::addColumn<QString>("from");
        for (const char* from :
             {"成语内容编辑框", "清除按钮", "成语列表框", "搜索按钮", "关键字编辑框", "成语接龙编辑框"}) {
            QTest::newRow(from) << QString::fromUtf8(from);
        }
    }
    void f1OpensTheHelpFromAnyControl() {
        QFETCH(QString, from);
        MainWindow window;
        window.listAddItem(toGbk(QStringLiteral("一心一意")), 1);
        showActive(window);
        QWidget* start = window.findChild<QWidget*>(from);
        start->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), start);
        QCOMPARE(helpOf(window), nullptr);

        QTest::keyClick(start, Qt::Key_F1);
        QDialog* help = helpOf(window);
        QVERIFY(help != nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QCOMPARE(help->windowTitle(), QString::fromUtf8(kHelpCaption.data(), kHelpCaption.size()));
        QVERIFY(!help->isModal());
        const auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("帮助文字编辑框"));
        QVERIFY(text != nullptr);
        QCOMPARE(text->toPlainText(), QString::fromStdString(helpText()));
        QVERIFY(text->isReadOnly());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
        QVERIFY(window.isVisible());  // Esc in the help closes the help only

        QTRY_COMPARE(QApplication::activeWindow(), &window);  // back where the user was
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_F1);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        QCOMPARE(window.findChildren<QDialog*>().size(), 1);  // the same window again
        help->close();                                        // its close box
        QVERIFY(!help->isVisible());
        QVERIFY(window.isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

    // While the help is open the main window can still be typed in.
    void theHelpLeavesTheMainWindowUsable() {
        MainWindow window;
        showActive(window);
        auto* keyword = window.findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
        keyword->setFocus();
        QTest::keyClick(keyword, Qt::Key_F1);
        QDialog* help = helpOf(window);
        QTRY_COMPARE(QApplication::activeWindow(), help);
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        keyword->setFocus();
        QTest::keyClicks(keyword, "yx");
        QCOMPARE(keyword->text(), QStringLiteral("yx"));
        QVERIFY(help->isVisible());
    }

    // The pointer resting on a name too long for the list shows the whole name; on one that fits,
    // nothing.
    void longNamesShowWholeOnHover() {
        MainWindow window;
        const QString longName = QStringLiteral("各人自扫门前雪，莫管他家瓦上霜");
        const QString shortName = QStringLiteral("一心一意");
        window.listAddItem(toGbk(shortName), 1);
        window.listAddItem(toGbk(longName), 2);
        window.listAddItem(toGbk(shortName), 3);
        showActive(window);
        auto* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
        const auto rest = [&](int row) {
            const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
            QTest::mouseMove(list->viewport(), at - QPoint(3, 0));
            QTest::mouseMove(list->viewport(), at);
        };

        rest(1);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), test::waitLimitMs());
        QCOMPARE(QToolTip::text(), longName);

        rest(0);
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), test::waitLimitMs());
        // Resting long enough for a tooltip to have come shows none for the name that fits.
        QTest::qWait(1500);
        QVERIFY(!QToolTip::isVisible());

        rest(1);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), test::waitLimitMs());
        QCOMPARE(QToolTip::text(), longName);
    }
};

CHENGYU_UI_SUITE(HelpTest);

}  // namespace
}  // namespace chengyu

#include "help_test.moc"
