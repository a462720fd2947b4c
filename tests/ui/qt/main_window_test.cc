// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The main window driven as the user drives it (mouse, keys, input method) and as the handlers
// drive it (the view operations), with a recorder in place of the features that logs every event
// together with what the handler reads from the view at that moment.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "support/expected_window.h"
#include "support/firing_cases.h"
#include "support/fixture.h"
#include "support/wait_limit.h"

#include "features/features.h"
#include "store/database.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui_suites.h"
#include "view/window_layout.h"

namespace chengyu {
namespace {

std::string gbk(const char* utf8) {
    return toGbk(QString::fromUtf8(utf8));
}

// Logs each event as "name:what the handler reads".
class Recorder final : public MainWindowEvents {
public:
    MainWindowView* view = nullptr;
    QStringList log;
    // Runs inside onIdiomDoubleClicked when set, as the chaining handler writes the keyword box.
    std::function<void()> onDoubleClick;

    void onWindowCreated() override { log << QStringLiteral("created"); }
    void onKeywordChanged() override {
        log << QStringLiteral("keyword:") + fromGbk(view->boxText(Box::keyword));
    }
    void onSearchClicked() override { log << QStringLiteral("search"); }
    void onClearClicked() override { log << QStringLiteral("clear"); }
    void onIdiomSelected() override { log << QStringLiteral("selected:%1").arg(view->listSelectedIndex()); }
    void onIdiomDoubleClicked() override {
        log << QStringLiteral("double:%1").arg(view->listSelectedIndex());
        if (onDoubleClick) {
            onDoubleClick();
        }
    }
};

// The window under test with its controls, shown and active.
struct Ui {
    Recorder events;
    MainWindow window{&events};
    QListView* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));
    QLineEdit* keyword = window.findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
    QPlainTextEdit* content = window.findChild<QPlainTextEdit*>(QStringLiteral("成语内容编辑框"));
    QPlainTextEdit* chain = window.findChild<QPlainTextEdit*>(QStringLiteral("成语接龙编辑框"));
    QPushButton* search = window.findChild<QPushButton*>(QStringLiteral("搜索按钮"));
    QPushButton* clear = window.findChild<QPushButton*>(QStringLiteral("清除按钮"));

    Ui() { events.view = &window; }

    // Three entries 甲 乙 丙 with item values 11 22 33, as a handler fills the list.
    void fill(int entries) {
        const char* texts[] = {"甲", "乙", "丙", "丁", "戊"};
        for (int i = 0; i < entries; ++i) {
            window.listAddItem(gbk(texts[i % 5]), 11 * (i + 1));
        }
        QCoreApplication::processEvents();
    }
    QPoint entryCentre(int position) const {
        return list->visualRect(list->model()->index(position, 0)).center();
    }
    QPoint belowLastEntry() const { return QPoint(20, list->viewport()->height() - 5); }
    void doubleClickAt(QPoint where) {
        // The first click of the pair, then the double-click press at the same place.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, where);
    }
    void commitText(QWidget* widget, const QString& text) {
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(widget, &typed);
    }
};

// The shared table's actions as a user does them in the window: mouse clicks at the entry's centre
// (or below the last entry), keys in the focused list, clicks on the buttons.
class QtDriver final : public test::ViewDriver {
public:
    explicit QtDriver(Ui& ui) : m_ui(ui) {}
    MainWindowView& view() override { return m_ui.window; }
    void clickEntry(std::int32_t position) override {
        QTest::mouseClick(m_ui.list->viewport(), Qt::LeftButton, {}, where(position));
    }
    void doubleClickEntry(std::int32_t position) override { m_ui.doubleClickAt(where(position)); }
    void pressKey(test::ListKey key) override {
        m_ui.list->setFocus();
        const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home};
        QTest::keyClick(m_ui.list, keys[static_cast<int>(key)]);
    }
    void clickSearch() override { QTest::mouseClick(m_ui.search, Qt::LeftButton); }
    void clickClear() override { QTest::mouseClick(m_ui.clear, Qt::LeftButton); }
    void settle() override { QCoreApplication::processEvents(); }

private:
    QPoint where(std::int32_t position) const {
        return position < m_ui.window.listItemCount() ? m_ui.entryCentre(position) : m_ui.belowLastEntry();
    }
    Ui& m_ui;
};

struct FiringCase {
    const char* name;
    int entries;         // entries in the list before the action
    int selectedBefore;  // set with setListSelectedIndex before the action
    bool listEnabled;
    std::function<void(Ui&)> act;
    QStringList expected;  // the log the action leaves
    int selectedAfter;
};

// The rules that only a real window can show (typing, an input method, modifiers, focus); the rest
// are in the table that every view runs (support/firing_cases.h).
const std::vector<FiringCase>& qtFiringCases() {
    static const std::vector<FiringCase> cases = {
        {"typing: one event per changed character",
         0,
         -1,
         true,
         [](Ui& ui) {
             ui.keyword->setFocus();
             QTest::keyClicks(ui.keyword, "ab");
             QTest::keyClick(ui.keyword, Qt::Key_Backspace);
         },
         {"keyword:a", "keyword:ab", "keyword:a"},
         -1},
        {"input method commit of Chinese",
         0,
         -1,
         true,
         [](Ui& ui) {
             ui.keyword->setFocus();
             ui.commitText(ui.keyword, QStringLiteral("一心"));
         },
         {"keyword:一心"},
         -1},
        {"Ctrl+click on the selected entry keeps it",
         3,
         1,
         true,
         [](Ui& ui) {
             QTest::mouseClick(ui.list->viewport(), Qt::LeftButton, Qt::ControlModifier, ui.entryCentre(1));
         },
         {},
         1},
        {"space on the focused clear button clicks it",
         0,
         -1,
         true,
         [](Ui& ui) {
             ui.clear->setFocus();
             QTest::keyClick(ui.clear, Qt::Key_Space);
         },
         {"clear"},
         -1},
    };
    return cases;
}

class MainWindowTest final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Ui> m_ui;

    void showWindow() {
        m_ui->window.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&m_ui->window, chengyu::test::waitLimitMs()));
    }

private slots:
    void init() { m_ui = std::make_unique<Ui>(); }
    void cleanup() { m_ui.reset(); }

    void buildingRaisesNothingAndCreatedComesFirst() {
        QVERIFY(m_ui->events.log.isEmpty());
        m_ui->window.raiseCreated();
        QCOMPARE(m_ui->events.log, QStringList{"created"});
        QVERIFY(!m_ui->window.isVisible());
    }

    void firingRules_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < qtFiringCases().size(); ++i) {
            QTest::newRow(qtFiringCases()[i].name) << static_cast<int>(i);
        }
    }
    void firingRules() {
        QFETCH(int, index);
        const FiringCase& c = qtFiringCases()[static_cast<std::size_t>(index)];
        showWindow();
        m_ui->fill(c.entries);
        m_ui->window.setListSelectedIndex(c.selectedBefore);
        m_ui->window.setListEnabled(c.listEnabled);
        QVERIFY(m_ui->events.log.isEmpty());

        c.act(*m_ui);
        QCOMPARE(m_ui->events.log, c.expected);
        QCOMPARE(m_ui->window.listSelectedIndex(), c.selectedAfter);
    }

    // The rules every view follows (support/firing_cases.h), here on the real window.
    void sharedFiringRules_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < test::firingCases().size(); ++i) {
            QTest::newRow(test::firingCases()[i].name) << static_cast<int>(i);
        }
    }
    void sharedFiringRules() {
        QFETCH(int, index);
        const test::FiringCase& c = test::firingCases()[static_cast<std::size_t>(index)];
        showWindow();
        test::fillList(m_ui->window, c.entries);
        QCoreApplication::processEvents();
        m_ui->window.setListSelectedIndex(c.selectedBefore);
        m_ui->window.setListEnabled(c.listEnabled);
        test::EventLog log(m_ui->window);
        m_ui->window.setEvents(&log);

        QtDriver driver(*m_ui);
        c.act(driver);
        m_ui->window.setEvents(&m_ui->events);
        QCOMPARE(log.entries, c.expected);
        QCOMPARE(m_ui->window.listSelectedIndex(), c.selectedAfter);
    }

    // Page Down moves a page at a time through a list longer than the box, Page Up back to the top.
    void pageDownAndPageUp() {
        showWindow();
        m_ui->fill(80);
        m_ui->window.setListSelectedIndex(0);
        m_ui->list->setFocus();
        QTest::keyClick(m_ui->list, Qt::Key_PageDown);
        const int paged = m_ui->window.listSelectedIndex();
        QVERIFY(paged > 10 && paged < 40);
        QTest::keyClick(m_ui->list, Qt::Key_PageUp);
        QCOMPARE(m_ui->events.log, (QStringList{QStringLiteral("selected:%1").arg(paged), "selected:0"}));
    }

    // A handler that rewrites the keyword box and refills the list inside the double-click, as the
    // chaining does, leaves the list that the nested handler made.
    void doubleClickHandlerMayRefillTheList() {
        showWindow();
        m_ui->fill(3);
        m_ui->events.onDoubleClick = [this] { m_ui->window.setBoxText(Box::keyword, "next"); };
        Recorder& events = m_ui->events;
        const auto refill = [this] {
            m_ui->window.listClear();
            for (int i = 0; i < 500; ++i) {
                m_ui->window.listAddItem("z", i);
            }
        };
        struct Refilling final : MainWindowEvents {
            Recorder* inner;
            std::function<void()> refill;
            void onKeywordChanged() override {
                inner->onKeywordChanged();
                refill();
            }
            void onIdiomSelected() override { inner->onIdiomSelected(); }
            void onIdiomDoubleClicked() override { inner->onIdiomDoubleClicked(); }
        } refilling;
        refilling.inner = &events;
        refilling.refill = refill;
        m_ui->window.setEvents(&refilling);

        m_ui->doubleClickAt(m_ui->entryCentre(1));
        QCOMPARE(events.log, (QStringList{"selected:1", "double:1", "keyword:next"}));
        QCOMPARE(m_ui->window.listItemCount(), 500);
        QCOMPARE(m_ui->window.listSelectedIndex(), -1);
        QTRY_COMPARE_WITH_TIMEOUT(m_ui->list->model()->rowCount(), 500, chengyu::test::waitLimitMs());
        m_ui->window.setEvents(&m_ui->events);
    }

    void enterClicksSearchFromEveryControl_data() {
        QTest::addColumn<QString>("control");
        for (const char* name :
             {"成语内容编辑框", "清除按钮", "成语列表框", "搜索按钮", "关键字编辑框", "成语接龙编辑框"}) {
            QTest::newRow(name) << QString::fromUtf8(name);
        }
    }
    void enterClicksSearchFromEveryControl() {
        QFETCH(QString, control);
        showWindow();
        m_ui->fill(3);
        m_ui->window.setBoxText(Box::keyword, "ab");
        m_ui->events.log.clear();
        auto* target = m_ui->window.findChild<QWidget*>(control);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);

        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_ui->events.log, (QStringList{"search", "search"}));
        QCOMPARE(m_ui->window.boxText(Box::keyword), std::string("ab"));
        QCOMPARE(m_ui->keyword->text(), QStringLiteral("ab"));
    }

    void enterWithCtrlShiftOrAltDoesNotSearch() {
        showWindow();
        m_ui->keyword->setFocus();
        for (Qt::KeyboardModifier held : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
            QTest::keyClick(m_ui->keyword, Qt::Key_Return, held);
        }
        QCOMPARE(m_ui->events.log, QStringList{});
        QCOMPARE(m_ui->keyword->text(), QString());
    }

    void escClosesFromEveryControl_data() { enterClicksSearchFromEveryControl_data(); }
    void escClosesFromEveryControl() {
        QFETCH(QString, control);
        showWindow();
        auto* target = m_ui->window.findChild<QWidget*>(control);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!m_ui->window.isVisible());
        QCOMPARE(m_ui->events.log, QStringList{});
    }

    void firstFocusIsTheContentBox() {
        showWindow();
        QCOMPARE(QApplication::focusWidget(), m_ui->content);
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("listEnabled");
        QTest::addColumn<QStringList>("forward");
        // From the first focus, the content box, Tab goes round the expected order.
        QStringList all;
        for (std::size_t i = 1; i <= test::kExpectedTabOrder.size(); ++i) {
            const std::string_view name = test::kExpectedTabOrder[i % test::kExpectedTabOrder.size()];
            all << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        QStringList withoutList = all;
        withoutList.removeAll(QStringLiteral("成语列表框"));
        QTest::newRow("enabled list") << true << all;
        QTest::newRow("disabled list is skipped") << false << withoutList;
    }
    void tabOrder() {
        QFETCH(bool, listEnabled);
        QFETCH(QStringList, forward);
        showWindow();
        m_ui->window.setListEnabled(listEnabled);
        QCOMPARE(QApplication::focusWidget(), m_ui->content);

        QStringList visited;
        for (int i = 0; i < forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, forward);

        // Shift+Tab walks the same ring backwards, from the content box to the chain box first.
        QStringList backward;
        for (int i = 0; i < forward.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            backward << QApplication::focusWidget()->objectName();
        }
        QStringList expectedBackward;
        for (int i = forward.size() - 2; i >= 0; --i) {
            expectedBackward << forward[i];
        }
        expectedBackward << forward.last();
        QCOMPARE(backward, expectedBackward);
    }

    void controlGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        for (const test::ExpectedControl& c : test::kExpectedControls) {
            const QString name = QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size()));
            QTest::newRow(qPrintable(name)) << name << QRect(c.left, c.top, c.width, c.height);
        }
    }
    void controlGeometry() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        showWindow();
        auto* control = m_ui->window.findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), place);
        QVERIFY(control->isVisible());
        QVERIFY(m_ui->window.rect().contains(control->geometry()));
    }

    // Captions, label texts and fonts: "宋体" at 14 pixels for the list and the content
    // box, the window's font (the default GUI font) for the rest.
    void controlTextsAndFonts() {
        const auto utf8 = [](std::string_view text) {
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        for (const test::ExpectedControl& c : test::kExpectedControls) {
            auto* control = m_ui->window.findChild<QWidget*>(utf8(c.name));
            QVERIFY2(control != nullptr, c.name.data());
            QString text;
            if (auto* label = qobject_cast<QLabel*>(control)) {
                text = label->text();
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                text = button->text();
            }
            QCOMPARE(text, utf8(c.text));
            QCOMPARE(control->font().pixelSize(), c.entriesFont ? 14 : m_ui->window.font().pixelSize());
        }
        QCOMPARE(m_ui->keyword->maxLength(), kKeywordMaxLength);
    }

    // Without a window manager's frame the client area is the whole 590 x 597, centred, fixed, and
    // the caption offers no minimise or maximise.
    void windowIsFixedCentredAndCannotBeMinimised() {
        showWindow();
        QCOMPARE(m_ui->window.frameGeometry().size(), MainWindow::kOuterSize);
        QCOMPARE(m_ui->window.minimumSize(), m_ui->window.maximumSize());
        const QRect screen = m_ui->window.screen()->geometry();
        QCOMPARE(m_ui->window.frameGeometry().topLeft(),
                 QPoint((screen.width() - 590) / 2, (screen.height() - 597) / 2));
        const Qt::WindowFlags flags = m_ui->window.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(m_ui->window.windowTitle(), QStringLiteral("成语词典"));
    }
};

// The list operations at their edges, through the view as a handler calls them.
class ListOperationsTest final : public QObject {
    Q_OBJECT

private slots:
    void emptyList() {
        Ui ui;
        QCOMPARE(ui.window.listItemCount(), 0);
        QCOMPARE(ui.window.listSelectedIndex(), -1);
        for (int position : {-7, -1, 0}) {
            QCOMPARE(ui.window.listItemText(position), std::string());
            QCOMPARE(ui.window.listItemValue(position), -1);
            ui.window.setListSelectedIndex(position);
            QCOMPARE(ui.window.listSelectedIndex(), -1);
        }
    }

    void addReturnsPositionsAndKeepsDuplicates() {
        Ui ui;
        QCOMPARE(ui.window.listAddItem(gbk("难兄难弟"), 14), 0);
        QCOMPARE(ui.window.listAddItem(gbk("难兄难弟"), 15), 1);
        QCOMPARE(ui.window.listAddItem(gbk("一心一意")), 2);
        QCOMPARE(ui.window.listItemCount(), 3);
        QCOMPARE(ui.window.listItemText(0), gbk("难兄难弟"));
        QCOMPARE(ui.window.listItemValue(0), 14);
        QCOMPARE(ui.window.listItemText(1), gbk("难兄难弟"));
        QCOMPARE(ui.window.listItemValue(1), 15);
        QCOMPARE(ui.window.listItemValue(2), 0);
        // One past the end and -1 are out of range.
        QCOMPARE(ui.window.listItemText(3), std::string());
        QCOMPARE(ui.window.listItemValue(3), -1);
        QCOMPARE(ui.window.listItemValue(-1), -1);
        // The view shows the entries in the order added, decoded.
        QTRY_COMPARE_WITH_TIMEOUT(ui.list->model()->rowCount(), 3, chengyu::test::waitLimitMs());
        QCOMPARE(ui.list->model()->index(2, 0).data().toString(), QStringLiteral("一心一意"));
    }

    void selectionIsClampedAndSurvivesAppends_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("selected");
        QTest::newRow("0 of 1") << 1 << 0 << 0;
        QTest::newRow("5 of 3 -> last") << 3 << 5 << 2;
        QTest::newRow("-7 of 3 -> none") << 3 << -7 << -1;
        QTest::newRow("-1 removes") << 3 << -1 << -1;
    }
    void selectionIsClampedAndSurvivesAppends() {
        QFETCH(int, entries);
        QFETCH(int, position);
        QFETCH(int, selected);
        Ui ui;
        ui.window.setListSelectedIndex(1);
        ui.fill(entries);  // appends do not move the selection
        ui.window.setListSelectedIndex(position);
        QCOMPARE(ui.window.listSelectedIndex(), selected);
        ui.window.listAddItem("x", 1);
        QCoreApplication::processEvents();
        QCOMPARE(ui.window.listSelectedIndex(), selected);
    }

    void clearRemovesEntriesAndSelection() {
        Ui ui;
        ui.fill(3);
        ui.window.setListSelectedIndex(2);
        ui.window.listClear();
        QCOMPARE(ui.window.listItemCount(), 0);
        QCOMPARE(ui.window.listSelectedIndex(), -1);
        QCOMPARE(ui.list->model()->rowCount(), 0);
        // A clear before the view saw the rows, and a refill in the same handler.
        ui.window.listAddItem("a", 1);
        ui.window.listClear();
        QCOMPARE(ui.window.listAddItem("b", 2), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ui.list->model()->rowCount(), 1, chengyu::test::waitLimitMs());
        QCOMPARE(ui.window.listItemText(0), std::string("b"));
    }
};

// Texts crossing the window by code page 936.
class BoxTextTest final : public QObject {
    Q_OBJECT

private slots:
    void keywordRoundTripsEdgeBytes_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("0x80 is the euro sign") << QByteArray("\x80") << QByteArray("\x80");
        QTest::newRow("0xFF") << QByteArray("\xFF") << QByteArray("\xFF");
        QTest::newRow("A3 80, user-defined") << QByteArray("\xA3\x80") << QByteArray("\xA3\x80");
        QTest::newRow("F8 A1, user-defined") << QByteArray("\xF8\xA1") << QByteArray("\xF8\xA1");
        // The lone lead byte shows as U+FFFD, which GBK cannot hold.
        QTest::newRow("lone lead byte at the end") << QByteArray("a\xD2") << QByteArray("a\xA2\xAB");
        QTest::newRow("Chinese and ASCII") << QByteArray(
                                                  "\xD2\xBB"
                                                  "yx")
                                           << QByteArray(
                                                  "\xD2\xBB"
                                                  "yx");
    }
    void keywordRoundTripsEdgeBytes() {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, read);
        Ui ui;
        ui.window.setBoxText(Box::keyword, written.toStdString());
        QCOMPARE(QByteArray::fromStdString(ui.window.boxText(Box::keyword)), read);
    }

    // A typed character that GBK cannot hold reads as a code GBK leaves empty, never as "?" (which
    // the search as you type would take for a wildcard); a typed "?" stays one.
    void typedCharactersOutsideGbkReadAsAnEmptyCode() {
        Ui ui;
        ui.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&ui.window, chengyu::test::waitLimitMs()));
        ui.keyword->setFocus();
        ui.commitText(ui.keyword, QStringLiteral("一€한😀?"));
        QCOMPARE(ui.window.boxText(Box::keyword), std::string("\xD2\xBB\x80\xA2\xAB\xA2\xAB?"));
        QCOMPARE(std::string(kKeywordUnheldCharacter), std::string("\xA2\xAB"));
    }

    // The keyword box holds at most its described length: a longer paste or write is cut there.
    void keywordBoxHoldsAtMostItsLength() {
        Ui ui;
        ui.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&ui.window, chengyu::test::waitLimitMs()));
        ui.keyword->setFocus();
        QApplication::clipboard()->setText(QString(1 << 20, u'\u4E00'));  // a megabyte of 一
        QTest::keyClick(ui.keyword, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ui.keyword->text().size(), kKeywordMaxLength);
        QCOMPARE(ui.window.boxText(Box::keyword).size(), 2 * static_cast<std::size_t>(kKeywordMaxLength));
        QCOMPARE(ui.events.log.size(), 1);

        // A write that would end in half a surrogate pair keeps the pair out whole.
        std::u16string written(static_cast<std::size_t>(kKeywordMaxLength) - 1, u'a');
        written += u"\U0001F600";
        ui.window.setBoxText(Box::keyword, std::string(3000, 'a'));
        QCOMPARE(ui.keyword->text().size(), kKeywordMaxLength);
        QCOMPARE(ui.window.boxText(Box::keyword),
                 std::string(static_cast<std::size_t>(kKeywordMaxLength), 'a'));
        QCOMPARE(static_cast<int>(keptKeywordLength(written)), kKeywordMaxLength - 1);
    }

    // The multi-line boxes give back exactly what was written and show its first line, whatever was
    // scrolled into view before.
    void multiLineBoxShowsFirstLines() {
        Ui ui;
        ui.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ui.window, chengyu::test::waitLimitMs()));
        std::string text;
        for (int line = 0; line < 200; ++line) {
            text += gbk("第") + std::to_string(line) + "\r\n";
        }
        ui.window.setBoxText(Box::content, text);
        ui.content->verticalScrollBar()->setValue(ui.content->verticalScrollBar()->maximum());
        QVERIFY(ui.content->verticalScrollBar()->value() > 0);

        ui.window.setBoxText(Box::content, text + "x");
        QCOMPARE(ui.window.boxText(Box::content), text + "x");
        QCOMPARE(ui.content->verticalScrollBar()->value(), 0);
        QCOMPARE(ui.content->textCursor().position(), 0);
        QCOMPARE(ui.content->document()->blockCount(), 201);
        QCOMPARE(ui.content->document()->firstBlock().text(), QStringLiteral("第0"));
        QVERIFY(ui.content->isReadOnly() && ui.chain->isReadOnly());
    }
};

// The window with the dictionary features over the small fixture database: the road of a keystroke
// and of a double-click.
class WindowWithFeaturesTest final : public QObject {
    Q_OBJECT

private slots:
    void typeThenChainByDoubleClick() {
        IdiomTable table;
        test::loadFixture(table);
        MainWindow window;
        DictionaryFeatures features(window, table);
        window.setEvents(&features);
        window.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&window, chengyu::test::waitLimitMs()));
        auto* keyword = window.findChild<QLineEdit*>(QStringLiteral("关键字编辑框"));
        auto* list = window.findChild<QListView*>(QStringLiteral("成语列表框"));

        keyword->setFocus();
        QTest::keyClicks(keyword, "yx");
        QCOMPARE(window.listItemCount(), 4);
        QCOMPARE(window.listItemText(0), gbk("一心一意"));
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 4, chengyu::test::waitLimitMs());

        const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(window.boxText(Box::chain), gbk("一心一意"));
        QCOMPARE(window.boxText(Box::keyword), gbk("意"));
        QCOMPARE(keyword->text(), QStringLiteral("意"));
        QCOMPARE(window.listItemCount(), 1);
        QCOMPARE(window.listItemText(0), gbk("意气风发"));
        QCOMPARE(window.listSelectedIndex(), 0);
        QVERIFY(window.boxText(Box::content).find(gbk("意气风发")) != std::string::npos);

        // No match: the message entry in a disabled list, which then ignores the mouse.
        window.setBoxText(Box::keyword, "zzz");
        QVERIFY(!list->isEnabled());
        QCOMPARE(window.listItemValue(0), 0);
    }
};

}  // namespace

CHENGYU_UI_SUITE(MainWindowTest);
CHENGYU_UI_SUITE(ListOperationsTest);
CHENGYU_UI_SUITE(BoxTextTest);
CHENGYU_UI_SUITE(WindowWithFeaturesTest);

}  // namespace chengyu

#include "main_window_test.moc"
