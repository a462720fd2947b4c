// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window's description on the native controls: the fourteen places, the outer frame and where
// it stands, the fonts, the keyboard of the whole window, the focus, and the hyperlinks.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "window_support.h"

namespace chengyu {
namespace {

RECT clientPlace(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

struct ControlPlace {
    int id;
    const char* name;
    int left;
    int top;
    int width;
    int height;
};

// The window description: client-area pixels at 96 DPI.
constexpr std::array<ControlPlace, 14> kDescription = {{
    {kIdiomListId, "idiom list", 0, 32, 176, 416},
    {kContentBoxId, "content box", 176, 32, 376, 320},
    {kChainBoxId, "chain box", 176, 381, 376, 67},
    {kKeywordBoxId, "keyword box", 46, 452, 108, 24},
    {kSearchButtonId, "search button", 158, 450, 64, 33},
    {kClearButtonId, "clear button", 224, 452, 35, 27},
    {kLabel1Id, "label 1", 10, 11, 152, 16},
    {kLabel2Id, "label 2", 176, 10, 376, 16},
    {kLabel3Id, "label 3", 176, 354, 376, 16},
    {kLabel4Id, "label 4", 6, 453, 40, 24},
    {kLabel5Id, "label 5", 1, 491, 335, 77},
    {kLabel6Id, "label 6", 272, 456, 304, 32},
    {kLink1Id, "link 1", 360, 496, 168, 24},
    {kLink2Id, "link 2", 360, 528, 168, 24},
}};

TEST(Layout, ControlsStandAtTheirPlaces) {
    test::ShownWindow ui;
    ASSERT_EQ(ui.window.dpi(), 96U) << "the places below are those of 100%";
    for (const ControlPlace& c : kDescription) {
        SCOPED_TRACE(c.name);
        const HWND control = ui.control(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(::IsWindowVisible(control));
        const RECT place = clientPlace(control);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
        EXPECT_EQ(place.right - place.left, c.width);
        EXPECT_EQ(place.bottom - place.top, c.height);
    }
}

// At 150% every place, the outer size and the fonts grow by half, and the centre stays.
TEST(Layout, ScalesWithTheWindowsDpi) {
    test::ShownWindow ui;
    RECT before{};
    ::GetWindowRect(ui.window.handle(), &before);
    ui.window.applyDpi(144);
    for (const ControlPlace& c : kDescription) {
        SCOPED_TRACE(c.name);
        const RECT place = clientPlace(ui.control(c.id));
        const auto scaled = [](int pixels) { return ::MulDiv(pixels, 144, 96); };
        EXPECT_EQ(place.left, scaled(c.left));
        EXPECT_EQ(place.top, scaled(c.top));
        EXPECT_EQ(place.right - place.left, scaled(c.width));
        EXPECT_EQ(place.bottom - place.top, scaled(c.height));
    }
    RECT after{};
    ::GetWindowRect(ui.window.handle(), &after);
    EXPECT_EQ(after.right - after.left, 885);
    EXPECT_EQ(after.bottom - after.top, 896);
    EXPECT_NEAR((after.left + after.right) / 2, (before.left + before.right) / 2, 1);
    LOGFONTW entries{};
    ::GetObjectW(ui.window.entryFont(), sizeof entries, &entries);
    EXPECT_EQ(entries.lfHeight, -21);
}

// Outer size 590 x 597, centred on the screen: on 1024 x 768 the frame starts at 217, 85.
TEST(Layout, OuterFrameIsCentred) {
    test::ShownWindow ui;
    RECT outer{};
    ::GetWindowRect(ui.window.handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, 590);
    EXPECT_EQ(outer.bottom - outer.top, 597);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    EXPECT_EQ(outer.left, (screenWidth - 590) / 2);
    EXPECT_EQ(outer.top, (screenHeight - 597) / 2);
    if (screenWidth == 1024 && screenHeight == 768) {
        EXPECT_EQ(outer.left, 217);
        EXPECT_EQ(outer.top, 85);
    }
    wchar_t caption[32] = {};
    ::GetWindowTextW(ui.window.handle(), caption, 32);
    EXPECT_STREQ(caption, L"成语词典");
}

// A fixed frame with a caption, the system menu and the close box; nothing resizes, minimises or
// maximises it.
TEST(Layout, NoWayToResizeMinimiseOrMaximise) {
    test::ShownWindow ui;
    const HWND window = ui.window.handle();
    const LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_EQ(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    const HMENU menu = ::GetSystemMenu(window, FALSE);
    for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        EXPECT_EQ(::GetMenuState(menu, command, MF_BYCOMMAND), static_cast<UINT>(-1));
    }
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ::SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    test::pump(ui.window);
    EXPECT_FALSE(::IsZoomed(window));
    EXPECT_FALSE(::IsIconic(window));
    RECT outer{};
    ::GetWindowRect(window, &outer);
    EXPECT_EQ(outer.right - outer.left, 590);
}

// Whether `font` has glyphs for "成语词典".
bool showsChinese(HFONT font) {
    HDC dc = ::GetDC(nullptr);
    const HGDIOBJ before = ::SelectObject(dc, font);
    WORD glyphs[4] = {};
    const DWORD found = ::GetGlyphIndicesW(dc, L"成语词典", 4, glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, before);
    ::ReleaseDC(nullptr, dc);
    return found == 4 &&
           std::all_of(std::begin(glyphs), std::end(glyphs), [](WORD g) { return g != 0xFFFF; });
}

// "宋体" at 14 pixels, normal weight, for the list and the content box; the default GUI font for the
// rest; both show Chinese whatever the system's code page. An entry is the font's line height plus 2.
TEST(Layout, FontsShowChinese) {
    test::ShownWindow ui;
    const auto fontOf = [&](int id) {
        return reinterpret_cast<HFONT>(::SendMessageW(ui.control(id), WM_GETFONT, 0, 0));
    };
    for (const int id : {kIdiomListId, kContentBoxId}) {
        ASSERT_EQ(fontOf(id), ui.window.entryFont());
    }
    LOGFONTW entries{};
    ::GetObjectW(ui.window.entryFont(), sizeof entries, &entries);
    EXPECT_STREQ(entries.lfFaceName, L"宋体");
    EXPECT_EQ(entries.lfHeight, -14);
    EXPECT_EQ(entries.lfWeight, FW_NORMAL);

    LOGFONTW stock{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
    LOGFONTW gui{};
    ::GetObjectW(ui.window.guiFont(), sizeof gui, &gui);
    EXPECT_STREQ(gui.lfFaceName, stock.lfFaceName);
    EXPECT_EQ(gui.lfHeight, stock.lfHeight);
    for (const int id : {kChainBoxId, kKeywordBoxId, kSearchButtonId, kClearButtonId, kLabel1Id, kLabel2Id,
                         kLabel3Id, kLabel4Id, kLabel5Id, kLabel6Id, kLink1Id, kLink2Id}) {
        EXPECT_EQ(fontOf(id), ui.window.guiFont()) << id;
    }
    EXPECT_TRUE(showsChinese(ui.window.entryFont()));
    EXPECT_TRUE(showsChinese(ui.window.guiFont()));

    HDC dc = ::GetDC(nullptr);
    const HGDIOBJ before = ::SelectObject(dc, ui.window.entryFont());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, before);
    ::ReleaseDC(nullptr, dc);
    EXPECT_EQ(::SendMessageW(ui.control(kIdiomListId), LB_GETITEMHEIGHT, 0, 0), metrics.tmHeight + 2);
}

TEST(Layout, TextsAndStyles) {
    test::ShownWindow ui;
    const auto text = [&](int id) {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(ui.control(id), buffer, 256);
        return std::wstring(buffer);
    };
    EXPECT_EQ(text(kSearchButtonId), L"搜索");
    EXPECT_EQ(text(kClearButtonId), L"清除");
    EXPECT_EQ(text(kLabel1Id), L"成语列表");
    EXPECT_EQ(text(kLabel4Id), L"搜索：");
    EXPECT_EQ(text(kLabel5Id),
              L"1. 要搜索的关键字可为汉字或拼音首拼；\r\n"
              L"2. 输入关键字时自动搜索到的是以所输入关键字为首的成语；\r\n"
              L"3. 点击搜索按钮搜索到的是文字包含所输入关键字的成语； \r\n"
              L"4. 单击成语列表项，显示成语内容； \r\n"
              L"5. 双击成语列表项，则自动成语接龙");
    const auto style = [&](int id) { return ::GetWindowLongPtrW(ui.control(id), GWL_STYLE); };
    EXPECT_EQ(style(kSearchButtonId) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(style(kClearButtonId) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(style(kContentBoxId) & (ES_MULTILINE | ES_READONLY | WS_VSCROLL),
              ES_MULTILINE | ES_READONLY | WS_VSCROLL);
    EXPECT_EQ(style(kContentBoxId) & (ES_AUTOHSCROLL | WS_HSCROLL), 0) << "lines wrap at the box's width";
    EXPECT_EQ(style(kKeywordBoxId) & (ES_MULTILINE | ES_READONLY), 0);
    EXPECT_EQ(style(kIdiomListId) & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0);
    EXPECT_NE(::GetWindowLongPtrW(ui.control(kIdiomListId), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // No length limit on the keyword box.
    EXPECT_GE(static_cast<std::size_t>(::SendMessageW(ui.control(kKeywordBoxId), EM_GETLIMITTEXT, 0, 0)),
              std::size_t{0x7FFFFFFE});
}

// Enter clicks the search button from every focusable control, also the clear button, and types
// nothing; with Ctrl, Shift or Alt held it does nothing.
TEST(Keyboard, EnterSearchesFromEveryControl) {
    test::ShownWindow ui;
    ui.window.setBoxText(Box::keyword, "ab");
    ui.events.log.clear();
    for (const int id :
         {kContentBoxId, kClearButtonId, kIdiomListId, kSearchButtonId, kKeywordBoxId, kChainBoxId}) {
        SCOPED_TRACE(id);
        ::SetFocus(ui.control(id));
        ASSERT_EQ(::GetFocus(), ui.control(id));
        test::pressKey(ui.window, ui.control(id), VK_RETURN);
        EXPECT_EQ(ui.events.log, std::vector<std::string>{"search"});
        ui.events.log.clear();
    }
    EXPECT_EQ(ui.window.boxText(Box::keyword), "ab");

    ::SetFocus(ui.control(kKeywordBoxId));
    for (const int modifier : {VK_CONTROL, VK_SHIFT, VK_MENU}) {
        test::holdKey(modifier, true);
        test::pressKey(ui.window, ui.control(kKeywordBoxId), VK_RETURN);
        test::holdKey(modifier, false);
    }
    EXPECT_TRUE(ui.events.log.empty());
    EXPECT_EQ(ui.window.boxText(Box::keyword), "ab");
}

// Esc closes the window from every control, as its close box does.
TEST(Keyboard, EscClosesFromEveryControl) {
    for (const int id :
         {kContentBoxId, kClearButtonId, kIdiomListId, kSearchButtonId, kKeywordBoxId, kChainBoxId}) {
        SCOPED_TRACE(id);
        test::ShownWindow ui;
        bool destroyed = false;
        ui.window.setOnDestroyed([&destroyed] { destroyed = true; });
        ::SetFocus(ui.control(id));
        test::pressKey(ui.window, ui.control(id), VK_ESCAPE);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(ui.window.handle(), nullptr);
        EXPECT_TRUE(ui.events.log.empty());
    }
}

// The focus starts in the content box; Tab walks content box, clear button, idiom list, search
// button, keyword box, chain box and round again; Shift+Tab walks back; a disabled list is skipped.
TEST(Keyboard, TabOrder) {
    for (const bool listEnabled : {true, false}) {
        SCOPED_TRACE(listEnabled ? "enabled list" : "disabled list");
        test::ShownWindow ui;
        ui.window.setListEnabled(listEnabled);
        ASSERT_EQ(::GetFocus(), ui.control(kContentBoxId));
        std::vector<int> ring = {kClearButtonId, kIdiomListId, kSearchButtonId,
                                 kKeywordBoxId,  kChainBoxId,  kContentBoxId};
        if (!listEnabled) {
            ring.erase(ring.begin() + 1);
        }
        for (const int expected : ring) {
            test::pressKey(ui.window, ::GetFocus(), VK_TAB);
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), expected);
        }
        test::holdKey(VK_SHIFT, true);
        for (auto at = ring.rbegin() + 1; at != ring.rend(); ++at) {
            test::pressKey(ui.window, ::GetFocus(), VK_TAB);
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), *at);
        }
        test::pressKey(ui.window, ::GetFocus(), VK_TAB);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), ring.back());
        test::holdKey(VK_SHIFT, false);
        EXPECT_TRUE(ui.events.log.empty());
    }
}

// The control that had the focus when the window was deactivated has it again on activation.
TEST(Keyboard, FocusComesBackOnActivation) {
    test::ShownWindow ui;
    ::SetFocus(ui.control(kKeywordBoxId));
    const HWND other = ::CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                         100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    ::SetActiveWindow(other);
    test::pump(ui.window);
    ASSERT_NE(::GetActiveWindow(), ui.window.handle());
    ::SetActiveWindow(ui.window.handle());
    test::pump(ui.window);
    EXPECT_EQ(::GetFocus(), ui.control(kKeywordBoxId));
    ::DestroyWindow(other);
}

// Blue, the hover colour while the pointer is over the link, the visited colour after a press that
// opened the target, blue again after a press that failed; a hand pointer; only web addresses.
TEST(Hyperlinks, ColoursFollowHoverAndVisits) {
    test::ShownWindow ui;
    Hyperlink& link = ui.window.link1();
    std::vector<std::wstring> opened;
    bool succeed = true;
    link.setOpener([&](const std::wstring& target) {
        opened.push_back(target);
        return succeed;
    });
    const HWND handle = link.handle();
    EXPECT_EQ(link.captionColour(), RGB(0, 0, 255));
    ::SendMessageW(handle, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(link.captionColour(), RGB(49, 106, 197));
    ::SendMessageW(handle, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(link.captionColour(), RGB(0, 0, 255));

    ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(link.isVisited());
    EXPECT_EQ(link.captionColour(), RGB(128, 0, 0));
    succeed = false;
    ::SendMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_FALSE(link.isVisited());
    EXPECT_EQ(link.captionColour(), RGB(0, 0, 255));
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[0].rfind(L"https://", 0), 0U);

    ::SendMessageW(handle, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(opened.size(), 2U) << "only the left button opens";
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(handle, GCLP_HCURSOR)),
              ::LoadCursorW(nullptr, IDC_HAND));
    EXPECT_NE(ui.window.link2().target(), link.target());
    EXPECT_TRUE(ui.events.log.empty());
}

TEST(Hyperlinks, OnlyPlainWebAddressesAreHandedOn) {
    struct Case {
        const wchar_t* url;
        bool web;
    };
    const Case cases[] = {
        {L"https://github.com/theajack/cnchar", true},
        {L"HTTP://example.org/a?b=c", true},
        {L"file:///C:/Windows/system32/calc.exe", false},
        {L"javascript:alert(1)", false},
        {L"https://", false},
        {L"https:///path", false},
        {L"https://example.org/a b", false},
        {L"https://example.org/\" --flag", false},
        {L"https://example.org/\n", false},
        {L"C:\\Windows\\notepad.exe", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hyperlink::isWebAddress(c.url), c.web) << static_cast<int>(c.url[0]);
        if (!c.web) {
            EXPECT_FALSE(Hyperlink::openInBrowser(c.url));
        }
    }
}

}  // namespace
}  // namespace chengyu
