// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The native help window (F1) and the long names' tooltips, driven as a person does: keys through
// the program's own message loop where the focus is, the pointer resting on an entry.

// windows.h (through window_support.h) first: commctrl.h needs its types.
#include "window_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/firing_cases.h"
#include "support/gbk_literal.h"
#include "ui/win32/help_window.h"
#include "view/help_text.h"

namespace chengyu {
namespace {

using testdata::gbk;

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HWND helpWindow() {
    return ::FindWindowW(HelpWindow::kClassName, nullptr);
}

// Delivers the messages for `milliseconds`, or until `done` says so; what `done` said last.
template <typename Done>
bool pumpUntil(MainWindow& window, int milliseconds, Done&& done) {
    const ULONGLONG until = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    while (!done()) {
        if (::GetTickCount64() > until) {
            return false;
        }
        test::pump(window);
        ::Sleep(10);
    }
    return true;
}

class HelpKey : public testing::TestWithParam<int> {};

// F1 from any control opens the help, with the help text, over the main window; Esc in it closes it
// and leaves the main window open; F1 opens it again.
TEST_P(HelpKey, OpensTheHelpFromAnyControl) {
    test::ShownWindow ui;
    test::fillList(ui.window, 3);
    test::pump(ui.window);
    const HWND from = ui.control(GetParam());
    ::SetFocus(from);
    ASSERT_EQ(::GetFocus(), from);
    EXPECT_EQ(helpWindow(), nullptr);

    test::pressKey(ui.window, from, VK_F1);
    const HWND help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(::IsWindowVisible(help));
    EXPECT_EQ(::GetWindow(help, GW_OWNER), ui.window.handle());
    EXPECT_EQ(textOf(help), test::wide(kHelpCaption));
    const HWND text = ::GetFocus();
    ASSERT_TRUE(::IsChild(help, text));
    EXPECT_EQ(textOf(text), test::nativeText(helpText()));
    EXPECT_NE(::GetWindowLongW(text, GWL_STYLE) & ES_READONLY, 0);
    EXPECT_TRUE(ui.events.log.empty());  // F1 raises no event of the main window

    test::pressKey(ui.window, text, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(help));
    EXPECT_TRUE(::IsWindow(ui.window.handle()));  // Esc in the help closes the help only
    EXPECT_TRUE(::IsWindowVisible(ui.window.handle()));

    ::SetFocus(from);
    test::pressKey(ui.window, from, VK_F1);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(helpWindow()));
}

INSTANTIATE_TEST_SUITE_P(Controls, HelpKey,
                         testing::Values(kContentBoxId, kClearButtonId, kIdiomListId, kSearchButtonId,
                                         kKeywordBoxId, kChainBoxId));

// The close box closes the help; while it is open, the main window can still be typed in.
TEST(HelpWindow, ClosesByItsCloseBoxAndLeavesTheMainWindowUsable) {
    test::ShownWindow ui;
    const HWND keyword = ui.control(kKeywordBoxId);
    ::SetFocus(keyword);
    test::pressKey(ui.window, keyword, VK_F1);
    const HWND help = helpWindow();
    ASSERT_NE(help, nullptr);

    ::SetForegroundWindow(ui.window.handle());
    ::SetFocus(keyword);
    test::pump(ui.window);
    ::PostMessageW(keyword, WM_CHAR, L'y', 1);
    test::pump(ui.window);
    EXPECT_EQ(ui.window.boxText(Box::keyword), "y");
    EXPECT_TRUE(::IsWindowVisible(help));

    ::PostMessageW(help, WM_SYSCOMMAND, SC_CLOSE, 0);
    test::pump(ui.window);
    EXPECT_FALSE(::IsWindow(help));
    EXPECT_TRUE(::IsWindowVisible(ui.window.handle()));
}

// The pointer resting on a name too long for the list shows the whole name as a tooltip; on a name
// that fits, nothing.
TEST(ListTooltip, ShowsALongNameWholeAndNoneForANameThatFits) {
    test::ShownWindow ui;
    constexpr std::string_view kLongName = "各人自扫门前雪，莫管他家瓦上霜";
    ui.window.listAddItem(gbk("一心一意"), 1);
    ui.window.listAddItem(gbk(kLongName), 2);
    ui.window.listAddItem(gbk("一心一意"), 3);
    test::pump(ui.window);
    const HWND list = ui.control(kIdiomListId);
    const HWND tip = ui.window.listTip();
    ASSERT_NE(tip, nullptr);
    const auto rest = [&](int entry) {
        RECT area{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&area));
        POINT at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        POINT screen = at;
        ::ClientToScreen(list, &screen);
        // The tooltip control looks where the pointer is before it shows: the pointer is there first.
        ASSERT_EQ(::WindowFromPoint(screen), list) << "another window lies over the list";
        ::SetCursorPos(screen.x, screen.y);
        ASSERT_TRUE(pumpUntil(ui.window, 5000, [&] {
            POINT pointer{};
            return ::GetCursorPos(&pointer) != FALSE && pointer.x == screen.x && pointer.y == screen.y;
        }));
        // What the system makes of the pointer's move arrives before the move to the entry itself.
        pumpUntil(ui.window, 200, [] { return false; });
        ::PostMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        test::pump(ui.window);
    };
    const auto shownText = [&] {
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        if (::SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == 0) {
            return std::wstring();
        }
        wchar_t text[256] = {};
        tool.lpszText = text;
        ::SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text);
    };
    const auto shown = [&] { return ::IsWindowVisible(tip) != FALSE; };

    rest(1);
    ASSERT_TRUE(pumpUntil(ui.window, 5000, shown));
    EXPECT_EQ(shownText(), test::wide(kLongName));

    rest(0);
    EXPECT_FALSE(pumpUntil(ui.window, 1500, shown));  // long enough for a tooltip to have come

    rest(1);
    ASSERT_TRUE(pumpUntil(ui.window, 5000, shown));
    EXPECT_EQ(shownText(), test::wide(kLongName));
}

}  // namespace
}  // namespace chengyu
