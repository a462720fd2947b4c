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

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>
#include <utility>

#include "ui/win32/win32_text.h"

namespace chengyu {

namespace {

// The help text, five lines; the third and fourth end in one space.
constexpr wchar_t kHelpText[] =
    L"1. 要搜索的关键字可为汉字或拼音首拼；\r\n"
    L"2. 输入关键字时自动搜索到的是以所输入关键字为首的成语；\r\n"
    L"3. 点击搜索按钮搜索到的是文字包含所输入关键字的成语； \r\n"
    L"4. 单击成语列表项，显示成语内容； \r\n"
    L"5. 双击成语列表项，则自动成语接龙";

// The idiom database is built from these openly licensed sources; the notice and the two links
// credit them.
constexpr wchar_t kNoticeText[] = L"成语数据整理自 CC-CEDICT 与 cnchar、chengyu 等开放数据项目";
constexpr wchar_t kLink1Caption[] = L"CC-CEDICT 汉英词典";
constexpr wchar_t kLink1Target[] = L"https://www.mdbg.net/chinese/dictionary?page=cc-cedict";
constexpr wchar_t kLink2Caption[] = L"cnchar 汉字工具库";
constexpr wchar_t kLink2Target[] = L"https://github.com/theajack/cnchar";

constexpr wchar_t kCaption[] = L"成语词典";
constexpr int kProgramIconId = 1;
// Posted to the window when the list is emptied or grows: the control learns its new entries before it
// next paints.
constexpr UINT kPublishEntries = WM_APP + 1;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kNoticeGrey = RGB(128, 128, 128);

// The places of the description, client-area pixels at 96 DPI, in its order.
struct Place {
    int id;
    int left;
    int top;
    int width;
    int height;
};
constexpr std::array<Place, 14> kPlaces = {{
    {kIdiomListId, 0, 32, 176, 416},
    {kContentBoxId, 176, 32, 376, 320},
    {kChainBoxId, 176, 381, 376, 67},
    {kKeywordBoxId, 46, 452, 108, 24},
    {kSearchButtonId, 158, 450, 64, 33},
    {kClearButtonId, 224, 452, 35, 27},
    {kLabel1Id, 10, 11, 152, 16},
    {kLabel2Id, 176, 10, 376, 16},
    {kLabel3Id, 176, 354, 376, 16},
    {kLabel4Id, 6, 453, 40, 24},
    {kLabel5Id, 1, 491, 335, 77},
    {kLabel6Id, 272, 456, 304, 32},
    {kLink1Id, 360, 496, 168, 24},
    {kLink2Id, 360, 528, 168, 24},
}};

const Place& placeOf(int id) {
    return *std::find_if(kPlaces.begin(), kPlaces.end(), [id](const Place& p) { return p.id == id; });
}

struct Label {
    int id;
    const wchar_t* text;
    DWORD style;
};
constexpr DWORD kOneLineCentred = SS_CENTER | SS_CENTERIMAGE;
const std::array<Label, 6> kLabels = {{
    {kLabel1Id, L"成语列表", kOneLineCentred},
    {kLabel2Id, L"成语内容", kOneLineCentred},
    {kLabel3Id, L"成语接龙", kOneLineCentred},
    {kLabel4Id, L"搜索：", SS_LEFT | SS_CENTERIMAGE},
    {kLabel5Id, kHelpText, SS_OWNERDRAW},
    {kLabel6Id, kNoticeText, SS_OWNERDRAW},
}};

// The help text and the notice are drawn with lines 15 pixels apart (at 96 DPI), whatever the
// font's own line spacing: the CJK faces that stand in for the default GUI font where it has no
// Chinese space their lines wider than the labels' heights allow for five lines.
constexpr int kTextLinePitch = 15;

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

// The DPI of `window`, from user32's GetDpiForWindow where the system has it (Windows 10 1607 and
// later), else the screen's.
UINT windowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow != nullptr) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return dpi;
        }
    }
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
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

bool held(int key) {
    return ::GetKeyState(key) < 0;
}

}  // namespace

MainWindow::MainWindow(MainWindowEvents* events) : m_events(events) {}

MainWindow::~MainWindow() {
    m_eventsLive = false;
    m_onDestroyed = nullptr;
    if (m_window != nullptr && ::IsWindow(m_window)) {
        ::DestroyWindow(m_window);
    }
    m_link1.reset();
    m_link2.reset();
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_entryFont), static_cast<HGDIOBJ>(m_guiFont),
                           static_cast<HGDIOBJ>(m_white)}) {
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
    m_window = ::CreateWindowExW(0, kClassName, kCaption, WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 50, 50,
                                 kOuterWidth, kOuterHeight, nullptr, nullptr, instance, this);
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

    const auto child = [&](DWORD extended, const wchar_t* type, const wchar_t* text, DWORD style, int id) {
        const Place& at = placeOf(id);
        return ::CreateWindowExW(extended, type, text, WS_CHILD | WS_VISIBLE | style, scale(at.left),
                                 scale(at.top), scale(at.width), scale(at.height), m_window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    constexpr DWORD kReadOnlyBox = WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
    m_list =
        child(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
              WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NODATA | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
              kIdiomListId);
    m_content = child(WS_EX_CLIENTEDGE, L"EDIT", L"", kReadOnlyBox, kContentBoxId);
    m_chain = child(WS_EX_CLIENTEDGE, L"EDIT", L"", kReadOnlyBox, kChainBoxId);
    m_keyword = child(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, kKeywordBoxId);
    m_search = child(0, L"BUTTON", L"搜索", WS_TABSTOP | BS_DEFPUSHBUTTON | BS_CENTER, kSearchButtonId);
    m_clear = child(0, L"BUTTON", L"清除", WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER, kClearButtonId);
    if (m_list == nullptr || m_content == nullptr || m_chain == nullptr || m_keyword == nullptr ||
        m_search == nullptr || m_clear == nullptr) {
        return false;
    }
    for (const Label& label : kLabels) {
        HWND made = child(0, L"STATIC", label.text, label.style | SS_NOPREFIX, label.id);
        if (made == nullptr) {
            return false;
        }
        m_labels.push_back(made);
    }
    m_link1 = std::make_unique<Hyperlink>(kLink1Caption, kLink1Target);
    m_link2 = std::make_unique<Hyperlink>(kLink2Caption, kLink2Target);
    for (Hyperlink* link : {m_link1.get(), m_link2.get()}) {
        const Place& at = placeOf(link == m_link1.get() ? kLink1Id : kLink2Id);
        if (!link->create(m_window, at.id, instance, scale(at.left), scale(at.top), scale(at.width),
                          scale(at.height))) {
            return false;
        }
    }

    // No length limit on any box (the multi-line boxes show whole entries).
    for (HWND box : {m_keyword, m_content, m_chain}) {
        ::SendMessageW(box, EM_SETLIMITTEXT, 0, 0);
    }
    m_listDefault = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::listProc)));
    ::SetWindowLongPtrW(m_list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    placeControls();
    if (m_dpi != 96) {
        ::SetWindowPos(m_window, nullptr, 0, 0, scale(kOuterWidth), scale(kOuterHeight),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_eventsLive = true;
    return true;
}

void MainWindow::makeFonts() {
    LOGFONTW entries{};
    entries.lfHeight = -scale(14);
    entries.lfWeight = FW_NORMAL;
    // GB2312 lets the font mapper take a Chinese face where "宋体" is missing.
    entries.lfCharSet = GB2312_CHARSET;
    entries.lfOutPrecision = OUT_DEFAULT_PRECIS;
    entries.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    entries.lfQuality = DEFAULT_QUALITY;
    entries.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    wcscpy_s(entries.lfFaceName, L"宋体");

    LOGFONTW gui{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof gui, &gui);
    gui.lfHeight = ::MulDiv(gui.lfHeight, static_cast<int>(m_dpi), systemDpi());
    if (!isChineseCapable(gui.lfCharSet)) {
        // The default GUI font of a Western system has no Chinese: the same font asked for with the
        // GB2312 character set is mapped to one that has.
        gui.lfCharSet = GB2312_CHARSET;
    }

    HFONT oldEntries = std::exchange(m_entryFont, ::CreateFontIndirectW(&entries));
    HFONT oldGui = std::exchange(m_guiFont, ::CreateFontIndirectW(&gui));
    if (m_list != nullptr) {
        ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(m_entryFont), TRUE);
        ::SendMessageW(m_content, WM_SETFONT, reinterpret_cast<WPARAM>(m_entryFont), TRUE);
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
    for (HFONT old : {oldEntries, oldGui}) {
        if (old != nullptr) {
            ::DeleteObject(old);
        }
    }
}

void MainWindow::placeControls() {
    makeFonts();
    for (const Place& at : kPlaces) {
        if (HWND control = ::GetDlgItem(m_window, at.id)) {
            ::SetWindowPos(control, nullptr, scale(at.left), scale(at.top), scale(at.width), scale(at.height),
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
    if (message.message != WM_KEYDOWN || m_window == nullptr || !::IsWindow(m_window) ||
        (message.hwnd != m_window && !::IsChild(m_window, message.hwnd))) {
        return false;
    }
    const bool control = held(VK_CONTROL);
    const bool shift = held(VK_SHIFT);
    const bool alt = held(VK_MENU);
    switch (message.wParam) {
        case VK_RETURN:
            if (control || shift || alt) {
                return false;
            }
            fire(&MainWindowEvents::onSearchClicked);
            return true;
        case VK_ESCAPE:
            if (control || shift || alt) {
                return false;
            }
            ::SendMessageW(m_window, WM_CLOSE, 0, 0);
            return true;
        case VK_TAB:
            if (control || alt) {
                return false;
            }
            focusNext(shift);
            return true;
        default:
            return false;
    }
}

void MainWindow::focusNext(bool backwards) {
    const std::array<HWND, 6> order = {m_content, m_clear, m_list, m_search, m_keyword, m_chain};
    const int count = static_cast<int>(order.size());
    const HWND focus = ::GetFocus();
    const auto found = std::find(order.begin(), order.end(), focus);
    int at = found == order.end() ? (backwards ? 0 : -1) : static_cast<int>(found - order.begin());
    for (int step = 0; step < count; ++step) {
        at = (at + (backwards ? count - 1 : 1)) % count;
        HWND next = order[static_cast<std::size_t>(at)];
        if (::IsWindowEnabled(next) && ::IsWindowVisible(next)) {
            ::SetFocus(next);
            if (next == m_keyword) {
                // As a dialog does: the box's text is selected, ready to be typed over.
                ::SendMessageW(m_keyword, EM_SETSEL, 0, -1);
            }
            return;
        }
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
    ::SetFocus(usable ? m_lastFocus : m_content);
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
            ::SetTextColor(dc, from == control(kLabel6Id) ? kNoticeGrey : kBlack);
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
        case WM_DESTROY:
            m_eventsLive = false;
            if (m_onDestroyed) {
                m_onDestroyed();
            }
            return 0;
        case WM_NCDESTROY: {
            const HWND window = std::exchange(m_window, nullptr);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            m_list = m_content = m_chain = m_keyword = m_search = m_clear = nullptr;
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
        m_keywordTextValid = false;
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
    if (item.itemID != static_cast<UINT>(-1) && item.itemID < m_entries.size()) {
        ::FillRect(dc, &area,
                   selected ? ::GetSysColorBrush(enabled ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : m_white);
        const std::wstring text = wideFromGbk(m_entries[item.itemID].text);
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
    const bool notice = item.CtlID == static_cast<UINT>(kLabel6Id);
    ::SetTextColor(item.hDC, notice ? kNoticeGrey : kBlack);
    drawWrapped(item.hDC, text, area, scale(kTextLinePitch), notice);
    ::SelectObject(item.hDC, before);
}

LRESULT CALLBACK MainWindow::listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(list, GWLP_USERDATA));
    return self->onListMessage(message, wParam, lParam);
}

bool MainWindow::pointOnEntry(LPARAM point) const {
    const LRESULT hit = ::SendMessageW(m_list, LB_ITEMFROMPOINT, 0, point);
    return HIWORD(hit) == 0 && static_cast<std::size_t>(LOWORD(hit)) < m_entries.size();
}

LRESULT MainWindow::onListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND list = m_list;
    const WNDPROC base = m_listDefault;
    publishEntries();
    switch (message) {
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
    if (m_publishing || m_list == nullptr || (!m_resetPending && m_published == m_entries.size())) {
        return;
    }
    m_publishing = true;
    const std::size_t count = m_entries.size();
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
    if (m_entries.size() >= static_cast<std::size_t>(INT_MAX)) {
        return -1;
    }
    schedulePublishing();
    m_entries.push_back({std::string(text), value});
    return static_cast<std::int32_t>(m_entries.size() - 1);
}

std::int32_t MainWindow::listItemCount() const {
    return static_cast<std::int32_t>(m_entries.size());
}

std::string MainWindow::listItemText(std::int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_entries.size()) {
        return {};
    }
    return m_entries[static_cast<std::size_t>(position)].text;
}

std::int32_t MainWindow::listItemValue(std::int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= m_entries.size()) {
        return -1;
    }
    return m_entries[static_cast<std::size_t>(position)].value;
}

std::int32_t MainWindow::listSelectedIndex() const {
    const LRESULT selected = ::SendMessageW(m_list, LB_GETCURSEL, 0, 0);
    return selected == LB_ERR ? -1 : static_cast<std::int32_t>(selected);
}

void MainWindow::setListSelectedIndex(std::int32_t position) {
    publishEntries();
    const auto last = static_cast<std::int32_t>(m_entries.size()) - 1;
    position = std::clamp(position, -1, std::max(last, -1));
    ::SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(position), 0);
    m_knownSelection = position;
}

void MainWindow::setListEnabled(bool enabled) {
    ::EnableWindow(m_list, enabled ? TRUE : FALSE);
}

std::string MainWindow::boxText(Box box) const {
    switch (box) {
        case Box::keyword:
            if (!m_keywordTextValid) {
                const int length = ::GetWindowTextLengthW(m_keyword);
                std::wstring wide(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
                const int got = ::GetWindowTextW(m_keyword, wide.data(), static_cast<int>(wide.size()));
                wide.resize(static_cast<std::size_t>(std::max(got, 0)));
                m_keywordText = gbkFromWide(wide);
                m_keywordTextValid = true;
            }
            return m_keywordText;
        case Box::content:
            return m_contentText;
        case Box::chain:
            break;
    }
    return m_chainText;
}

void MainWindow::setBoxText(Box box, std::string_view text) {
    const std::wstring wide = wideFromGbk(text);
    if (box == Box::keyword) {
        m_writingKeyword = true;
        ::SetWindowTextW(m_keyword, wide.c_str());
        m_writingKeyword = false;
        m_keywordTextValid = false;
        ::SendMessageW(m_keyword, EM_SETSEL, 0, 0);
        ::SendMessageW(m_keyword, EM_SCROLLCARET, 0, 0);
        fire(&MainWindowEvents::onKeywordChanged);
        return;
    }
    // The read-only boxes' text-changed has no handler.
    HWND edit = box == Box::content ? m_content : m_chain;
    std::string& held = box == Box::content ? m_contentText : m_chainText;
    if (text.empty() && held.empty()) {
        // The box is empty already, with nothing to select or scroll: written again, it would only
        // work out and redraw its scroll bar for nothing (the search button empties the content box
        // on each click).
        return;
    }
    held.assign(text);
    ::SetWindowTextW(edit, wide.c_str());
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    ::SendMessageW(edit, WM_VSCROLL, SB_TOP, 0);
}

}  // namespace chengyu
