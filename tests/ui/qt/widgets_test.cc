// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The idiom list model's batching and limits, the hyperlink control, and the toolkit's translations.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "ui/qt/hyperlink.h"
#include "ui/qt/idiom_list_model.h"
#include "ui/qt/main_window.h"
#include "ui/qt/toolkit_translations.h"
#include "ui_suites.h"

namespace chengyu {
namespace {

// Drives the model directly, with QCoreApplication::processEvents standing in for the return to
// the event loop, after which appended rows are announced to views.
class IdiomListModelTest final : public QObject {
    Q_OBJECT

private slots:
    // However many entries one handler appends, the views hear of them once, after it returns.
    void appendsArePublishedInOneNotification() {
        IdiomListModel model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        for (int i = 0; i < 13305; ++i) {
            // append returns the new entry's index, so the i-th call must give i.
            QCOMPARE(model.append("\xD2\xBB", i + 1), i);
        }
        QCOMPARE(model.count(), 13305);
        // count() already holds all 13305 entries while rowCount(), what views have been told of,
        // stays 0 until the events are processed.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(inserted.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(inserted.count(), 1);
        // rowsInserted carries (parent, first, last): one signal spanning rows 0 to 13304, that is
        // 13305 - 1, shows the whole batch was announced together.
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 13304);
        QCOMPARE(model.rowCount(), 13305);

        // The next handler clears (one reset) and appends (one insertion).
        model.clear();
        model.append("a", 1);
        model.append("b", 2);
        QCoreApplication::processEvents();
        // The spies keep counting from the first batch, so 2 insertions means this handler added
        // exactly one more.
        QCOMPARE(reset.count(), 1);
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1), Qt::DisplayRole).toString(), QStringLiteral("b"));
        // The entry's text is given for DisplayRole only; EditRole yields an empty QVariant.
        QCOMPARE(model.data(model.index(1), Qt::EditRole), QVariant());
    }

    void fullListRefusesEntries() {
        // The constructor's argument caps the list at two entries.
        IdiomListModel model(2);
        QCOMPARE(model.append("a", 1), 0);
        QCOMPARE(model.append("b", 2), 1);
        // A full list answers -1 and keeps its count, so callers must check for a negative index.
        QCOMPARE(model.append("c", 3), -1);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.text(1), std::string_view("b"));
        model.clear();
        // clear frees the room and restarts indices at 0.
        QCOMPARE(model.append("c", 3), 0);
    }
};

class HyperlinkTest final : public QObject {
    Q_OBJECT

private slots:
    // opens is what the opener returns, handedOn whether the link should call it at all, visited
    // the mark expected afterwards; only the http and https rows reach the opener.
    void pressOpensAndMarksVisited_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("handedOn");
        QTest::addColumn<bool>("visited");
        QTest::newRow("https, opened") << "https://github.com/theajack/cnchar" << true << true << true;
        QTest::newRow("http, opened") << "http://example.org/" << true << true << true;
        QTest::newRow("https, opener fails") << "https://example.org/" << false << true << false;
        QTest::newRow("file scheme never handed on") << "file:///etc/passwd" << true << false << false;
        QTest::newRow("javascript never handed on") << "javascript:alert(1)" << true << false << false;
    }
    void pressOpensAndMarksVisited() {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        QFETCH(bool, handedOn);
        QFETCH(bool, visited);
        Hyperlink link(QStringLiteral("link"), QUrl(target));
        QList<QUrl> opened;
        // The opener records each URL it is given and reports the row's outcome, so the test sees
        // both whether it was called and what followed.
        link.setOpener([&](const QUrl& url) {
            opened << url;
            return opens;
        });
        QCOMPARE(link.captionColour(), Hyperlink::kLinkColour);
        // A right-button press must leave the opener uncalled.
        QTest::mouseClick(&link, Qt::RightButton);
        QVERIFY(opened.isEmpty());

        QTest::mouseClick(&link, Qt::LeftButton);
        QCOMPARE(opened.size(), handedOn ? 1 : 0);
        // A refused scheme or a failed open leaves the mark off and the caption in the link
        // colour.
        QCOMPARE(link.isVisited(), visited);
        QCOMPARE(link.captionColour(), visited ? Hyperlink::kVisitedColour : Hyperlink::kLinkColour);
    }

    // A later press that fails clears the visited mark; the hover colour shows while the pointer is
    // over the link, whatever the mark.
    void visitedMarkAndHover() {
        Hyperlink link(QStringLiteral("link"), QUrl(QStringLiteral("https://example.org/")));
        bool succeed = true;
        link.setOpener([&](const QUrl&) { return succeed; });
        QTest::mouseClick(&link, Qt::LeftButton);
        QVERIFY(link.isVisited());

        // Local, scene and global positions are all (5, 5), inside the link.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&link, &enter);
        QCOMPARE(link.captionColour(), Hyperlink::kHoverColour);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
        QCOMPARE(link.captionColour(), Hyperlink::kVisitedColour);

        // From here the opener fails, so the next press must clear the mark set above.
        succeed = false;
        QTest::mouseClick(&link, Qt::LeftButton);
        QVERIFY(!link.isVisited());
        QCOMPARE(link.captionColour(), Hyperlink::kLinkColour);
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link.focusPolicy(), Qt::NoFocus);
    }

    void browserOpenerRefusesOtherSchemes() {
        // These schemes, and an empty URL, make openInBrowser return false.
        QVERIFY(!Hyperlink::openInBrowser(QUrl(QStringLiteral("file:///bin/sh"))));
        QVERIFY(!Hyperlink::openInBrowser(QUrl(QStringLiteral("ftp://example.org/"))));
        QVERIFY(!Hyperlink::openInBrowser(QUrl()));
    }
};

}  // namespace

// The edit boxes' standard context menu speaks the window's language where Qt's Chinese
// translations are installed, and stays in English where the file is missing.
class ToolkitTranslationsTest final : public QObject {
    Q_OBJECT

private slots:
    void contextMenusAreChinese() {
        MainWindow window;
        auto* keyword = window.findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
        // A new menu is built on each call, so its texts follow whichever translations are
        // installed at that moment; the actions' texts are joined with '|' for a single contains
        // check.
        const auto menuTexts = [&] {
            std::unique_ptr<QMenu> menu(keyword->createStandardContextMenu());
            QStringList texts;
            for (const QAction* action : menu->actions()) {
                texts << action->text();
            }
            return texts.join(u'|');
        };
        QVERIFY2(menuTexts().contains(QStringLiteral("全选")), qPrintable(menuTexts()));
        QVERIFY(menuTexts().contains(QStringLiteral("复制")));

        // Loading from a missing directory fails, and the menu falls back to English.
        QVERIFY(!loadToolkitTranslations(QStringLiteral("/nonexistent")));
        QVERIFY2(menuTexts().contains(QStringLiteral("Select All")), qPrintable(menuTexts()));
        // With no argument the loader finds the translations again and the Chinese texts return.
        QVERIFY(loadToolkitTranslations());
        QVERIFY(menuTexts().contains(QStringLiteral("全选")));
    }
};

// Registrations in one file run in the order they are written, so ui_test_main runs these suites
// in this order.
CHENGYU_UI_SUITE(IdiomListModelTest);
CHENGYU_UI_SUITE(ToolkitTranslationsTest);
CHENGYU_UI_SUITE(HyperlinkTest);

}  // namespace chengyu

#include "widgets_test.moc"
