// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The flat styling on real Windows controls: which windows it takes in (those that exist when it is
// switched on, and those made later), which it never touches, switching it off and on, and the
// frames and faces it paints, read back from the screen.

#include <gtest/gtest.h>

#include "appearance/control_styling_win32.h"
#include "support/wait_limit.h"
#include "support/window_test_support_win32.h"

namespace chengyu {
namespace {

using namespace skintest;

class ControlStyling : public ::testing::Test {
protected:
    void SetUp() override { m_window = makeTestWindow(420, 320, WS_POPUP | WS_BORDER); }
    void TearDown() override {
        setControlStyling(0);
        ::DestroyWindow(m_window);
        pumpMessages();
    }
    HWND control(const wchar_t* className, DWORD style, RECT place, DWORD extendedStyle = 0,
                 const wchar_t* text = L"") {
        return makeControl(m_window, className, style, place, 0, text, extendedStyle);
    }

    HWND m_window = nullptr;
};

TEST_F(ControlStyling, KindsByClassStyleAndParent) {
    HWND ip = control(WC_IPADDRESSW, 0, {10, 10, 150, 30});
    HWND ipPart = ::FindWindowExW(ip, nullptr, WC_EDITW, nullptr);
    ASSERT_NE(ipPart, nullptr);
    HWND dropDown = control(WC_COMBOBOXW, CBS_DROPDOWN, {10, 40, 150, 200});
    HWND dropDownEdit = ::FindWindowExW(dropDown, nullptr, WC_EDITW, nullptr);
    struct Case {
        const char* what;
        HWND window;
        StyledKind kind;
    };
    const Case cases[] = {
        {"push button", control(WC_BUTTONW, BS_PUSHBUTTON, {160, 10, 240, 30}), StyledKind::pushButton},
        {"default button", control(WC_BUTTONW, BS_DEFPUSHBUTTON, {160, 40, 240, 60}), StyledKind::pushButton},
        {"check box", control(WC_BUTTONW, BS_AUTOCHECKBOX, {160, 70, 240, 90}), StyledKind::checkBox},
        {"three-state", control(WC_BUTTONW, BS_AUTO3STATE, {160, 100, 240, 120}), StyledKind::checkBox},
        {"radio button", control(WC_BUTTONW, BS_AUTORADIOBUTTON, {160, 130, 240, 150}),
         StyledKind::radioButton},
        {"group box", control(WC_BUTTONW, BS_GROUPBOX, {250, 10, 400, 100}), StyledKind::groupBox},
        {"owner-drawn button", control(WC_BUTTONW, BS_OWNERDRAW, {160, 160, 240, 180}), StyledKind::none},
        {"edit box", control(WC_EDITW, 0, {10, 210, 150, 230}, WS_EX_CLIENTEDGE), StyledKind::edit},
        {"part of an IP-address control", ipPart, StyledKind::none},
        {"drop-down combo box", dropDown, StyledKind::comboBox},
        {"edit part of a combo box", dropDownEdit, StyledKind::none},
        {"simple combo box", control(WC_COMBOBOXW, CBS_SIMPLE, {250, 110, 400, 200}), StyledKind::none},
        {"drop-down list", control(WC_COMBOBOXW, CBS_DROPDOWNLIST, {250, 210, 400, 300}),
         StyledKind::comboBox},
        {"up-down", control(UPDOWN_CLASSW, 0, {10, 240, 30, 260}), StyledKind::upDown},
        {"list box", control(WC_LISTBOXW, WS_BORDER, {40, 240, 150, 300}), StyledKind::none},
        {"label", control(WC_STATICW, 0, {160, 190, 240, 205}, 0, L"label"), StyledKind::none},
        {"hyperlink", control(WC_LINK, 0, {160, 270, 240, 290}, 0, L"<a>link</a>"), StyledKind::none},
        {"the window itself", m_window, StyledKind::none},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.window, nullptr) << c.what;
        EXPECT_EQ(styledKindOf(c.window), c.kind) << c.what;
    }
    // Switched on, exactly those of a kind are taken in, the combo box's drop-down list with it. (An
    // IP-address control subclasses its own parts itself.)
    std::vector<LONG_PTR> procedures;
    for (const Case& c : cases) {
        procedures.push_back(::GetWindowLongPtrW(c.window, GWLP_WNDPROC));
    }
    setControlStyling(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(isStyled(c.window), c.kind != StyledKind::none) << c.what;
        EXPECT_EQ(::GetWindowLongPtrW(c.window, GWLP_WNDPROC) != procedures[i], c.kind != StyledKind::none)
            << c.what;
    }
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(dropDown, &info));
    EXPECT_TRUE(isStyled(info.hwndList));
}

// On, controls made later are styled from their creation; every scheme but 1..3 switches it off,
// releasing every window; switching on again takes the existing ones back.
TEST_F(ControlStyling, SwitchingOnAndOff) {
    HWND before = control(WC_BUTTONW, BS_PUSHBUTTON, {10, 10, 90, 34});
    EXPECT_EQ(setControlStyling(1), true);
    EXPECT_EQ(controlStylingScheme(), 1);
    EXPECT_TRUE(isStyled(before));

    HWND button = control(WC_BUTTONW, BS_PUSHBUTTON, {10, 40, 90, 64});
    HWND edit = control(WC_EDITW, ES_AUTOHSCROLL, {10, 70, 150, 92}, WS_EX_CLIENTEDGE);
    HWND list = control(WC_LISTBOXW, WS_BORDER, {160, 10, 300, 100});
    HWND label = control(WC_STATICW, 0, {160, 110, 300, 130}, 0, L"label");
    for (HWND styled : {button, edit}) {
        EXPECT_TRUE(isStyled(styled));
        EXPECT_TRUE(procedureReplaced(styled));
    }
    for (HWND plain : {list, label}) {
        EXPECT_FALSE(isStyled(plain));
        EXPECT_FALSE(procedureReplaced(plain));
    }

    for (const int off : {0, 4, -1}) {
        EXPECT_EQ(setControlStyling(off), false) << off;
        EXPECT_EQ(controlStylingScheme(), off);
        for (HWND released : {before, button, edit}) {
            EXPECT_FALSE(isStyled(released)) << off;
            EXPECT_FALSE(procedureReplaced(released)) << off;
        }
        // The hook is gone too.
        HWND made = control(WC_BUTTONW, BS_PUSHBUTTON, {10, 100, 90, 124});
        EXPECT_FALSE(isStyled(made)) << off;
        ::DestroyWindow(made);
        for (const int on : {1, 2, 3}) {
            EXPECT_EQ(setControlStyling(on), true) << on;
            EXPECT_TRUE(isStyled(button)) << on;
            EXPECT_TRUE(isStyled(edit)) << on;
            EXPECT_FALSE(isStyled(list)) << on;
        }
    }

    // A styled window is released when destroyed.
    ::DestroyWindow(button);
    EXPECT_FALSE(isStyled(button));
}

// Scheme 1's frames on screen: the edit box's two frame lines, read-only and disabled boxes' inner
// line in the button-face colour, the push button's frame with rounded corners, its faces, its
// caption colours.
TEST_F(ControlStyling, SchemeOneFramesAndFaces) {
    HWND edit = control(WC_EDITW, ES_AUTOHSCROLL, {10, 10, 150, 34}, WS_EX_CLIENTEDGE);
    HWND readOnly = control(WC_EDITW, ES_READONLY, {10, 40, 150, 64}, WS_EX_CLIENTEDGE);
    HWND bordered = control(WC_EDITW, ES_AUTOHSCROLL | WS_BORDER, {10, 70, 150, 94}, WS_EX_CLIENTEDGE);
    HWND disabled = control(WC_EDITW, WS_DISABLED, {10, 100, 150, 124}, WS_EX_CLIENTEDGE);
    HWND button = control(WC_BUTTONW, BS_PUSHBUTTON, {200, 10, 300, 40}, 0, L"WWW");
    HWND off = control(WC_BUTTONW, BS_PUSHBUTTON | WS_DISABLED, {200, 50, 300, 80}, 0, L"WWW");
    // A font drawn without smoothing, so caption pixels have exactly the caption's colour.
    HFONT font = ::CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                               0, L"DejaVu Sans");
    for (HWND captioned : {button, off}) {
        ::SendMessageW(captioned, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    const COLORREF unstyledEdge = pixelOf(edit, 0, 12, true);

    setControlStyling(1);
    const COLORREF editFrame = RGB(123, 158, 189);
    struct EditCase {
        const char* what;
        HWND box;
        COLORREF inner;
    };
    const EditCase edits[] = {
        {"edit box", edit, ::GetSysColor(COLOR_WINDOW)},
        {"read-only", readOnly, ::GetSysColor(COLOR_BTNFACE)},
        {"client edge and WS_BORDER", bordered, ::GetSysColor(COLOR_WINDOW)},
        {"disabled", disabled, ::GetSysColor(COLOR_BTNFACE)},
    };
    for (const EditCase& c : edits) {
        EXPECT_EQ(rgbText(pixelOf(c.box, 0, 12, true)), rgbText(editFrame)) << c.what;
        EXPECT_EQ(rgbText(pixelOf(c.box, 70, 0, true)), rgbText(editFrame)) << c.what;
        EXPECT_EQ(rgbText(pixelOf(c.box, 139, 23, true)), rgbText(editFrame)) << c.what;
        EXPECT_EQ(rgbText(pixelOf(c.box, 1, 12, true)), rgbText(c.inner)) << c.what;
        EXPECT_EQ(rgbText(pixelOf(c.box, 70, 1, true)), rgbText(c.inner)) << c.what;
    }

    const COLORREF buttonFrame = RGB(0, 60, 115);
    EXPECT_EQ(rgbText(pixelOf(button, 50, 0)), rgbText(buttonFrame));
    EXPECT_EQ(rgbText(pixelOf(button, 0, 15)), rgbText(buttonFrame));
    EXPECT_EQ(rgbText(pixelOf(button, 99, 15)), rgbText(buttonFrame));
    EXPECT_EQ(rgbText(pixelOf(button, 50, 29)), rgbText(buttonFrame));
    EXPECT_NE(rgbText(pixelOf(button, 0, 0)), rgbText(buttonFrame)) << "rounded corner";
    // The face, shaded from white at the top; the disabled face is flat.
    EXPECT_EQ(rgbText(pixelOf(button, 5, 1)), rgbText(RGB(255, 255, 255)));
    EXPECT_EQ(rgbText(pixelOf(off, 5, 2)), rgbText(RGB(245, 244, 234)));
    EXPECT_EQ(rgbText(pixelOf(off, 5, 27)), rgbText(RGB(245, 244, 234)));
    const COLORREF normalBottom = pixelOf(button, 5, 27);
    ::SendMessageW(button, BM_SETSTATE, TRUE, 0);
    EXPECT_NE(rgbText(pixelOf(button, 5, 27)), rgbText(normalBottom)) << "pressed face";
    EXPECT_EQ(rgbText(pixelOf(button, 5, 1)), rgbText(RGB(196, 214, 232))) << "pressed face";
    ::SendMessageW(button, BM_SETSTATE, FALSE, 0);

    // Under the mouse, the face lightens; the mouse gone (Wine notices within its hover time), it is back.
    RECT place{};
    ::GetWindowRect(button, &place);
    ::SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    pumpMessages();
    EXPECT_EQ(rgbText(pixelOf(button, 5, 1)), rgbText(RGB(253, 254, 255))) << "face under the mouse";
    EXPECT_NE(rgbText(pixelOf(button, 5, 27)), rgbText(normalBottom)) << "face under the mouse";
    ::SetCursorPos(place.right + 200, place.bottom + 200);
    // Within the test's own time limit: on a busy machine Wine notices the mouse leaving late, and
    // a pointer motion of the X server still queued from before can put the cursor back over the
    // button, so the cursor is sent away again every half second.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(test::waitLimitMs());
    for (int turn = 1; pixelOf(button, 5, 1) != RGB(255, 255, 255) && ::GetTickCount64() < deadline; ++turn) {
        ::Sleep(50);
        if (turn % 10 == 0) {
            ::SetCursorPos(place.right + 200, place.bottom + 200);
        }
    }
    EXPECT_EQ(rgbText(pixelOf(button, 5, 27)), rgbText(normalBottom));

    // The default button's inner line, and the focus rectangle.
    ::SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(rgbText(pixelOf(button, 50, 1)), rgbText(RGB(120, 170, 220)));
    ::SendMessageW(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    std::vector<COLORREF> unfocused;
    for (int x = 10; x < 20; ++x) {
        unfocused.push_back(pixelOf(button, x, 3));
    }
    ::SetFocus(button);
    int changed = 0;
    for (int x = 10; x < 20; ++x) {
        changed += pixelOf(button, x, 3) != unfocused[static_cast<std::size_t>(x - 10)] ? 1 : 0;
    }
    EXPECT_GE(changed, 4) << "a dotted focus rectangle on row 3";
    ::SetFocus(nullptr);

    // Captions: black, and RGB(165, 162, 148) when disabled.
    const auto hasColour = [](HWND window, COLORREF wanted) {
        RECT client{};
        ::GetClientRect(window, &client);
        pixelOf(window, 0, 0);
        HDC dc = ::GetDC(window);
        bool found = false;
        for (int y = 3; y < client.bottom - 3 && !found; ++y) {
            for (int x = 3; x < client.right - 3 && !found; ++x) {
                found = ::GetPixel(dc, x, y) == wanted;
            }
        }
        ::ReleaseDC(window, dc);
        return found;
    };
    EXPECT_TRUE(hasColour(button, RGB(0, 0, 0)));
    EXPECT_TRUE(hasColour(off, RGB(165, 162, 148)));
    EXPECT_FALSE(hasColour(off, RGB(0, 0, 0)));

    // Off: the system draws the frames again.
    setControlStyling(0);
    EXPECT_EQ(rgbText(pixelOf(edit, 0, 12, true)), rgbText(unstyledEdge));
    EXPECT_NE(rgbText(pixelOf(button, 50, 0)), rgbText(buttonFrame));
    ::DeleteObject(font);
}

}  // namespace
}  // namespace chengyu
