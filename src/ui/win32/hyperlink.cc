// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "ui/win32/hyperlink.h"

// windows.h first (hyperlink.h): the shell headers need its types.
#include <shellapi.h>
#include <shlwapi.h>

#include <array>
#include <cwctype>

#include "ui/win32/window_class.h"

namespace chengyu {

namespace {

// The window class shared by every Hyperlink; it is registered with a hand cursor.
constexpr wchar_t kClassName[] = L"ChengyuHyperlink";

bool startsWith(const std::wstring& text, const wchar_t* prefix) {
    std::size_t i = 0;
    for (; prefix[i] != L'\0'; ++i) {
        if (i >= text.size() || std::towlower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The second way: the program that opens ".htm" files, started directly with the address as its one
// argument. The registry's command line is not run: only its program is taken from it.
bool openWithHtmlProgram(const std::wstring& url) {
    // The size is counted in characters. ASSOCF_NOTRUNCATE makes a path too long for the buffer
    // fail rather than come back cut short.
    std::array<wchar_t, 32768> program{};
    DWORD size = static_cast<DWORD>(program.size());
    if (FAILED(::AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".htm", L"open", program.data(),
                                   &size))) {
        return false;
    }
    const std::wstring path(program.data());
    // A quote inside the path would break the quoting of the command line built next. A relative
    // path could resolve against the current directory.
    if (path.empty() || ::PathIsRelativeW(path.c_str()) || path.find(L'"') != std::wstring::npos) {
        return false;
    }
    // The line reads "program" "url". The program is repeated as the first argument, and the url
    // contains no quote or space because only addresses that pass isWebAddress reach this point.
    std::wstring line = L"\"" + path + L"\" \"" + url + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION child{};
    // Because the application name is given, CreateProcessW does not search for the program. No
    // handles are inherited.
    if (!::CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &child)) {
        return false;
    }
    ::CloseHandle(child.hThread);
    ::CloseHandle(child.hProcess);
    return true;
}

}  // namespace

// Clicks open addresses with openInBrowser until setOpener replaces it.
Hyperlink::Hyperlink(std::wstring caption, std::wstring target)
    : m_caption(std::move(caption)), m_target(std::move(target)), m_opener(&Hyperlink::openInBrowser) {}

// The window may outlive this object, because its parent destroys it. Restoring DefWindowProcW and
// clearing the pointer keeps later messages from reaching a freed Hyperlink.
Hyperlink::~Hyperlink() {
    if (m_handle != nullptr && ::IsWindow(m_handle)) {
        ::SetWindowLongPtrW(m_handle, GWLP_USERDATA, 0);
        ::SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&::DefWindowProcW));
    }
}

// Messages sent during CreateWindowExW go to the class procedure. Only after the swap does
// windowProc route messages to onMessage.
bool Hyperlink::create(HWND parent, int id, HINSTANCE instance, int x, int y, int width, int height) {
    if (!registerPlainClass(instance, kClassName, IDC_HAND)) {
        return false;
    }
    m_handle =
        ::CreateWindowExW(0, kClassName, m_caption.c_str(), WS_CHILD | WS_VISIBLE, x, y, width, height,
                          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (m_handle == nullptr) {
        return false;
    }
    ::SetWindowLongPtrW(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Hyperlink::windowProc));
    return true;
}

// Hovering takes precedence over visited, and visited over the plain link colour.
COLORREF Hyperlink::captionColour() const {
    return m_hovered ? kHoverColour : m_visited ? kVisitedColour : kLinkColour;
}

bool Hyperlink::isWebAddress(const std::wstring& url) {
    if (!startsWith(url, L"http://") && !startsWith(url, L"https://")) {
        return false;
    }
    const std::size_t host = url.find(L"//") + 2;
    if (host >= url.size() || url[host] == L'/') {
        return false;
    }
    for (const wchar_t c : url) {
        // Rejects every control character and space (at most L' '), the quote, and DEL anywhere in
        // the address.
        if (c <= L' ' || c == L'"' || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// ShellExecuteW reports success with a value above 32. Anything else falls back to starting the
// ".htm" program.
bool Hyperlink::openInBrowser(const std::wstring& url) {
    if (!isWebAddress(url)) {
        return false;
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32 || openWithHtmlProgram(url);
}

LRESULT CALLBACK Hyperlink::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* link = reinterpret_cast<Hyperlink*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // A window left without an object (after the destructor ran) gets default handling only.
    if (link == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    return link->onMessage(message, wParam, lParam);
}

LRESULT Hyperlink::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            m_font = reinterpret_cast<HFONT>(wParam);
            // The low word of lParam asks for a redraw with the new font.
            if (LOWORD(lParam) != 0) {
                ::InvalidateRect(m_handle, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(m_font);
        case WM_PAINT:
            paint();
            return 0;
        // TrackMouseEvent fires once, so WM_MOUSELEAVE is requested again each time the pointer
        // enters.
        case WM_MOUSEMOVE:
            if (!m_hovered) {
                m_hovered = true;
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_handle, 0};
                ::TrackMouseEvent(&track);
                ::InvalidateRect(m_handle, nullptr, TRUE);
            }
            return 0;
        case WM_MOUSELEAVE:
            m_hovered = false;
            ::InvalidateRect(m_handle, nullptr, TRUE);
            return 0;
        // m_visited takes the outcome of this press, so a failed press clears it. The opener is
        // not called for a target that isn't a web address, nor when no opener is set.
        case WM_LBUTTONDOWN:
            m_visited = isWebAddress(m_target) && m_opener && m_opener(m_target);
            ::InvalidateRect(m_handle, nullptr, TRUE);
            return 0;
        case WM_MOUSEACTIVATE:
            // A press on the link activates the window but gives the link no focus.
            return MA_ACTIVATE;
        default:
            return ::DefWindowProcW(m_handle, message, wParam, lParam);
    }
}

void Hyperlink::paint() {
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_handle, &paint);
    RECT area{};
    ::GetClientRect(m_handle, &area);
    // The window's background, as its labels get it (the skin may give the window another colour).
    auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(::GetParent(m_handle), WM_CTLCOLORSTATIC,
                                                         reinterpret_cast<WPARAM>(dc),
                                                         reinterpret_cast<LPARAM>(m_handle)));
    ::FillRect(dc, &area, brush != nullptr ? brush : ::GetSysColorBrush(COLOR_BTNFACE));
    // The previous font is put back only when one was selected here.
    const HGDIOBJ before = m_font != nullptr ? ::SelectObject(dc, m_font) : nullptr;
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, captionColour());
    ::DrawTextW(dc, m_caption.c_str(), static_cast<int>(m_caption.size()), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (before != nullptr) {
        ::SelectObject(dc, before);
    }
    ::EndPaint(m_handle, &paint);
}

}  // namespace chengyu
