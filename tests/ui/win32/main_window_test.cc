// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The native window driven as the user drives it (mouse and key messages through the program's own
// message pump) and as the handlers drive it (the view operations), with a recorder in place of the
// features that logs every event with what the handler reads from the view at that moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "features/features.h"
#include "store/idiom_table.h"
#include "support/firing_cases.h"
#include "support/fixture.h"
#include "support/gbk_literal.h"
#include "support/system_text.h"
#include "ui/win32/win32_text.h"
#include "window_support.h"

namespace chengyu {
namespace {

using testdata::gbk;

// The shared table's actions as a user does them: left-button messages at the entry's centre (or
// below the last entry) through the message pump, keys in the focused list, button clicks.
class Win32Driver final : public test::ViewDriver {
public:
    explicit Win32Driver(MainWindow& window) : m_window(window), m_list(window.control(kIdiomListId)) {}
    MainWindowView& view() override { return m_window; }
    void clickEntry(std::int32_t position) override {
        const LPARAM at = where(position);
        ::PostMessageW(m_list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(m_list, WM_LBUTTONUP, 0, at);
        test::pump(m_window);
    }
    void doubleClickEntry(std::int32_t position) override {
        const LPARAM at = where(position);
        ::PostMessageW(m_list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(m_list, WM_LBUTTONUP, 0, at);
        ::PostMessageW(m_list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::PostMessageW(m_list, WM_LBUTTONUP, 0, at);
        test::pump(m_window);
    }
    void pressKey(test::ListKey key) override {
        ::SetFocus(m_list);
        const WPARAM keys[] = {VK_DOWN, VK_UP, VK_END, VK_HOME};
        test::pressKey(m_window, m_list, keys[static_cast<int>(key)]);
    }
    void clickSearch() override { click(kSearchButtonId); }
    void clickClear() override { click(kClearButtonId); }
    void settle() override { test::pump(m_window); }

private:
    void click(int id) {
        const HWND button = m_window.control(id);
        ::PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        test::pump(m_window);
    }
    LPARAM where(std::int32_t position) const {
        RECT client{};
        ::GetClientRect(m_list, &client);
        if (position >= m_window.listItemCount()) {
            return MAKELPARAM(20, client.bottom - 5);
        }
        RECT entry{};
        ::SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(position),
                       reinterpret_cast<LPARAM>(&entry));
        return MAKELPARAM((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
    }
    MainWindow& m_window;
    HWND m_list;
};

class FiringRules : public testing::TestWithParam<test::FiringCase> {};

TEST_P(FiringRules, NativeWindow) {
    const test::FiringCase& c = GetParam();
    test::ShownWindow ui;
    test::fillList(ui.window, c.entries);
    test::pump(ui.window);
    ui.window.setListSelectedIndex(c.selectedBefore);
    ui.window.setListEnabled(c.listEnabled);
    test::EventLog log(ui.window);
    ui.window.setEvents(&log);

    Win32Driver driver(ui.window);
    c.act(driver);
    ui.window.setEvents(&ui.events);
    EXPECT_EQ(log.entries, c.expected);
    EXPECT_EQ(ui.window.listSelectedIndex(), c.selectedAfter);
}

std::string caseName(const testing::TestParamInfo<test::FiringCase>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) != 0 ? *p : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, FiringRules, testing::ValuesIn(test::firingCases()), caseName);

TEST(NativeWindow, BuildingRaisesNothingAndCreatedComesFirst) {
    test::Recorder events;
    MainWindow window(&events);
    events.view = &window;
    ASSERT_TRUE(window.create());
    test::pump(window);
    EXPECT_TRUE(events.log.empty());
    window.raiseCreated();
    EXPECT_EQ(events.log, std::vector<std::string>{"created"});
    EXPECT_FALSE(::IsWindowVisible(window.handle()));
}

// What the user types reaches the handler once per change, in GBK; a character GBK cannot hold is
// read as a code GBK leaves empty, never as "?" (a wildcard of the search as you type).
TEST(NativeWindow, TypingRaisesOneEventPerChange) {
    test::ShownWindow ui;
    const HWND keyword = ui.control(kKeywordBoxId);
    ::SetFocus(keyword);
    for (const wchar_t typed : {L'a', L'b', L'\b', L'一', L'한', L'?'}) {
        ::PostMessageW(keyword, WM_CHAR, typed, 1);
    }
    test::pump(ui.window);
    EXPECT_EQ(ui.events.log,
              (std::vector<std::string>{"keyword:a", "keyword:ab", "keyword:a", "keyword:a" + gbk("一"),
                                        "keyword:a" + gbk("一") + "\xA2\xAB",
                                        "keyword:a" + gbk("一") + "\xA2\xAB?"}));
}

// A keyword that holds a character GBK cannot hold finds nothing: the no-match entry, as for any
// keyword that matches nothing, where "?" in its place would be a wildcard.
TEST(NativeWindow, UnheldCharacterIsNoWildcard) {
    IdiomTable table;
    test::loadFixture(table);
    test::ShownWindow ui;
    DictionaryFeatures features(ui.window, table);
    ui.window.setEvents(&features);
    const HWND keyword = ui.control(kKeywordBoxId);
    const auto type = [&](const wchar_t* text) {
        ::SetWindowTextW(keyword, text);  // the box's EN_CHANGE, as for a paste over the whole text
        test::pump(ui.window);
    };
    type(L"?心一意");
    ASSERT_EQ(ui.window.listItemCount(), 1);
    EXPECT_EQ(ui.window.listItemText(0), gbk("一心一意"));
    for (const wchar_t* text : {L"\U0001F600心一意", L"한心一意", L"\U0001F600", L"一\U0001F600一?"}) {
        type(text);
        ASSERT_EQ(ui.window.listItemCount(), 1);
        EXPECT_EQ(ui.window.listItemValue(0), 0) << "the no-match entry";
        EXPECT_FALSE(::IsWindowEnabled(ui.control(kIdiomListId)));
        test::pressKey(ui.window, keyword, VK_RETURN);  // the search finds nothing either
        EXPECT_EQ(ui.window.listItemCount(), 0);
    }
    ui.window.setEvents(&ui.events);
}

// The keyword box holds at most its described length: a paste of a megabyte is cut there at once,
// and a longer write too, never parting a surrogate pair.
TEST(NativeWindow, KeywordBoxHoldsAtMostItsLength) {
    test::ShownWindow ui;
    const HWND keyword = ui.control(kKeywordBoxId);
    const std::wstring huge(std::size_t{1} << 20, L'一');
    const std::size_t bytes = (huge.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    std::memcpy(::GlobalLock(memory), huge.c_str(), bytes);
    ::GlobalUnlock(memory);
    ASSERT_TRUE(::OpenClipboard(ui.window.handle()));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    ::CloseClipboard();

    ::SetFocus(keyword);
    ::SendMessageW(keyword, WM_PASTE, 0, 0);
    test::pump(ui.window);
    EXPECT_EQ(::GetWindowTextLengthW(keyword), kKeywordMaxLength);
    EXPECT_EQ(ui.window.boxText(Box::keyword).size(), 2 * static_cast<std::size_t>(kKeywordMaxLength));
    EXPECT_EQ(ui.events.log.size(), 1U);

    std::string written(static_cast<std::size_t>(kKeywordMaxLength) + 40, 'a');
    ui.window.setBoxText(Box::keyword, written);
    EXPECT_EQ(ui.window.boxText(Box::keyword), std::string(static_cast<std::size_t>(kKeywordMaxLength), 'a'));
}

// The handler that rewrites the keyword box inside the double-click (as the chaining does) and
// refills the list leaves the list it made, and the button's release after it selects nothing.
TEST(NativeWindow, DoubleClickHandlerMayRefillTheList) {
    test::ShownWindow ui;
    struct Refilling final : MainWindowEvents {
        MainWindow* window = nullptr;
        std::vector<std::string> log;
        void onKeywordChanged() override {
            log.push_back("keyword:" + window->boxText(Box::keyword));
            window->listClear();
            for (int i = 0; i < 500; ++i) {
                window->listAddItem("z", i);
            }
        }
        void onIdiomSelected() override {
            log.push_back("selected:" + std::to_string(window->listSelectedIndex()));
        }
        void onIdiomDoubleClicked() override {
            log.push_back("double:" + std::to_string(window->listSelectedIndex()));
            window->setBoxText(Box::keyword, "next");
        }
    } refilling;
    refilling.window = &ui.window;
    test::fillList(ui.window, 3);
    ui.window.setEvents(&refilling);
    Win32Driver(ui.window).doubleClickEntry(1);
    EXPECT_EQ(refilling.log, (std::vector<std::string>{"selected:1", "double:1", "keyword:next"}));
    EXPECT_EQ(ui.window.listItemCount(), 500);
    EXPECT_EQ(ui.window.listSelectedIndex(), -1);
    EXPECT_EQ(::SendMessageW(ui.control(kIdiomListId), LB_GETCOUNT, 0, 0), 500);
    ui.window.setEvents(&ui.events);
}

// The view's edges on the real control.
TEST(NativeWindow, ListOperationsAtTheirEdges) {
    test::ShownWindow ui;
    MainWindow& w = ui.window;
    EXPECT_EQ(w.listAddItem(gbk("一心一意")), 0);
    EXPECT_EQ(w.listAddItem(gbk("一心一意"), 7), 1);
    EXPECT_EQ(w.listItemValue(0), 0);
    EXPECT_EQ(w.listItemValue(1), 7);
    EXPECT_EQ(w.listItemText(1), gbk("一心一意"));
    for (const std::int32_t outside : {-1, 2, 100}) {
        EXPECT_EQ(w.listItemText(outside), "");
        EXPECT_EQ(w.listItemValue(outside), -1);
    }
    w.setListSelectedIndex(5);
    EXPECT_EQ(w.listSelectedIndex(), 1);
    w.setListSelectedIndex(-7);
    EXPECT_EQ(w.listSelectedIndex(), -1);
    w.listClear();
    EXPECT_EQ(w.listItemCount(), 0);
    EXPECT_EQ(w.listSelectedIndex(), -1);
    w.setListSelectedIndex(0);
    EXPECT_EQ(w.listSelectedIndex(), -1);
    EXPECT_TRUE(ui.events.log.empty());
}

// The whole database's worth of entries in one refill: the control holds them all and shows the
// last one when it is selected.
TEST(NativeWindow, ListTakesThirtyThousandEntries) {
    test::ShownWindow ui;
    constexpr int kEntries = 30654;
    for (int i = 0; i < kEntries; ++i) {
        ASSERT_EQ(ui.window.listAddItem(gbk("一心一意"), i + 1), i);
    }
    test::pump(ui.window);
    const HWND list = ui.control(kIdiomListId);
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), kEntries);
    ui.window.setListSelectedIndex(kEntries + 10);
    EXPECT_EQ(ui.window.listSelectedIndex(), kEntries - 1);
    EXPECT_EQ(ui.window.listItemValue(kEntries - 1), kEntries);
    EXPECT_GT(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), kEntries - 40);
}

// A refill shows its first entry at the top, whatever was scrolled into view before.
TEST(NativeWindow, RefillStartsAtTheTop) {
    test::ShownWindow ui;
    test::fillList(ui.window, 200);
    ui.window.setListSelectedIndex(150);
    const HWND list = ui.control(kIdiomListId);
    ASSERT_GT(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 100);
    ui.window.listClear();
    test::fillList(ui.window, 200);
    test::pump(ui.window);
    EXPECT_EQ(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_EQ(ui.window.listSelectedIndex(), -1);
}

// The scroll bar follows each refill: the new number of entries from the top, and gone when they fit.
TEST(NativeWindow, ScrollBarFollowsTheRefill) {
    test::ShownWindow ui;
    const HWND list = ui.control(kIdiomListId);
    const auto scrollBar = [&] {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(list, SB_VERT, &info);
        const bool shown = (::GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
        return std::to_string(shown) + " " + std::to_string(info.nMax) + " " + std::to_string(info.nPos);
    };
    test::fillList(ui.window, 300);
    ui.window.setListSelectedIndex(250);
    test::pump(ui.window);
    ASSERT_GT(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 200);
    for (const int entries : {200, 5, 120, 0}) {
        ui.window.listClear();
        test::fillList(ui.window, entries);
        test::pump(ui.window);
        EXPECT_EQ(scrollBar().substr(0, 1), entries > 20 ? "1" : "0") << entries;
        if (entries > 20) {
            EXPECT_EQ(scrollBar(), "1 " + std::to_string(entries - 1) + " 0");
        }
        EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), entries);
    }
}

// The darkest grey level of the list as it paints itself into a bitmap.
int darkestListLevel(HWND list) {
    RECT area{};
    ::GetClientRect(list, &area);
    HDC screen = ::GetDC(list);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, area.right, area.bottom);
    const HGDIOBJ before = ::SelectObject(memory, bitmap);
    ::FillRect(memory, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    int darkest = 255;
    for (int y = 0; y < area.bottom; ++y) {
        for (int x = 0; x < area.right; ++x) {
            const COLORREF pixel = ::GetPixel(memory, x, y);
            darkest = std::min(darkest,
                               (GetRValue(pixel) * 30 + GetGValue(pixel) * 59 + GetBValue(pixel) * 11) / 100);
        }
    }
    ::SelectObject(memory, before);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(list, screen);
    return darkest;
}

// Entries are black on white; a disabled list draws them grey.
TEST(NativeWindow, DisabledListIsDrawnGrey) {
    test::ShownWindow ui;
    test::fillList(ui.window, 5);
    test::pump(ui.window);
    const HWND list = ui.control(kIdiomListId);
    EXPECT_LT(darkestListLevel(list), 40);
    ui.window.setListEnabled(false);
    const int disabled = darkestListLevel(list);
    EXPECT_GT(disabled, 90);
    EXPECT_LT(disabled, 200);
}

// Only the left button selects.
TEST(NativeWindow, OtherButtonsSelectNothing) {
    test::ShownWindow ui;
    test::fillList(ui.window, 3);
    test::pump(ui.window);
    const HWND list = ui.control(kIdiomListId);
    RECT entry{};
    ::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&entry));
    const LPARAM at = MAKELPARAM(entry.left + 10, (entry.top + entry.bottom) / 2);
    for (const auto& [down, up] :
         {std::pair{WM_RBUTTONDOWN, WM_RBUTTONUP}, std::pair{WM_MBUTTONDOWN, WM_MBUTTONUP},
          std::pair{WM_RBUTTONDBLCLK, WM_RBUTTONUP}}) {
        ::PostMessageW(list, down, 0, at);
        ::PostMessageW(list, up, 0, at);
    }
    test::pump(ui.window);
    EXPECT_EQ(ui.window.listSelectedIndex(), -1);
    EXPECT_TRUE(ui.events.log.empty());
}

// A write shows the text from its start, whatever was scrolled into view before.
TEST(NativeWindow, WrittenBoxShowsItsFirstLine) {
    test::ShownWindow ui;
    std::string lines;
    for (int i = 0; i < 80; ++i) {
        lines += "line " + std::to_string(i) + "\r\n";
    }
    ui.window.setBoxText(Box::content, lines);
    const HWND content = ui.control(kContentBoxId);
    ::SendMessageW(content, EM_LINESCROLL, 0, 50);
    ASSERT_GT(::SendMessageW(content, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    ui.window.setBoxText(Box::content, lines);
    EXPECT_EQ(::SendMessageW(content, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    EXPECT_EQ(ui.window.boxText(Box::content), lines);
    // CR LF starts a new line in the box.
    EXPECT_EQ(::SendMessageW(content, EM_GETLINECOUNT, 0, 0), 81);
    EXPECT_TRUE(ui.events.log.empty());
}

// The suite runs once under code page 1252 and once under 936 (CHENGYU_EXPECTED_CODE_PAGE), and
// every test expects the same in both.
TEST(NativeWindow, RunsUnderTheCodePageItWasStartedFor) {
    const char* expected = std::getenv("CHENGYU_EXPECTED_CODE_PAGE");
    if (expected == nullptr) {
        GTEST_SKIP() << "started without a code page to expect";
    }
    EXPECT_EQ(test::systemCodePage(), static_cast<unsigned>(std::atoi(expected)));
}

// The conversions: code page 936 whatever the system's code page, "?" (or the stand-in given) for
// what GBK cannot hold.
TEST(Win32Text, ConvertsByCodePage936) {
    struct Case {
        const wchar_t* wide;
        std::string gbkBytes;
    };
    const Case cases[] = {
        {L"", ""},           {L"一心", "\xD2\xBB\xD0\xC4"}, {L"--\u2192 ", "--\xA1\xFA "},
        {L"\u20AC", "\x80"}, {L"a\r\nb", "a\r\nb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbkFromWide(c.wide), c.gbkBytes);
        EXPECT_EQ(wideFromGbk(c.gbkBytes), c.wide);
    }
    // No GBK code: one "?" per character, also for a character outside the Basic Multilingual Plane.
    EXPECT_EQ(gbkFromWide(L"한\u0E01\U0001F600x"), "???x");
    EXPECT_EQ(gbkFromWide(L"\xD800"), "?");
    EXPECT_EQ(gbkFromWide(L"\U0001F600心", "\xA2\xAB"), "\xA2\xAB\xD0\xC4");
    EXPECT_EQ(wideFromUtf8("成语词典"), L"成语词典");
}

}  // namespace
}  // namespace chengyu
