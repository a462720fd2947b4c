// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The engine on Windows. Controls ask their parent window for their colours (WM_CTLCOLOR*), so the
// engine subclasses the top-level windows of the calling thread (those with a caption: the main
// window, dialogs, message boxes) and answers those questions, and erases their backgrounds, in the
// skin's colours; list boxes and labels get the skin's fonts by WM_SETFONT. A window procedure that
// already chose its own colour for a control keeps it: the engine only replaces the system's
// default answer. A thread hook takes in top-level windows created after the call, such as the
// program's error box.
//
// Unloading: a subclass removes itself when its window is destroyed (WM_NCDESTROY), and DllMain
// removes the hook and any subclass still in place when the library is freed, so nothing the
// system calls points into the engine once it is gone. The fonts stay alive (the controls use
// them); the brushes, only handed out while a subclass answers, are deleted then.

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_dpi.h"
#include "skin/skin_engine.h"
#include "skin/skin_format.h"

namespace chengyu::skin {

namespace {

constexpr UINT_PTR kSubclassId = 0x534B696E;  // "SKin"

struct Colours {
    std::optional<COLORREF> background;
    std::optional<COLORREF> text;
    HBRUSH brush = nullptr;  // of `background`
};

// A font of the skin at one DPI.
struct ScaledFont {
    UINT dpi = 0;
    HFONT font = nullptr;
};

struct ScopeFont {
    std::optional<Font> wanted;
    std::wstring face;  // the first of the wanted families that is installed
    std::vector<ScaledFont> made;
};

struct AppliedSkin {
    Colours window;  // window backgrounds, dialogs, buttons' surroundings, check boxes' text
    Colours edit;    // edit boxes
    Colours list;    // list boxes
    Colours label;   // labels
    ScopeFont listFont;
    ScopeFont labelFont;
};

AppliedSkin g_skin;
HHOOK g_hook = nullptr;
DWORD g_hookThread = 0;
std::vector<HWND> g_windows;  // the subclassed top-level windows

std::optional<COLORREF> colourOf(const ScopeStyle& style, std::uint8_t item) {
    if (const std::optional<Colour>& colour = style.colours[item]) {
        return RGB(colour->red, colour->green, colour->blue);
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> firstOf(std::optional<T> first, std::optional<T> second) {
    return first ? first : second;
}

Colours coloursFor(std::optional<COLORREF> background, std::optional<COLORREF> text) {
    Colours colours{background, text, nullptr};
    if (background) {
        colours.brush = ::CreateSolidBrush(*background);
    }
    return colours;
}

void deleteBrushes(AppliedSkin& skin) {
    for (Colours* colours : {&skin.window, &skin.edit, &skin.list, &skin.label}) {
        if (colours->brush != nullptr) {
            ::DeleteObject(colours->brush);
            colours->brush = nullptr;
        }
    }
}

std::wstring wideFromUtf8(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    if (length > 0) {
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                              wide.data(), length);
    }
    return wide;
}

int CALLBACK noteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool familyInstalled(const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) {
        return false;
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    std::wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &wanted, noteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

ScopeFont fontFor(const ScopeStyle& style) {
    ScopeFont font;
    font.wanted = style.font;
    if (!font.wanted) {
        return font;
    }
    for (const std::string& family : font.wanted->families) {
        const std::wstring face = wideFromUtf8(family);
        if (familyInstalled(face)) {
            font.face = face;
            return font;
        }
    }
    // None installed: the first name, which the font mapper matches as well as it can.
    font.face = wideFromUtf8(font.wanted->families.front()).substr(0, LF_FACESIZE - 1);
    return font;
}

// The skin's pixel sizes are for 96 DPI.
HFONT scaledFont(ScopeFont& font, UINT dpi) {
    if (!font.wanted) {
        return nullptr;
    }
    for (const ScaledFont& made : font.made) {
        if (made.dpi == dpi) {
            return made.font;
        }
    }
    LOGFONTW description{};
    description.lfHeight = -::MulDiv(font.wanted->pixelSize, static_cast<int>(dpi), 96);
    description.lfWeight = font.wanted->weight;
    // Chinese texts: a CJK face is found even where the system's code page is not Chinese.
    description.lfCharSet = GB2312_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    std::wcsncpy(description.lfFaceName, font.face.c_str(), LF_FACESIZE - 1);
    HFONT made = ::CreateFontIndirectW(&description);
    font.made.push_back({dpi, made});
    return made;
}

bool classIs(HWND window, const wchar_t* name) {
    std::array<wchar_t, 64> found{};
    return ::GetClassNameW(window, found.data(), static_cast<int>(found.size())) > 0 &&
           ::CompareStringOrdinal(found.data(), -1, name, -1, TRUE) == CSTR_EQUAL;
}

// The windows the skin paints: top-level windows with a caption (not menus, tooltips, drop-down
// lists or input method windows).
bool isSkinnedWindow(HWND window) {
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
    return (style & WS_CHILD) == 0 && (style & WS_CAPTION) == WS_CAPTION;
}

bool isSystemBrush(HBRUSH brush) {
    for (const int index : {COLOR_WINDOW, COLOR_3DFACE, COLOR_BTNFACE}) {
        if (brush == ::GetSysColorBrush(index)) {
            return true;
        }
    }
    return false;
}

// A class background given as a system colour (COLOR_* + 1) or a system brush.
bool isDefaultClassBackground(HBRUSH brush) {
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    return brush != nullptr && (value <= COLOR_MENUBAR + 1 || isSystemBrush(brush));
}

// Answers a WM_CTLCOLOR* question with `colours`, where the window's own answer was the system's
// default: a brush of the system, and the system's text colour.
LRESULT answerColour(HDC dc, LRESULT own, const Colours& colours) {
    const auto ownBrush = reinterpret_cast<HBRUSH>(own);
    if (own == 0 || isSystemBrush(ownBrush)) {
        if (colours.background && colours.brush != nullptr) {
            ::SetBkColor(dc, *colours.background);
            own = reinterpret_cast<LRESULT>(colours.brush);
        }
    }
    const COLORREF text = ::GetTextColor(dc);
    if (colours.text && (text == ::GetSysColor(COLOR_WINDOWTEXT) || text == ::GetSysColor(COLOR_BTNTEXT))) {
        ::SetTextColor(dc, *colours.text);
    }
    return own;
}

void forget(HWND window) {
    g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), window), g_windows.end());
}

LRESULT CALLBACK skinnedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR) {
    switch (message) {
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(window, skinnedWindowProcedure, kSubclassId);
            forget(window);
            break;
        case WM_ERASEBKGND:
            if (g_skin.window.brush != nullptr && isDefaultClassBackground(reinterpret_cast<HBRUSH>(
                                                      ::GetClassLongPtrW(window, GCLP_HBRBACKGROUND)))) {
                RECT client{};
                ::GetClientRect(window, &client);
                ::FillRect(reinterpret_cast<HDC>(wParam), &client, g_skin.window.brush);
                return 1;
            }
            break;
        case WM_CTLCOLORLISTBOX: {
            const LRESULT own = ::DefSubclassProc(window, message, wParam, lParam);
            const Colours list{firstOf(g_skin.list.background, g_skin.edit.background),
                               firstOf(g_skin.list.text, g_skin.edit.text),
                               g_skin.list.brush != nullptr ? g_skin.list.brush : g_skin.edit.brush};
            return answerColour(reinterpret_cast<HDC>(wParam), own, list);
        }
        case WM_CTLCOLOREDIT:
            return answerColour(reinterpret_cast<HDC>(wParam),
                                ::DefSubclassProc(window, message, wParam, lParam), g_skin.edit);
        case WM_CTLCOLORSTATIC: {
            const LRESULT own = ::DefSubclassProc(window, message, wParam, lParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            if (classIs(control, WC_EDITW)) {
                return own;  // a read-only or disabled edit box keeps the system's look
            }
            if (classIs(control, WC_STATICW)) {
                const Colours label{firstOf(g_skin.label.background, g_skin.window.background),
                                    firstOf(g_skin.label.text, g_skin.window.text),
                                    g_skin.label.brush != nullptr ? g_skin.label.brush : g_skin.window.brush};
                return answerColour(reinterpret_cast<HDC>(wParam), own, label);
            }
            return answerColour(reinterpret_cast<HDC>(wParam), own, g_skin.window);
        }
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORMSGBOX:
            return answerColour(reinterpret_cast<HDC>(wParam),
                                ::DefSubclassProc(window, message, wParam, lParam), g_skin.window);
        default:
            break;
    }
    return ::DefSubclassProc(window, message, wParam, lParam);
}

BOOL CALLBACK setControlFont(HWND control, LPARAM dpi) {
    HFONT font = nullptr;
    if (classIs(control, WC_LISTBOXW)) {
        font = scaledFont(g_skin.listFont, static_cast<UINT>(dpi));
    } else if (classIs(control, WC_STATICW)) {
        font = scaledFont(g_skin.labelFont, static_cast<UINT>(dpi));
    }
    if (font != nullptr) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    return TRUE;
}

void takeIn(HWND window) {
    if (!isSkinnedWindow(window)) {
        return;
    }
    if (std::find(g_windows.begin(), g_windows.end(), window) == g_windows.end() &&
        ::SetWindowSubclass(window, skinnedWindowProcedure, kSubclassId, 0)) {
        g_windows.push_back(window);
    }
}

BOOL CALLBACK skinExistingWindow(HWND window, LPARAM) {
    takeIn(window);
    if (isSkinnedWindow(window)) {
        ::EnumChildWindows(window, setControlFont, static_cast<LPARAM>(windowDpi(window)));
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
    return TRUE;
}

LRESULT CALLBACK watchCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == WM_NCCREATE || call->message == WM_CREATE) {
            takeIn(call->hwnd);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void applySkin(const Skin& skin) {
    const ScopeStyle& application = skin.scope(Scope::application);
    const ScopeStyle& list = skin.scope(Scope::list);
    const ScopeStyle& label = skin.scope(Scope::label);

    AppliedSkin applied;
    applied.window = coloursFor(colourOf(application, Item::window), colourOf(application, Item::windowText));
    applied.edit = coloursFor(colourOf(application, Item::base), colourOf(application, Item::text));
    applied.list = coloursFor(colourOf(list, Item::base), colourOf(list, Item::text));
    applied.label = coloursFor(colourOf(label, Item::window), colourOf(label, Item::windowText));
    applied.listFont = fontFor(list);
    applied.labelFont = fontFor(label);
    // Fonts already handed to controls stay alive; the old brushes are no longer handed out.
    deleteBrushes(g_skin);
    g_skin = std::move(applied);

    ::EnumThreadWindows(::GetCurrentThreadId(), skinExistingWindow, 0);
    if (g_hook != nullptr && g_hookThread != ::GetCurrentThreadId()) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    if (g_hook == nullptr) {
        g_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, watchCreation, nullptr, ::GetCurrentThreadId());
        g_hookThread = ::GetCurrentThreadId();
    }
}

// Leaves nothing of the engine's code in the system's hands.
void detach() {
    if (g_hook != nullptr) {
        ::UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
    const std::vector<HWND> windows = std::move(g_windows);
    g_windows.clear();
    for (HWND window : windows) {
        ::RemoveWindowSubclass(window, skinnedWindowProcedure, kSubclassId);
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    deleteBrushes(g_skin);
}

BOOL CALLBACK noteWindow(HWND, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool threadHasWindows() {
    bool found = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), noteWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

// Kept in the engine's constant data although nothing reads it (see kSkinEngineMark).
[[gnu::used]] const char* const kCarriedMark = kSkinEngineMark;

}  // namespace chengyu::skin

extern "C" __declspec(dllexport) int SkinAttachResource(const void* data, std::uint32_t length,
                                                        const char* name, int flags, int reserved1,
                                                        int reserved2) {
    using namespace chengyu::skin;
    if (!threadHasWindows()) {
        return kSkinNoApplication;
    }
    if (name == nullptr || *name != '\0' || flags != 0 || reserved1 != 0 || reserved2 != 0) {
        return kSkinUnsupported;
    }
    if (data == nullptr) {
        return kSkinInvalidData;
    }
    const std::optional<Skin> skin = parseSkin({static_cast<const std::uint8_t*>(data), length});
    if (!skin) {
        return kSkinInvalidData;
    }
    applySkin(*skin);
    return kSkinAttached;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // At the process's end (reserved set) the windows and the hook go with it.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        chengyu::skin::detach();
    }
    return TRUE;
}
