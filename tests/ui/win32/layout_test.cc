// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window's description on the native controls: the fourteen places, the outer frame and where
// it stands, the fonts, the keyboard of the whole window, the focus, and the hyperlinks.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected_window.h"
#include "support/gbk_literal.h"
#include "window_support.h"

namespace chengyu {
namespace {

RECT clientPlace(HWND control) {
    RECT place{};
    ::GetWindowRect(control, &place);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The native identifier of the control named `name` in the expected window.
int idOf(std::string_view name) {
    for (const ControlDescription& described : kControls) {
        if (described.name == name) {
            return nativeId(described.id);
        }
    }
    return 0;
}

using test::nativeText;
using test::wide;

TEST(Layout, ControlsStandAtTheirPlaces) {
    test::ShownWindow ui;
    ASSERT_EQ(ui.window.dpi(), 96U) << "the places below are those of 100%";
    for (const test::ExpectedControl& c : test::kExpectedControls) {
        SCOPED_TRACE(std::string(c.name));
        const HWND control = ui.control(idOf(c.name));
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
    for (const test::ExpectedControl& c : test::kExpectedControls) {
        SCOPED_TRACE(std::string(c.name));
        const RECT place = clientPlace(ui.control(idOf(c.name)));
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
    for (const HFONT font : {ui.window.entryFont(), ui.window.contentFont()}) {
        LOGFONTW scaled{};
        ::GetObjectW(font, sizeof scaled, &scaled);
        EXPECT_EQ(scaled.lfHeight, -21);
    }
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

// Whether `font` has a glyph for every character of `text`.
bool shows(HFONT font, std::wstring_view text) {
    HDC dc = ::GetDC(nullptr);
    const HGDIOBJ before = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const DWORD found = ::GetGlyphIndicesW(dc, text.data(), static_cast<int>(text.size()), glyphs.data(),
                                           GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, before);
    ::ReleaseDC(nullptr, dc);
    return found == text.size() &&
           std::all_of(glyphs.begin(), glyphs.end(), [](WORD g) { return g != 0xFFFF; });
}

// "宋体" at 14 pixels, normal weight, for the list and the content box; the default GUI font for the
// rest, at its size, in a face with Chinese where it has none; both show Chinese and Latin letters
// and digits whatever the system's code page. An entry is the font's line height plus 2.
TEST(Layout, FontsShowChinese) {
    test::ShownWindow ui;
    const auto fontOf = [&](int id) {
        return reinterpret_cast<HFONT>(::SendMessageW(ui.control(id), WM_GETFONT, 0, 0));
    };
    ASSERT_EQ(fontOf(kIdiomListId), ui.window.entryFont());
    // The content box has a font of its own, for its zoom; at 100% it is the entries' font.
    ASSERT_EQ(fontOf(kContentBoxId), ui.window.contentFont());
    LOGFONTW entries{};
    ::GetObjectW(ui.window.entryFont(), sizeof entries, &entries);
    EXPECT_STREQ(entries.lfFaceName, L"宋体");
    EXPECT_EQ(entries.lfHeight, -14);
    EXPECT_EQ(entries.lfWeight, FW_NORMAL);
    LOGFONTW content{};
    ::GetObjectW(ui.window.contentFont(), sizeof content, &content);
    EXPECT_STREQ(content.lfFaceName, entries.lfFaceName);
    EXPECT_EQ(content.lfHeight, entries.lfHeight);
    EXPECT_EQ(content.lfWeight, entries.lfWeight);
    EXPECT_EQ(content.lfCharSet, entries.lfCharSet);

    LOGFONTW stock{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
    LOGFONTW gui{};
    ::GetObjectW(ui.window.guiFont(), sizeof gui, &gui);
    if (stock.lfCharSet == GB2312_CHARSET) {
        EXPECT_STREQ(gui.lfFaceName, stock.lfFaceName);
    } else {
        EXPECT_STREQ(gui.lfFaceName, entries.lfFaceName) << "the face with Chinese and Latin";
    }
    EXPECT_EQ(gui.lfHeight, stock.lfHeight);
    for (const test::ExpectedControl& c : test::kExpectedControls) {
        const int id = idOf(c.name);
        const HFONT expected = id == kContentBoxId ? ui.window.contentFont()
                               : c.entriesFont     ? ui.window.entryFont()
                                                   : ui.window.guiFont();
        EXPECT_EQ(fontOf(id), expected) << std::string(c.name);
    }
    for (const HFONT font : {ui.window.entryFont(), ui.window.guiFont()}) {
        EXPECT_TRUE(shows(font, L"成语词典"));
        EXPECT_TRUE(shows(font, L"CCEDICTcnchar0123456789"));
    }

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
    for (const test::ExpectedControl& c : test::kExpectedControls) {
        EXPECT_EQ(text(idOf(c.name)), nativeText(c.text)) << std::string(c.name);
    }
    const auto style = [&](int id) { return ::GetWindowLongPtrW(ui.control(id), GWL_STYLE); };
    EXPECT_EQ(style(kSearchButtonId) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(style(kClearButtonId) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(style(kContentBoxId) & (ES_MULTILINE | ES_READONLY | WS_VSCROLL),
              ES_MULTILINE | ES_READONLY | WS_VSCROLL);
    EXPECT_EQ(style(kContentBoxId) & (ES_AUTOHSCROLL | WS_HSCROLL), 0) << "lines wrap at the box's width";
    EXPECT_EQ(style(kKeywordBoxId) & (ES_MULTILINE | ES_READONLY), 0);
    EXPECT_EQ(style(kIdiomListId) & (LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), 0);
    EXPECT_NE(::GetWindowLongPtrW(ui.control(kIdiomListId), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // The keyword box holds the described length; the multi-line boxes have no limit.
    EXPECT_EQ(::SendMessageW(ui.control(kKeywordBoxId), EM_GETLIMITTEXT, 0, 0), kKeywordMaxLength);
    EXPECT_GE(static_cast<std::size_t>(::SendMessageW(ui.control(kContentBoxId), EM_GETLIMITTEXT, 0, 0)),
              std::size_t{0x7FFFFFFE});
}

// IID_IAccessible, written out: the import library's symbol is the address of a thunk under MinGW.
constexpr GUID kIAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// What a screen reader reads for every control: the Chinese role names of the six controls of the
// view, the captions of the labels and links.
TEST(Layout, ScreenReadersReadTheNames) {
    test::ShownWindow ui;
    for (const test::ExpectedControl& c : test::kExpectedControls) {
        SCOPED_TRACE(std::string(c.name));
        IAccessible* accessible = nullptr;
        ASSERT_EQ(::AccessibleObjectFromWindow(ui.control(idOf(c.name)), static_cast<DWORD>(OBJID_CLIENT),
                                               kIAccessible, reinterpret_cast<void**>(&accessible)),
                  S_OK);
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        ASSERT_EQ(accessible->get_accName(self, &name), S_OK);
        EXPECT_EQ(std::wstring(name, ::SysStringLen(name)), nativeText(c.accessibleName));
        ::SysFreeString(name);
        // The rest comes from the system's own object for the control (a list as a list on Windows;
        // Wine's reads every control as a plain client area).
        IAccessible* standard = nullptr;
        ASSERT_EQ(::CreateStdAccessibleObject(ui.control(idOf(c.name)), OBJID_CLIENT, kIAccessible,
                                              reinterpret_cast<void**>(&standard)),
                  S_OK);
        VARIANT role{};
        VARIANT standardRole{};
        ASSERT_EQ(accessible->get_accRole(self, &role), S_OK);
        ASSERT_EQ(standard->get_accRole(self, &standardRole), S_OK);
        EXPECT_EQ(role.lVal, standardRole.lVal);
        standard->Release();
        accessible->Release();
    }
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

// Ctrl+L and F6 bring the focus to the keyword box from every focusable control, its text selected;
// with other modifiers they do nothing.
TEST(Keyboard, KeysToTheKeywordBox) {
    struct Case {
        WPARAM key;
        int modifier;  // 0: none
    };
    for (const Case& keys : {Case{'L', VK_CONTROL}, Case{VK_F6, 0}}) {
        for (const int id :
             {kContentBoxId, kClearButtonId, kIdiomListId, kSearchButtonId, kKeywordBoxId, kChainBoxId}) {
            SCOPED_TRACE(id);
            test::ShownWindow ui;
            ui.window.setBoxText(Box::keyword, "yx");
            ui.events.log.clear();
            ::SetFocus(ui.control(id));
            ::SendMessageW(ui.control(kKeywordBoxId), EM_SETSEL, 0, 0);
            if (keys.modifier != 0) {
                test::holdKey(keys.modifier, true);
            }
            test::pressKey(ui.window, ui.control(id), keys.key);
            if (keys.modifier != 0) {
                test::holdKey(keys.modifier, false);
            }
            EXPECT_EQ(::GetFocus(), ui.control(kKeywordBoxId));
            DWORD start = 1;
            DWORD end = 0;
            ::SendMessageW(ui.control(kKeywordBoxId), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0U);
            EXPECT_EQ(end, 2U);
            EXPECT_EQ(ui.window.boxText(Box::keyword), "yx") << "the keys change no text";
            EXPECT_TRUE(ui.events.log.empty());
        }
    }
    // L alone types an "l" into the keyword box; Shift+F6 is no command of the window.
    test::ShownWindow ui;
    ::SetFocus(ui.control(kKeywordBoxId));
    test::pressKey(ui.window, ui.control(kKeywordBoxId), 'L');
    EXPECT_EQ(ui.window.boxText(Box::keyword), "l");
    ::SetFocus(ui.control(kContentBoxId));
    test::holdKey(VK_SHIFT, true);
    test::pressKey(ui.window, ui.control(kContentBoxId), VK_F6);
    test::holdKey(VK_SHIFT, false);
    EXPECT_EQ(::GetFocus(), ui.control(kContentBoxId));
}

// The clipboard's UTF-16 text, or "(none)".
std::wstring clipboardText(HWND owner) {
    std::wstring text = L"(none)";
    if (!::OpenClipboard(owner)) {
        return L"(not opened)";
    }
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void emptyClipboard(HWND owner) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    ::CloseClipboard();
}

// Ctrl+C in the list copies the selected idiom's name as UTF-16 text; without a selection, or on the
// no-match entry, it copies nothing; in an edit box it copies the box's selection as before.
TEST(Keyboard, CtrlCCopiesTheSelectedIdiom) {
    test::ShownWindow ui;
    const HWND list = ui.control(kIdiomListId);
    ui.window.listAddItem(testdata::gbk("一心一意"), 5);
    ui.window.listAddItem(testdata::gbk("野心勃勃"), 10);
    test::pump(ui.window);
    const auto copyFrom = [&](HWND control) {
        ::SetFocus(control);
        test::holdKey(VK_CONTROL, true);
        test::pressKey(ui.window, control, 'C');
        test::holdKey(VK_CONTROL, false);
    };
    emptyClipboard(ui.window.handle());
    copyFrom(list);
    EXPECT_EQ(clipboardText(ui.window.handle()), L"(none)") << "nothing selected";

    ui.window.setListSelectedIndex(1);
    copyFrom(list);
    EXPECT_EQ(clipboardText(ui.window.handle()), L"野心勃勃");

    ui.window.listClear();
    ui.window.listAddItem(testdata::gbk("没有找到匹配的成语。"), 0);
    ui.window.setListSelectedIndex(0);
    test::pump(ui.window);
    copyFrom(list);
    EXPECT_EQ(clipboardText(ui.window.handle()), L"野心勃勃") << "the no-match entry is not copied";

    ui.window.setBoxText(Box::content, testdata::gbk("一心一意"));
    ::SendMessageW(ui.control(kContentBoxId), EM_SETSEL, 0, 2);
    copyFrom(ui.control(kContentBoxId));
    EXPECT_EQ(clipboardText(ui.window.handle()), L"一心");
    EXPECT_TRUE(ui.events.log.empty());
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
