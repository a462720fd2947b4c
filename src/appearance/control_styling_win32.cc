// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Each styled window carries a small record (its kind, whether the mouse is over it) as the
// subclass's reference data; the list of styled windows lets switching off find them all. A push
// button is painted whole, into a memory bitmap first so it never flickers between two looks; the
// system's button also paints itself directly when its state changes (a click, a key, the focus),
// outside WM_PAINT, so after each such message the styling paints over it at once. Edit boxes keep
// the system's painting of their inside and scroll bars; the styling paints the two outer pixels of
// their frame after the system's frame.

#include "appearance/control_styling_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "appearance/flat_scheme.h"
#include "platform/system_library_win32.h"

namespace chengyu {

namespace {

// Identifies this styling's subclass: SetWindowSubclass in takeIn and RemoveWindowSubclass in
// release must name the same procedure and id, so only the subclass added here is removed.
constexpr UINT_PTR kSubclassId = 0x466C6174;  // "Flat"

// One record per subclassed window, allocated in takeIn, handed to styledProcedure as its
// reference data and deleted in release; paintButton reads `hot` to pick the hover colours.
struct StyledWindow {
    StyledKind kind = StyledKind::none;
    bool hot = false;  // the mouse is over it
};

// The scheme last passed to setControlStyling, stored even when it switches the styling off;
// `g_on` tells whether the hook and subclasses are currently in place.
int g_scheme = 0;
bool g_on = false;
// Scheme 1's colours until switchOn replaces them with the chosen scheme's.
FlatScheme g_colours = flatScheme(1);
// The thread's WH_CALLWNDPROC hook that takes in windows created while the styling is on; set in
// switchOn, removed in switchOff.
HHOOK g_hook = nullptr;
// Pairs a window with its record so switchOff can release each window without asking it for its
// subclass data.
struct Styled {
    HWND window = nullptr;
    StyledWindow* record = nullptr;
};
// One entry per subclassed window: isStyled searches it so no window is subclassed twice, and
// release erases the entry for its window.
std::vector<Styled> g_styled;

bool isOn(int scheme) {
    return scheme >= 1 && scheme <= 3;
}

COLORREF colourOf(Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// GetClassNameW returns 0 on failure, so max(length, 0) yields an empty name, which matches no
// class compared below.
std::wstring classOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = ::GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return std::wstring(name.data(), static_cast<std::size_t>(std::max(length, 0)));
}

// Both lengths are -1, so both strings are compared up to their terminators, ignoring case.
bool sameName(const std::wstring& found, const wchar_t* name) {
    return ::CompareStringOrdinal(found.c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

DWORD styleOf(HWND window) {
    return static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
}

// A border of two pixels or more in the non-client area. (An edit box made with WS_BORDER alone
// drops that style and draws its own one-pixel line inside its client area.)
bool hasBorder(HWND window) {
    // Only WS_EX_CLIENTEDGE counts, since a WS_BORDER edit box paints its line in its client area,
    // where the frame painting below does not reach.
    return (static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE) != 0;
}

// FrameRect paints a one-pixel line just inside `frame`; the brush is made per call and deleted
// afterwards.
void fillFrame(HDC dc, RECT frame, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FrameRect(dc, &frame, brush);
    ::DeleteObject(brush);
}

// The frames of an edit box, on a DC whose origin is the window's top-left corner.
void drawEditFrame(HWND window, HDC dc) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    // The window rectangle moved to the origin: a window at (100, 50)-(300, 74) gives (0, 0)-(200,
    // 24), the coordinates of a window DC.
    const RECT outer{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    // An enabled, writable box gets its inner ring in the window colour; disabled or read-only
    // gets the button face, so the ring blends with the box's inside.
    const bool plain = ::IsWindowEnabled(window) && (styleOf(window) & ES_READONLY) == 0;
    fillFrame(dc, outer, colourOf(g_colours.editFrame));
    fillFrame(dc, {outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1},
              ::GetSysColor(plain ? COLOR_WINDOW : COLOR_BTNFACE));
}

void drawOuterFrame(HWND window, HDC dc, Rgb colour) {
    RECT bounds{};
    ::GetWindowRect(window, &bounds);
    fillFrame(dc, {0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top}, colourOf(colour));
}

// GetWindowDC covers the non-client area, giving the top-left-origin DC drawEditFrame expects;
// nothing is drawn when no DC is returned.
void withWindowDc(HWND window, void (*draw)(HWND, HDC)) {
    if (HDC dc = ::GetWindowDC(window)) {
        draw(window, dc);
        ::ReleaseDC(window, dc);
    }
}

// Shades `area` vertically from `top` to `bottom`; TRIVERTEX channels are 16-bit, so each 8-bit
// value is shifted up: 255 becomes 0xFF00.
void shade(HDC dc, RECT area, Rgb top, Rgb bottom) {
    const auto channel = [](std::uint8_t value) { return static_cast<COLOR16>(value << 8); };
    std::array<TRIVERTEX, 2> corners{{
        {area.left, area.top, channel(top.red), channel(top.green), channel(top.blue), 0},
        {area.right, area.bottom, channel(bottom.red), channel(bottom.green), channel(bottom.blue), 0},
    }};
    // The rectangle's corners are vertex 0 (top-left) and vertex 1 (bottom-right).
    GRADIENT_RECT rectangle{0, 1};
    // msimg32 is no known DLL: it is loaded from System32 when first needed, not imported.
    static auto* const gradientFill =
        systemFunction<decltype(::GradientFill)>(L"msimg32.dll", "GradientFill");
    if (gradientFill == nullptr || !gradientFill(dc, corners.data(), static_cast<ULONG>(corners.size()),
                                                 &rectangle, 1, GRADIENT_FILL_RECT_V)) {
        // Without the gradient, the face in the colour halfway between its two ends.
        const auto halfway = [](std::uint8_t a, std::uint8_t b) { return static_cast<BYTE>((a + b) / 2); };
        // Fallback when GradientFill is missing or fails: a red of 200 at the top and 100 at the
        // bottom fills at 150.
        HBRUSH brush = ::CreateSolidBrush(RGB(halfway(top.red, bottom.red), halfway(top.green, bottom.green),
                                              halfway(top.blue, bottom.blue)));
        ::FillRect(dc, &area, brush);
        ::DeleteObject(brush);
    }
}

// Paints the whole button, background, face, frame, caption and focus mark, into a memory bitmap
// of the client size, then copies it to `target` in one BitBlt.
void paintButton(HWND button, HDC target, const StyledWindow& styled) {
    RECT client{};
    ::GetClientRect(button, &client);
    const int width = client.right;
    const int height = client.bottom;
    // An empty client area has nothing to paint and would need a zero-sized bitmap.
    if (width <= 0 || height <= 0) {
        return;
    }
    const DWORD style = styleOf(button);
    // BST_PUSHED in the button's state, set while the mouse or space key holds it down, selects
    // the pressed look.
    const LRESULT state = ::SendMessageW(button, BM_GETSTATE, 0, 0);
    const bool enabled = ::IsWindowEnabled(button) != FALSE;
    const bool pressed = (state & BST_PUSHED) != 0;
    const bool focused = ::GetFocus() == button;
    // Only the type bits tell a default push button from a plain one.
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;

    HDC dc = ::CreateCompatibleDC(target);
    HBITMAP bitmap = ::CreateCompatibleBitmap(target, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);

    // The corners outside the rounded frame show what the parent paints behind its buttons.
    auto background = reinterpret_cast<HBRUSH>(::SendMessageW(
        ::GetParent(button), WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(button)));
    ::FillRect(dc, &client, background != nullptr ? background : ::GetSysColorBrush(COLOR_BTNFACE));

    // Disabled outranks pressed, which outranks hover, as in the Qt styling.
    Rgb top = g_colours.faceTop;
    Rgb bottom = g_colours.faceBottom;
    if (!enabled) {
        top = bottom = g_colours.disabledFace;
    } else if (pressed) {
        top = g_colours.pressedTop;
        bottom = g_colours.pressedBottom;
    } else if (styled.hot) {
        top = g_colours.hoverTop;
        bottom = g_colours.hoverBottom;
    }
    // The face is inset by one pixel; the rounded frame drawn next covers the edge.
    shade(dc, {1, 1, width - 1, height - 1}, top, bottom);

    // The null brush keeps RoundRect from filling over the face: it draws only the outline, with
    // 5-pixel corner ellipses.
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    HPEN frame = ::CreatePen(PS_SOLID, 1, colourOf(g_colours.buttonFrame));
    HGDIOBJ oldPen = ::SelectObject(dc, frame);
    ::RoundRect(dc, 0, 0, width, height, 5, 5);
    HPEN accent = nullptr;
    // The default button's accent is a second rounded line just inside the frame, left out while
    // pressed or disabled.
    if (enabled && !pressed && isDefault) {
        accent = ::CreatePen(PS_SOLID, 1, colourOf(g_colours.defaultAccent));
        ::SelectObject(dc, accent);
        ::RoundRect(dc, 1, 1, width - 1, height - 1, 3, 3);
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(frame);
    if (accent != nullptr) {
        ::DeleteObject(accent);
    }

    // Room for the terminator GetWindowTextW writes; the string is then cut to the characters
    // actually copied.
    std::wstring caption(static_cast<std::size_t>(::GetWindowTextLengthW(button)) + 1, L'\0');
    caption.resize(
        static_cast<std::size_t>(::GetWindowTextW(button, caption.data(), static_cast<int>(caption.size()))));
    auto font = reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0));
    // A button without a font set reports none, so the default GUI font stands in.
    HGDIOBJ oldFont = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, colourOf(enabled ? g_colours.caption : g_colours.disabledCaption));
    // The caption keeps 2 pixels from the edges and moves 1 pixel right and down while pressed.
    RECT text{2, 2, width - 2, height - 2};
    if (pressed) {
        ::OffsetRect(&text, 1, 1);
    }
    UINT format = DT_CENTER;
    // Multi-line buttons wrap words; others are centred vertically on one line.
    format |= (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    // While the UI state hides keyboard cues, the ampersand-marked underline is left out.
    if ((::SendMessageW(button, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0) {
        format |= DT_HIDEPREFIX;
    }
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, format);
    ::SelectObject(dc, oldFont);

    // The focus rectangle lies 3 pixels inside the edges, drawn with the caption colour and white
    // set just before.
    if (focused) {
        RECT focus{3, 3, width - 3, height - 3};
        ::SetTextColor(dc, colourOf(g_colours.caption));
        ::SetBkColor(dc, RGB(255, 255, 255));
        ::DrawFocusRect(dc, &focus);
    }

    ::BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

// The system's button paints itself right away on these, outside WM_PAINT.
bool buttonPaintsItself(UINT message) {
    // The messages after which the button is repainted over the system's own drawing (see the top
    // of the file).
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_CAPTURECHANGED:
        case WM_UPDATEUISTATE:
        case BM_SETSTATE:
        case BM_SETSTYLE:
        case BM_SETCHECK:
            return true;
        default:
            return false;
    }
}

// Declared ahead because styledProcedure releases its window on WM_NCDESTROY.
void release(HWND window, StyledWindow* styled, bool redraw);

LRESULT CALLBACK styledProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR reference) {
    auto* styled = reinterpret_cast<StyledWindow*>(reference);
    // WM_NCDESTROY is the window's last message: the subclass and record go without a redraw,
    // since the window is being destroyed.
    if (message == WM_NCDESTROY) {
        release(window, styled, false);
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
    switch (styled->kind) {
        case StyledKind::pushButton:
            switch (message) {
                // Reporting the background as erased stops the system from painting it, as
                // paintButton covers every pixel.
                case WM_ERASEBKGND:
                    return 1;
                case WM_PAINT: {
                    // A WM_PAINT carrying a DC in wParam is painted into that DC, without
                    // BeginPaint.
                    if (wParam != 0) {
                        paintButton(window, reinterpret_cast<HDC>(wParam), *styled);
                        return 0;
                    }
                    PAINTSTRUCT paint{};
                    HDC dc = ::BeginPaint(window, &paint);
                    paintButton(window, dc, *styled);
                    ::EndPaint(window, &paint);
                    return 0;
                }
                case WM_PRINTCLIENT:
                    paintButton(window, reinterpret_cast<HDC>(wParam), *styled);
                    return 0;
                // The first move over the button marks it hot, asks for one WM_MOUSELEAVE and
                // repaints; later moves change nothing until the leave message clears it.
                case WM_MOUSEMOVE:
                    if (!styled->hot) {
                        styled->hot = true;
                        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
                        ::TrackMouseEvent(&track);
                        ::InvalidateRect(window, nullptr, FALSE);
                    }
                    break;
                case WM_MOUSELEAVE:
                    styled->hot = false;
                    ::InvalidateRect(window, nullptr, FALSE);
                    break;
                default:
                    // The system handles the message and paints, then RDW_UPDATENOW repaints the
                    // styled look before the system's drawing can stay on screen.
                    if (buttonPaintsItself(message)) {
                        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
                        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                        return result;
                    }
                    break;
            }
            break;
        case StyledKind::edit:
            switch (message) {
                // The system paints its client edge first; drawEditFrame then repaints its outer
                // two pixels.
                case WM_NCPAINT: {
                    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
                    if (hasBorder(window)) {
                        withWindowDc(window, drawEditFrame);
                    }
                    return result;
                }
                // The same frame on a printed copy, when the caller asks for the non-client area.
                case WM_PRINT: {
                    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
                    if ((lParam & PRF_NONCLIENT) != 0 && hasBorder(window)) {
                        drawEditFrame(window, reinterpret_cast<HDC>(wParam));
                    }
                    return result;
                }
                // These change the frame's inner colour or the system's frame, so the non-client
                // area is invalidated and WM_NCPAINT paints it again.
                case WM_ENABLE:
                case EM_SETREADONLY:
                case WM_STYLECHANGED:
                case WM_SETFOCUS:
                case WM_KILLFOCUS: {
                    const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
                    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
                    return result;
                }
                default:
                    break;
            }
            break;
        case StyledKind::comboBox:
        // After the system paints, a one-pixel ring goes over the outermost client pixels: the
        // edit frame colour for combo boxes, the button frame colour for up-down controls.
        case StyledKind::upDown: {
            // Their borders are in the client area.
            const Rgb colour =
                styled->kind == StyledKind::comboBox ? g_colours.editFrame : g_colours.buttonFrame;
            if (message == WM_PAINT || message == WM_PRINTCLIENT) {
                const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
                if (message == WM_PRINTCLIENT) {
                    drawOuterFrame(window, reinterpret_cast<HDC>(wParam), colour);
                } else if (HDC dc = ::GetDC(window)) {
                    drawOuterFrame(window, dc, colour);
                    ::ReleaseDC(window, dc);
                }
                return result;
            }
            break;
        }
        // The drop-down list's border is non-client, so it is covered after WM_NCPAINT with the
        // edit frame colour.
        case StyledKind::comboList:
            if (message == WM_NCPAINT) {
                const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
                withWindowDc(window,
                             [](HWND list, HDC dc) { drawOuterFrame(list, dc, g_colours.editFrame); });
                return result;
            }
            break;
        default:
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

// Repaints the frame, background and children, for windows already shown when taken in or
// released.
void redrawWhole(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The subclass is removed before its record is deleted, so styledProcedure is not called with
// freed reference data.
void release(HWND window, StyledWindow* styled, bool redraw) {
    ::RemoveWindowSubclass(window, styledProcedure, kSubclassId);
    delete styled;
    std::erase_if(g_styled, [window](const Styled& styled) { return styled.window == window; });
    if (redraw) {
        redrawWhole(window);
    }
}

void takeIn(HWND window, bool existing);

// A drop-down combo's list is not its child (see styledKindOf), so child enumeration would miss
// it; it is taken in through the combo box itself.
void takeInDropList(HWND combo, bool existing) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (::GetComboBoxInfo(combo, &info) && info.hwndList != nullptr) {
        takeIn(info.hwndList, existing);
    }
}

// Check boxes, radio buttons and group boxes also get the subclass, but styledProcedure passes all
// their messages on unchanged.
void takeIn(HWND window, bool existing) {
    const StyledKind kind = styledKindOf(window);
    if (kind == StyledKind::none || isStyled(window)) {
        return;
    }
    auto* styled = new StyledWindow{kind};
    // When subclassing fails, the record is freed and the window keeps the system's look.
    if (!::SetWindowSubclass(window, styledProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(styled))) {
        delete styled;
        return;
    }
    g_styled.push_back({window, styled});
    // A window already on screen is repainted now; a window caught at creation paints for the
    // first time anyway.
    if (existing) {
        redrawWhole(window);
    }
    if (kind == StyledKind::comboBox) {
        takeInDropList(window, existing);
    }
}

BOOL CALLBACK takeInChild(HWND window, LPARAM) {
    takeIn(window, true);
    return TRUE;
}

// EnumChildWindows also reaches children of children, so every control under the top-level window
// is taken in.
BOOL CALLBACK takeInTopLevel(HWND window, LPARAM) {
    takeIn(window, true);
    ::EnumChildWindows(window, takeInChild, 0);
    return TRUE;
}

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Windows created later, such as a message box's buttons, are taken in at creation; seeing
        // both messages is harmless since isStyled stops a second subclass.
        if (call->message == WM_NCCREATE || call->message == WM_CREATE) {
            takeIn(call->hwnd, false);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Colours are set before any window is taken in, so the first styled paint uses the new scheme;
// only this thread's windows are covered.
void switchOn(int scheme) {
    g_colours = flatScheme(scheme);
    ::EnumThreadWindows(::GetCurrentThreadId(), takeInTopLevel, 0);
    g_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, watchCreation, nullptr, ::GetCurrentThreadId());
    g_on = true;
}

// The hook goes first so no new window joins while the list is emptied.
void switchOff() {
    if (g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    while (!g_styled.empty()) {
        // release erases the window's entry, so taking the last one each time empties the list and
        // ends the loop.
        const Styled last = g_styled.back();
        release(last.window, last.record, true);
    }
    g_on = false;
}

}  // namespace

// Decides the kind by class name and style; an invalid or null handle is never styled.
StyledKind styledKindOf(HWND window) {
    if (window == nullptr || !::IsWindow(window)) {
        return StyledKind::none;
    }
    const std::wstring name = classOf(window);
    const DWORD style = styleOf(window);
    if (sameName(name, WC_BUTTONW)) {
        switch (style & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
                return StyledKind::pushButton;
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_3STATE:
            case BS_AUTO3STATE:
                return StyledKind::checkBox;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
                return StyledKind::radioButton;
            case BS_GROUPBOX:
                return StyledKind::groupBox;
            default:  // owner-drawn, split buttons, command links: drawn by someone else
                return StyledKind::none;
        }
    }
    if (sameName(name, WC_EDITW)) {
        // Edit boxes inside IP address fields and combo boxes are left to their owning control.
        const std::wstring parent = classOf(::GetAncestor(window, GA_PARENT));
        const bool part = sameName(parent, WC_IPADDRESSW) || sameName(parent, WC_COMBOBOXW) ||
                          sameName(parent, WC_COMBOBOXEXW);
        return part ? StyledKind::none : StyledKind::edit;
    }
    if (sameName(name, WC_COMBOBOXW)) {
        // The low two style bits hold the combo type: a simple combo box is left alone, drop-down
        // and drop-list ones are styled.
        return (style & 3) == CBS_SIMPLE ? StyledKind::none : StyledKind::comboBox;
    }
    if (sameName(name, L"ComboLBox")) {
        // A simple combo box's list is its child; the drop-down lists of the other kinds are not.
        return (style & WS_CHILD) != 0 && sameName(classOf(::GetParent(window)), WC_COMBOBOXW)
                   ? StyledKind::none
                   : StyledKind::comboList;
    }
    if (sameName(name, UPDOWN_CLASSW)) {
        return StyledKind::upDown;
    }
    return StyledKind::none;
}

// A linear search of g_styled.
bool isStyled(HWND window) {
    return std::any_of(g_styled.begin(), g_styled.end(),
                       [window](const Styled& styled) { return styled.window == window; });
}

int controlStylingScheme() {
    return g_scheme;
}

// Nothing to make ready on Windows: the styling paints with the controls' own fonts, so it cannot
// undo the skin's.
void prepareControlStyling() {}

// When on, the styling is switched off first, so going from scheme 1 to 3 takes every window in
// again with the new colours; scheme 4 switches off and returns false.
bool setControlStyling(int scheme) {
    g_scheme = scheme;
    if (g_on) {
        switchOff();
    }
    if (isOn(scheme)) {
        switchOn(scheme);
    }
    return g_on;
}

}  // namespace chengyu
