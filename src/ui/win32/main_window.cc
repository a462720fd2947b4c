// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window is built from its description: the top-level window first, hidden, then every control
// as its child at its client-area place with its caption and style, in the description's order. The
// events are live only once everything exists, so building raises nothing. The controls' own
// notifications are then translated into the six events of the view:
// - EN_CHANGE of the keyword box becomes text-changed, except while `setBoxText` writes the box (that
//   write raises the event itself, once, whatever the control did);
// - LBN_SELCHANGE becomes item-selected when the enabled list's selection differs from the one the
//   handlers last saw (the list box also notifies when a click leaves the selection where it was);
// - a left double-click anywhere in the list becomes double-click, taken from WM_LBUTTONDBLCLK in the
//   list's own procedure (LBN_DBLCLK is not sent below the last entry, and is not used);
// - Enter, Esc and Tab are taken by `preTranslate` in the message loop before any control sees them.
//
// The idiom list holds no strings (LBS_NODATA | LBS_OWNERDRAWFIXED): `listAddItem` appends to the
// program's own vector, and `listClear` only empties that vector. The control is told both at once,
// the reset and the new number of entries, before it next handles a message, which is before it
// paints, is clicked, or is asked anything.

#include "ui/win32/main_window.h"

// windows.h (through main_window.h) first: commctrl.h needs its types.
#include <commctrl.h>
// After windows.h: the message crackers.
#include <windowsx.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/window_dpi.h"
#include "ui/win32/accessible_name.h"
#include "ui/win32/win32_text.h"

namespace chengyu {

namespace {

constexpr int kProgramIconId = 1;
// Posted to the window when the list is emptied or grows: the control learns its new entries before it
// next paints.
constexpr UINT kPublishEntries = WM_APP + 1;
// Posted once the window and its controls have first been painted.
constexpr UINT kFirstPainted = WM_APP + 2;
// The character height of "宋体" for the list and the content box, at 100%.
constexpr int kEntriesPixels = 14;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

COLORREF nativeColour(Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// The description of `label`, when it is one of the described labels.
const ControlDescription* describedLabel(HWND label) {
    const int id = ::GetDlgCtrlID(label);
    if (id < nativeId(ControlId::label1) || id > nativeId(ControlId::label6)) {
        return nullptr;
    }
    return &describedControl(static_cast<ControlId>(id));
}

// The style of a label of the description; the wrapped ones are drawn by the window.
DWORD labelStyle(TextPlacement placement) {
    switch (placement) {
        case TextPlacement::centred:
            return SS_CENTER | SS_CENTERIMAGE;
        case TextPlacement::leftMiddle:
            return SS_LEFT | SS_CENTERIMAGE;
        case TextPlacement::wrappedLeft:
        case TextPlacement::wrappedCentred:
            return SS_OWNERDRAW;
        case TextPlacement::none:
            break;
    }
    return SS_LEFT;
}

// The key of the description that the virtual key `key` is, if any.
std::optional<Key> describedKey(WPARAM key) {
    switch (key) {
        case VK_RETURN:
            return Key::enter;
        case VK_ESCAPE:
            return Key::escape;
        case VK_TAB:
            return Key::tab;
        case 'C':
            return Key::c;
        case 'L':
            return Key::l;
        case VK_F6:
            return Key::f6;
        case VK_F1:
            return Key::f1;
        case 'J':
            return Key::j;
        case 'R':
            return Key::r;
        case VK_LEFT:
            return Key::left;
        case VK_RIGHT:
            return Key::right;
        case VK_OEM_PLUS:  // the key that types "+", "=" without Shift on many layouts
        case VK_ADD:
            return Key::plus;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
            return Key::minus;
        case '0':
        case VK_NUMPAD0:
            return Key::zero;
        default:
            return std::nullopt;
    }
}

bool breaksAfter(wchar_t c) {
    return c == L' ' || c >= 0x2E80;
}

// Draws `text` in `area`, wrapped at its width (after a space or a CJK character where one is near,
// anywhere else otherwise), CR LF starting a new line, each line `pitch` pixels below the last.
void drawWrapped(HDC dc, std::wstring_view text, const RECT& area, int pitch, bool centred) {
    const int width = area.right - area.left;
    int y = area.top;
    std::size_t start = 0;
    while (start <= text.size() && y < area.bottom) {
        std::size_t end = text.find(L"\r\n", start);
        if (end == std::wstring_view::npos) {
            end = text.size();
        }
        std::wstring_view paragraph = text.substr(start, end - start);
        do {
            INT fit = 0;
            SIZE extent{};
            ::GetTextExtentExPointW(dc, paragraph.data(), static_cast<int>(paragraph.size()), width, &fit,
                                    nullptr, &extent);
            std::size_t take = paragraph.size();
            if (static_cast<std::size_t>(fit) < paragraph.size()) {
                take = static_cast<std::size_t>(std::max(fit, 1));
                for (std::size_t at = take; at > take / 2; --at) {
                    if (breaksAfter(paragraph[at - 1]) || paragraph[at] >= 0x2E80) {
                        take = at;
                        break;
                    }
                }
            }
            RECT line{area.left, y, area.right, y + pitch};
            ::DrawTextW(dc, paragraph.data(), static_cast<int>(take), &line,
                        (centred ? DT_CENTER : DT_LEFT) | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            y += pitch;
            paragraph.remove_prefix(take);
            while (!paragraph.empty() && paragraph.front() == L' ') {
                paragraph.remove_prefix(1);
            }
        } while (!paragraph.empty() && y < area.bottom);
        start = end + 2;
    }
}

// The DPI the system's stock fonts are made for.
int systemDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

bool isChineseCapable(BYTE charset) {
    return charset == GB2312_CHARSET || charset == CHINESEBIG5_CHARSET || charset == SHIFTJIS_CHARSET ||
           charset == HANGUL_CHARSET;
}

int CALLBACK noteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The first installed face, among those that draw both GBK Chinese and Latin letters and digits:
// "宋体" first, as the description asks. Left to the font mapper, a font asked for by character set
// alone may fall on a face without Latin (as Droid Sans Fallback is), and every letter and digit of
// the help text, the notice and the links would be drawn as a box.
const wchar_t* chineseAndLatinFace() {
    static const wchar_t* const face = [] {
        constexpr const wchar_t* kFaces[] = {L"宋体",
                                             L"SimSun",
                                             L"NSimSun",
                                             L"微软雅黑",
                                             L"Microsoft YaHei",
                                             L"Noto Sans CJK SC",
                                             L"Noto Serif CJK SC",
                                             L"Source Han Sans SC",
                                             L"WenQuanYi Micro Hei"};
        HDC screen = ::GetDC(nullptr);
        const wchar_t* chosen = kFaces[0];
        for (const wchar_t* candidate : kFaces) {
            LOGFONTW wanted{};
            wanted.lfCharSet = GB2312_CHARSET;
            wcscpy_s(wanted.lfFaceName, candidate);
            bool found = false;
            ::EnumFontFamiliesExW(screen, &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
            if (found) {
                chosen = candidate;
                break;
            }
        }
        ::ReleaseDC(nullptr, screen);
        return chosen;
    }();
    return face;
}

bool registerWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExW(instance, MainWindow::kClassName, &existing)) {
        return true;
    }
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = instance;
    type.hIcon = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON),
                                                 LR_DEFAULTCOLOR));
    type.hIconSm = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kProgramIconId), IMAGE_ICON,
                                                   ::GetSystemMetrics(SM_CXSMICON),
                                                   ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    type.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = MainWindow::kClassName;
    return ::RegisterClassExW(&type) != 0;
}

bool isHeld(int key) {
    return ::GetKeyState(key) < 0;
}

}  // namespace

MainWindow::MainWindow(MainWindowEvents* events)
    : m_events(events), m_boxes([this] { return keywordFromControl(); }) {}

MainWindow::~MainWindow() {
    m_eventsLive = false;
    m_onDestroyed = nullptr;
    if (m_window != nullptr && ::IsWindow(m_window)) {
        ::DestroyWindow(m_window);
    }
    m_link1.reset();
    m_link2.reset();
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_entryFont), static_cast<HGDIOBJ>(m_guiFont),
                           static_cast<HGDIOBJ>(m_contentFont), static_cast<HGDIOBJ>(m_white)}) {
        if (object != nullptr) {
            ::DeleteObject(object);
        }
    }
}

int MainWindow::scale(int pixels) const {
    return ::MulDiv(pixels, static_cast<int>(m_dpi), 96);
}

HWND MainWindow::control(int id) const {
    return m_window != nullptr ? ::GetDlgItem(m_window, id) : nullptr;
}

bool MainWindow::create() {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    if (!registerWindowClass(instance, &MainWindow::windowProc)) {
        return false;
    }
    m_white = ::CreateSolidBrush(kWhite);
    // The description's place is 50, 50; `showCentred` centres the window before it is first seen.
    m_window = ::CreateWindowExW(0, kClassName, wideFromUtf8(kWindowCaption).c_str(),
                                 WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 50, 50, kOuterWidth, kOuterHeight,
                                 nullptr, nullptr, instance, this);
    if (m_window == nullptr) {
        return false;
    }
    m_dpi = windowDpi(m_window);

    // The system menu offers moving and closing only.
    if (HMENU menu = ::GetSystemMenu(m_window, FALSE)) {
        for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
            ::DeleteMenu(menu, command, MF_BYCOMMAND);
        }
    }

    for (const ControlDescription& described : kControls) {
        if (!makeControl(described, instance)) {
            return false;
        }
    }
    m_listDefault = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::listProc)));
    ::SetWindowLongPtrW(m_list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (!makeListTip(instance)) {
        return false;
    }
    placeControls();
    if (m_dpi != 96) {
        ::SetWindowPos(m_window, nullptr, 0, 0, scale(kOuterWidth), scale(kOuterHeight),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_eventsLive = true;
    return true;
}

bool MainWindow::makeControl(const ControlDescription& described, HINSTANCE instance) {
    const int id = nativeId(described.id);
    const Place& at = described.place;
    const auto child = [&](DWORD extended, const wchar_t* type, const std::wstring& text, DWORD style) {
        return ::CreateWindowExW(extended, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, scale(at.left),
                                 scale(at.top), scale(at.width), scale(at.height), m_window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    const std::wstring text = nativeText(described.text);
    HWND made = nullptr;
    switch (described.kind) {
        case ControlKind::list:
            made = m_list = child(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                                  WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NODATA | LBS_OWNERDRAWFIXED |
                                      LBS_NOINTEGRALHEIGHT);
            break;
        case ControlKind::readOnlyBox:
            made = child(WS_EX_CLIENTEDGE, L"EDIT", L"",
                         WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL);
            // The multi-line boxes show whole entries: no length limit.
            ::SendMessageW(made, EM_SETLIMITTEXT, 0, 0);
            (described.id == ControlId::contentBox ? m_content : m_chain) = made;
            break;
        case ControlKind::keywordBox:
            made = m_keyword = child(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL);
            ::SendMessageW(made, EM_SETLIMITTEXT, static_cast<WPARAM>(kKeywordMaxLength), 0);
            break;
        case ControlKind::defaultButton:
            made = m_search = child(0, L"BUTTON", text, WS_TABSTOP | BS_DEFPUSHBUTTON | BS_CENTER);
            break;
        case ControlKind::button:
            made = m_clear = child(0, L"BUTTON", text, WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER);
            break;
        case ControlKind::label:
            made = child(0, L"STATIC", text, labelStyle(described.placement) | SS_NOPREFIX);
            if (made != nullptr) {
                m_labels.push_back(made);
            }
            break;
        case ControlKind::hyperlink: {
            auto& link = described.id == ControlId::link1 ? m_link1 : m_link2;
            link = std::make_unique<Hyperlink>(text, wideFromUtf8(described.target));
            if (link->create(m_window, id, instance, scale(at.left), scale(at.top), scale(at.width),
                             scale(at.height))) {
                made = link->handle();
            }
            break;
        }
    }
    return made != nullptr && nameForScreenReaders(made, nativeText(described.accessibleName),
                                                   nativeText(described.accessibleDescription));
}

void MainWindow::makeFonts() {
    LOGFONTW entries{};
    entries.lfHeight = -scale(kEntriesPixels);
    entries.lfWeight = FW_NORMAL;
    // GB2312 lets the font mapper take a Chinese face where "宋体" is missing.
    entries.lfCharSet = GB2312_CHARSET;
    entries.lfOutPrecision = OUT_DEFAULT_PRECIS;
    entries.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    entries.lfQuality = DEFAULT_QUALITY;
    entries.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcscpy_s(entries.lfFaceName, chineseAndLatinFace());

    LOGFONTW gui{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    gui.lfHeight = ::MulDiv(gui.lfHeight, static_cast<int>(m_dpi), systemDpi());
    if (!isChineseCapable(gui.lfCharSet)) {
        // The default GUI font of a Western system has no Chinese: a face that has both, at the same
        // size.
        gui.lfCharSet = GB2312_CHARSET;
        wcscpy_s(gui.lfFaceName, chineseAndLatinFace());
    }

    LOGFONTW content = entries;
    content.lfHeight = -scale(zoomedHeight(kEntriesPixels, m_zoom));

    HFONT oldEntries = std::exchange(m_entryFont, ::CreateFontIndirectW(&entries));
    HFONT oldGui = std::exchange(m_guiFont, ::CreateFontIndirectW(&gui));
    HFONT oldContent = std::exchange(m_contentFont, ::CreateFontIndirectW(&content));
    if (m_list != nullptr) {
        ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(m_entryFont), TRUE);
        ::SendMessageW(m_content, WM_SETFONT, reinterpret_cast<WPARAM>(m_contentFont), TRUE);
        for (HWND control : {m_chain, m_keyword, m_search, m_clear, m_link1->handle(), m_link2->handle()}) {
            ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_guiFont), TRUE);
        }
        for (HWND label : m_labels) {
            ::SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(m_guiFont), TRUE);
        }
        // Each entry is the font's line height plus 2 pixels high.
        HDC dc = ::GetDC(m_list);
        const HGDIOBJ before = ::SelectObject(dc, m_entryFont);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, before);
        ::ReleaseDC(m_list, dc);
        ::SendMessageW(m_list, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight + 2, 0));
    }
    for (HFONT old : {oldEntries, oldGui, oldContent}) {
        if (old != nullptr) {
            ::DeleteObject(old);
        }
    }
}

void MainWindow::placeControls() {
    makeFonts();
    for (const ControlDescription& described : kControls) {
        if (HWND made = control(nativeId(described.id))) {
            const Place& at = described.place;
            ::SetWindowPos(made, nullptr, scale(at.left), scale(at.top), scale(at.width), scale(at.height),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void MainWindow::applyDpi(UINT dpi, const RECT* suggested) {
    m_dpi = dpi == 0 ? 96 : dpi;
    placeControls();
    RECT outer{};
    ::GetWindowRect(m_window, &outer);
    if (suggested != nullptr) {
        outer = *suggested;
    }
    const int width = scale(kOuterWidth);
    const int height = scale(kOuterHeight);
    const int left = suggested != nullptr ? outer.left : (outer.left + outer.right - width) / 2;
    const int top = suggested != nullptr ? outer.top : (outer.top + outer.bottom - height) / 2;
    ::SetWindowPos(m_window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_window, nullptr, TRUE);
}

void MainWindow::raiseCreated() {
    fire(&MainWindowEvents::onWindowCreated);
}

void MainWindow::showCentred() {
    if (m_window == nullptr || !::IsWindow(m_window)) {
        return;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (::GetMonitorInfoW(::MonitorFromWindow(m_window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        screen = monitor.rcMonitor;
    }
    RECT outer{};
    ::GetWindowRect(m_window, &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    ::SetWindowPos(m_window, nullptr, screen.left + (screen.right - screen.left - width) / 2,
                   screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_window, SW_SHOWNORMAL);
}

bool MainWindow::preTranslate(const MSG& message) {
    if (m_help.preTranslate(message)) {
        return true;
    }
    if (m_window == nullptr || !::IsWindow(m_window) ||
        (message.hwnd != m_window && !::IsChild(m_window, message.hwnd))) {
        return false;
    }
    if (message.message == WM_MOUSEWHEEL) {
        return zoomByWheel(message);
    }
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    const std::optional<Key> key = describedKey(message.wParam);
    if (!key) {
        return false;
    }
    Modifiers held = kNoModifier;
    held |= isHeld(VK_CONTROL) ? kCtrl : kNoModifier;
    held |= isHeld(VK_SHIFT) ? kShift : kNoModifier;
    held |= isHeld(VK_MENU) ? kAlt : kNoModifier;
    const auto focus = static_cast<ControlId>(message.hwnd == m_window ? 0 : ::GetDlgCtrlID(message.hwnd));
    const std::optional<WindowCommand> command = commandForKey(*key, held, focus);
    if (!command) {
        return false;
    }
    carryOut(*command);
    return true;
}

void MainWindow::carryOut(WindowCommand command) {
    switch (command) {
        case WindowCommand::search:
            fire(&MainWindowEvents::onSearchClicked);
            return;
        case WindowCommand::close:
            ::SendMessageW(m_window, WM_CLOSE, 0, 0);
            return;
        case WindowCommand::focusNext:
        case WindowCommand::focusPrevious:
            focusNext(command == WindowCommand::focusPrevious);
            return;
        case WindowCommand::focusKeyword:
            ::SetFocus(m_keyword);
            ::SendMessageW(m_keyword, EM_SETSEL, 0, -1);
            return;
        case WindowCommand::copySelectedIdiom:
            copySelectedIdiom();
            return;
        case WindowCommand::showHelp:
            m_help.show(m_window, m_guiFont, m_dpi);
            return;
        case WindowCommand::chainSelectedIdiom:
            if (::IsWindowEnabled(m_list) && listSelectedIndex() >= 0) {
                fire(&MainWindowEvents::onIdiomDoubleClicked);
            }
            return;
        case WindowCommand::previousEntry:
            fire(&MainWindowEvents::onPreviousEntryRequested);
            return;
        case WindowCommand::nextEntry:
            fire(&MainWindowEvents::onNextEntryRequested);
            return;
        case WindowCommand::randomIdiom:
            fire(&MainWindowEvents::onRandomIdiomRequested);
            return;
        case WindowCommand::zoomIn:
            zoomTo(zoomIn(m_zoom));
            return;
        case WindowCommand::zoomOut:
            zoomTo(zoomOut(m_zoom));
            return;
        case WindowCommand::zoomReset:
            zoomTo(kDefaultZoom);
            return;
    }
}

bool MainWindow::zoomByWheel(const MSG& message) {
    if ((GET_KEYSTATE_WPARAM(message.wParam) & MK_CONTROL) == 0 || m_content == nullptr) {
        return false;
    }
    RECT box{};
    ::GetWindowRect(m_content, &box);
    const POINT pointer{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    if (!::PtInRect(&box, pointer)) {
        return false;
    }
    zoomTo(m_wheel.turned(m_zoom, GET_WHEEL_DELTA_WPARAM(message.wParam)));
    return true;
}

void MainWindow::zoomTo(int percent) {
    if (percent == m_zoom) {
        return;
    }
    setContentZoom(percent);
    if (m_onZoomed) {
        m_onZoomed(m_zoom);
    }
}

void MainWindow::setContentZoom(int percent) {
    percent = std::clamp(percent, kZoomSteps.front(), kZoomSteps.back());
    if (percent == m_zoom) {
        return;
    }
    m_zoom = percent;
    if (m_window == nullptr) {
        return;  // the font is made with the window
    }
    LOGFONTW content{};
    ::GetObjectW(m_contentFont, sizeof content, &content);
    content.lfHeight = -scale(zoomedHeight(kEntriesPixels, m_zoom));
    HFONT old = std::exchange(m_contentFont, ::CreateFontIndirectW(&content));
    ::SendMessageW(m_content, WM_SETFONT, reinterpret_cast<WPARAM>(m_contentFont), TRUE);
    if (old != nullptr) {
        ::DeleteObject(old);
    }
}

void MainWindow::focusNext(bool backwards) {
    const auto focus = static_cast<ControlId>(::GetDlgCtrlID(::GetFocus()));
    const ControlId next = nextInTabOrder(focus, backwards, [this](ControlId id) {
        const HWND target = control(nativeId(id));
        return ::IsWindowEnabled(target) && ::IsWindowVisible(target);
    });
    if (next == ControlId::none) {
        return;
    }
    ::SetFocus(control(nativeId(next)));
    if (next == ControlId::keywordBox) {
        // As a dialog does: the box's text is selected, ready to be typed over.
        ::SendMessageW(m_keyword, EM_SETSEL, 0, -1);
    }
}

void MainWindow::copySelectedIdiom() {
    const std::int32_t selected = listSelectedIndex();
    if (selected < 0 || listItemValue(selected) == 0) {
        return;  // nothing selected, or the no-match entry
    }
    const std::wstring name = wideFromGbk(listItemText(selected));
    const std::size_t bytes = (name.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return;
    }
    if (void* locked = ::GlobalLock(memory)) {
        std::memcpy(locked, name.c_str(), bytes);
        ::GlobalUnlock(memory);
        if (::OpenClipboard(m_window)) {
            ::EmptyClipboard();
            if (::SetClipboardData(CF_UNICODETEXT, memory) != nullptr) {
                memory = nullptr;  // the clipboard owns it now
            }
            ::CloseClipboard();
        }
    }
    if (memory != nullptr) {
        ::GlobalFree(memory);
    }
}

void MainWindow::onActivate(bool active) {
    if (!active) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(m_window, focus)) {
            m_lastFocus = focus;
        }
        return;
    }
    const bool usable = m_lastFocus != nullptr && ::IsWindow(m_lastFocus) && ::IsWindowEnabled(m_lastFocus);
    ::SetFocus(usable ? m_lastFocus : control(nativeId(tabOrder().front())));
}

void MainWindow::fire(void (MainWindowEvents::*handler)()) {
    if (m_eventsLive && m_events != nullptr) {
        (m_events->*handler)();
    }
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<MainWindow*>(creation->lpCreateParams);
        self->m_window = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return self->onMessage(message, wParam, lParam);
}

LRESULT MainWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID == static_cast<UINT>(kIdiomListId)) {
                drawEntry(*item);
                return TRUE;
            }
            if (item->CtlType == ODT_STATIC) {
                drawLabel(*item);
                return TRUE;
            }
            break;
        }
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const HWND from = reinterpret_cast<HWND>(lParam);
            if (from == m_content || from == m_chain) {
                // The read-only boxes: black on white, as the editable one.
                ::SetTextColor(dc, kBlack);
                ::SetBkColor(dc, kWhite);
                return reinterpret_cast<LRESULT>(m_white);
            }
            const ControlDescription* described = describedLabel(from);
            ::SetTextColor(dc, described != nullptr ? nativeColour(described->textColour) : kBlack);
            ::SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(dc, kBlack);
            ::SetBkColor(dc, kWhite);
            return reinterpret_cast<LRESULT>(m_white);
        }
        case WM_ACTIVATE:
            if (HIWORD(wParam) == 0 || LOWORD(wParam) == WA_INACTIVE) {
                onActivate(LOWORD(wParam) != WA_INACTIVE);
            }
            return 0;
        case WM_SETFOCUS:
            onActivate(true);
            return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_SIZE:
                case SC_MINIMIZE:
                case SC_MAXIMIZE:
                    return 0;
                default:
                    break;
            }
            break;
        case WM_GETMINMAXINFO: {
            // The window keeps its size even where the screen is smaller than its frame.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            limits->ptMaxTrackSize.x = std::max<LONG>(limits->ptMaxTrackSize.x, scale(kOuterWidth));
            limits->ptMaxTrackSize.y = std::max<LONG>(limits->ptMaxTrackSize.y, scale(kOuterHeight));
            return 0;
        }
        case WM_DPICHANGED:
            applyDpi(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
            return 0;
        case kPublishEntries:
            m_publishQueued = false;
            publishEntries();
            return 0;
        case WM_PAINT:
            if (m_afterFirstPaint) {
                // The window, then its controls at once; the task comes after the frame is whole.
                const LRESULT painted = ::DefWindowProcW(m_window, message, wParam, lParam);
                ::RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                ::PostMessageW(m_window, kFirstPainted, 0, 0);
                return painted;
            }
            break;
        case kFirstPainted:
            if (std::function<void()> task = std::exchange(m_afterFirstPaint, nullptr)) {
                task();
            }
            return 0;
        case WM_DESTROY:
            m_eventsLive = false;
            if (m_onDestroyed) {
                m_onDestroyed();
            }
            return 0;
        case WM_NCDESTROY: {
            const HWND window = std::exchange(m_window, nullptr);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            m_list = m_content = m_chain = m_keyword = m_search = m_clear = m_tip = nullptr;
            m_labels.clear();
            return ::DefWindowProcW(window, message, wParam, lParam);
        }
        default:
            break;
    }
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

void MainWindow::onCommand(int id, int code) {
    if (id == kKeywordBoxId && code == EN_CHANGE) {
        m_boxes.keywordEdited();
        if (!m_writingKeyword) {
            fire(&MainWindowEvents::onKeywordChanged);
        }
    } else if (id == kSearchButtonId && code == BN_CLICKED) {
        fire(&MainWindowEvents::onSearchClicked);
    } else if (id == kClearButtonId && code == BN_CLICKED) {
        fire(&MainWindowEvents::onClearClicked);
    } else if (id == kIdiomListId && code == LBN_SELCHANGE) {
        if (!::IsWindowEnabled(m_list)) {
            return;
        }
        const auto selected = static_cast<std::int32_t>(::SendMessageW(m_list, LB_GETCURSEL, 0, 0));
        if (selected < 0 || selected == m_knownSelection) {
            return;
        }
        m_knownSelection = selected;
        fire(&MainWindowEvents::onIdiomSelected);
    }
}

void MainWindow::drawEntry(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0 && ::IsWindowEnabled(m_list);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (item.itemID != static_cast<UINT>(-1) && item.itemID < static_cast<UINT>(m_entries.count())) {
        ::FillRect(dc, &area,
                   selected ? ::GetSysColorBrush(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : m_white);
        const std::wstring text = wideFromGbk(m_entries.text(static_cast<std::int32_t>(item.itemID)));
        const HGDIOBJ before = ::SelectObject(dc, m_entryFont);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, !enabled   ? ::GetSysColor(COLOR_GRAYTEXT)
                           : selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT)
                                      : kBlack);
        RECT textArea = area;
        textArea.left += scale(2);
        ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textArea,
                    DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, before);
    }
    if ((item.itemState & ODS_FOCUS) != 0 && (item.itemAction & (ODA_DRAWENTIRE | ODA_FOCUS)) != 0) {
        ::DrawFocusRect(dc, &area);
    }
}

void MainWindow::drawLabel(const DRAWITEMSTRUCT& item) {
    const int length = ::GetWindowTextLengthW(item.hwndItem);
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(item.hwndItem, text.data(), length + 1)));
    RECT area = item.rcItem;
    // The background every label gets, asked of the window (whose colours the skin may change).
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(m_window, WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(item.hDC),
                                                         reinterpret_cast<LPARAM>(item.hwndItem)));
    ::FillRect(item.hDC, &area, brush != nullptr ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ before = ::SelectObject(item.hDC, m_guiFont);
    ::SetBkMode(item.hDC, TRANSPARENT);
    const ControlDescription* described = describedLabel(item.hwndItem);
    ::SetTextColor(item.hDC, described != nullptr ? nativeColour(described->textColour) : kBlack);
    drawWrapped(item.hDC, text, area, scale(kTextLinePitch),
                described != nullptr && described->placement == TextPlacement::wrappedCentred);
    ::SelectObject(item.hDC, before);
}

LRESULT CALLBACK MainWindow::listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
    return self->onListMessage(message, wParam, lParam);
}

bool MainWindow::pointOnEntry(LPARAM point) const {
    const LRESULT hit = ::SendMessageW(m_list, LB_ITEMFROMPOINT, 0, point);
    return HIWORD(hit) == 0 && static_cast<std::int32_t>(LOWORD(hit)) < m_entries.count();
}

bool MainWindow::makeListTip(HINSTANCE instance) {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    m_tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr, instance, nullptr);
    if (m_tip == nullptr) {
        return false;
    }
    for (const UINT_PTR id : {UINT_PTR{1}, UINT_PTR{2}}) {
        // Each starts covering nothing; the text is asked for when the tip is about to show.
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = m_list;
        tool.uId = id;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        if (::SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
            return false;
        }
    }
    return true;
}

void MainWindow::followPointer(LPARAM point) {
    const LRESULT hit = ::SendMessageW(m_list, LB_ITEMFROMPOINT, 0, point);
    const auto entry = static_cast<std::int32_t>(LOWORD(hit));
    const std::int32_t under = HIWORD(hit) == 0 && entry < m_entries.count() ? entry : -1;
    if (under == m_tipEntry) {
        return;
    }
    m_tipEntry = under;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = m_list;
    tool.uId = m_tipTool;
    ::SendMessageW(m_tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    if (under >= 0) {
        m_tipTool = m_tipTool == 1 ? 2 : 1;
        tool.uId = m_tipTool;
        ::SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(under),
                       reinterpret_cast<LPARAM>(&tool.rect));
        ::SendMessageW(m_tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

std::wstring MainWindow::clippedEntryName() const {
    if (m_tipEntry < 0 || m_tipEntry >= m_entries.count()) {
        return {};
    }
    const std::wstring name = wideFromGbk(m_entries.text(m_tipEntry));
    RECT area{};
    ::SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(m_tipEntry), reinterpret_cast<LPARAM>(&area));
    HDC dc = ::GetDC(m_list);
    const HGDIOBJ before = ::SelectObject(dc, m_entryFont);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &extent);
    ::SelectObject(dc, before);
    ::ReleaseDC(m_list, dc);
    // drawEntry writes the name from 2 pixels (scaled) in; what passes the right edge is clipped.
    const bool fits = extent.cx <= area.right - area.left - scale(2);
    return fits ? std::wstring() : name;
}

LRESULT MainWindow::onListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND list = m_list;
    const WNDPROC base = m_listDefault;
    publishEntries();
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && m_tip != nullptr) {
        if (message == WM_MOUSEMOVE) {
            followPointer(lParam);
        }
        MSG relayed{};
        relayed.hwnd = list;
        relayed.message = message;
        relayed.wParam = wParam;
        relayed.lParam = lParam;
        relayed.time = static_cast<DWORD>(::GetMessageTime());
        ::SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    switch (message) {
        case WM_NOTIFY:
            if (auto* asked = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                asked->hdr.hwndFrom == m_tip && asked->hdr.code == TTN_GETDISPINFOW) {
                // The full name of a clipped entry; no text, and so no tip, for one that fits.
                m_tipText = clippedEntryName();
                asked->lpszText = m_tipText.data();
                return 0;
            }
            break;
        case WM_LBUTTONDOWN:
            if (!::IsWindowEnabled(list)) {
                return 0;
            }
            if (!pointOnEntry(lParam)) {
                // Below the last entry: the focus, and no entry chosen.
                ::SetFocus(list);
                return 0;
            }
            break;
        case WM_LBUTTONDBLCLK:
            if (!::IsWindowEnabled(list)) {
                return 0;
            }
            if (pointOnEntry(lParam)) {
                ::CallWindowProcW(base, list, message, wParam, lParam);
            } else {
                ::SetFocus(list);
            }
            fire(&MainWindowEvents::onIdiomDoubleClicked);
            return 0;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
            // Only the left button selects.
            return 0;
        case WM_XBUTTONDOWN:
        case WM_XBUTTONDBLCLK:
            return TRUE;
        case WM_KEYDOWN:
        case WM_CHAR:
            if (!::IsWindowEnabled(list)) {
                return 0;
            }
            break;
        case WM_NCDESTROY:
            ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
            ::SetWindowLongPtrW(list, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return ::CallWindowProcW(base, list, message, wParam, lParam);
}

void MainWindow::publishEntries() const {
    const auto count = static_cast<std::size_t>(m_entries.count());
    if (m_publishing || m_list == nullptr || (!m_resetPending && m_published == count)) {
        return;
    }
    m_publishing = true;
    if (m_resetPending && count > 0) {
        // The old entries go and the new ones come in one step while the control does not redraw:
        // its scroll bar is worked out once, for the new number of entries, instead of going away
        // with the old entries and coming back with the new ones (each a change of the control's
        // frame). A list box that is reset shows its first entry at the top, with nothing selected.
        ::SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
        ::SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
        ::SendMessageW(m_list, LB_SETCOUNT, count, 0);
        ::SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(m_list, nullptr, TRUE);
    } else if (m_resetPending) {
        ::SendMessageW(m_list, LB_RESETCONTENT, 0, 0);
    } else {
        ::SendMessageW(m_list, LB_SETCOUNT, count, 0);
    }
    m_resetPending = false;
    m_published = count;
    m_publishing = false;
}

void MainWindow::schedulePublishing() {
    if (!m_publishQueued) {
        m_publishQueued = ::PostMessageW(m_window, kPublishEntries, 0, 0) != FALSE;
    }
}

void MainWindow::listClear() {
    m_entries.clear();
    m_knownSelection = -1;
    // The control is emptied when it is next told its entries, together with the new ones.
    m_resetPending = true;
    schedulePublishing();
}

std::int32_t MainWindow::listAddItem(std::string_view text, std::int32_t value) {
    const std::int32_t position = m_entries.append(text, value);
    if (position >= 0) {
        schedulePublishing();
    }
    return position;
}

std::int32_t MainWindow::listItemCount() const {
    return m_entries.count();
}

std::string MainWindow::listItemText(std::int32_t position) const {
    return std::string(m_entries.text(position));
}

std::int32_t MainWindow::listItemValue(std::int32_t position) const {
    return m_entries.value(position);
}

std::int32_t MainWindow::listSelectedIndex() const {
    const LRESULT selected = ::SendMessageW(m_list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<std::int32_t>(selected);
}

void MainWindow::setListSelectedIndex(std::int32_t position) {
    publishEntries();
    const std::int32_t last = m_entries.count() - 1;
    position = std::clamp(position, -1, std::max(last, -1));
    ::SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    m_knownSelection = position;
}

void MainWindow::setListEnabled(bool enabled) {
    ::EnableWindow(m_list, enabled ? TRUE : FALSE);
}

std::string MainWindow::boxText(Box box) const {
    return m_boxes.text(box);
}

void MainWindow::setBoxText(Box box, std::string_view text) {
    std::wstring wide = wideFromGbk(text);
    if (box == Box::keyword) {
        // The box holds no more than its described length, a write as little as a paste.
        wide.resize(keptKeywordLength(
            std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size())));
        m_writingKeyword = true;
        ::SetWindowTextW(m_keyword, wide.c_str());
        m_writingKeyword = false;
        m_boxes.keywordEdited();
        ::SendMessageW(m_keyword, EM_SETSEL, 0, 0);
        ::SendMessageW(m_keyword, EM_SCROLLCARET, 0, 0);
        fire(&MainWindowEvents::onKeywordChanged);
        return;
    }
    // The read-only boxes' text-changed has no handler.
    HWND edit = box == Box::content ? m_content : m_chain;
    if (text.empty() && m_boxes.text(box).empty()) {
        // The box is empty already, with nothing to select or scroll: written again, it would only
        // work out and redraw its scroll bar for nothing (the search button empties the content box
        // on each click).
        return;
    }
    m_boxes.store(box, text);
    ::SetWindowTextW(edit, wide.c_str());
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ::SendMessageW(edit, WM_VSCROLL, SB_TOP, 0);
}

std::string MainWindow::keywordFromControl() const {
    const int length = ::GetWindowTextLengthW(m_keyword);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    const int got = ::GetWindowTextW(m_keyword, wide.data(), static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(std::max(got, 0)));
    return gbkFromWide(wide, kKeywordUnheldCharacter);
}

}  // namespace chengyu
