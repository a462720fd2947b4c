// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// SkinEngine.dll on real windows: what it refuses, the skin's colours and fonts on the thread's
// windows (those made later too), the colours a window chose itself left alone, and unloading it
// with nothing of it left behind, whether its windows are gone or not. Each test loads the library
// afresh and frees it at its end.

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "appearance/control_styling_win32.h"
#include "appearance/skin_loader_win32.h"
#include "skin/skin_engine.h"
#include "skin/skin_format.h"
#include "support/skin_test_support_win32.h"
#include "support/window_test_support_win32.h"

namespace chengyu {
namespace {

using namespace skintest;

std::vector<std::uint8_t> shippedSkin() {
    return readBytes(fullPath(CHENGYU_SKIN_DATA_FILE));
}

COLORREF brushColour(LRESULT brush) {
    LOGBRUSH description{};
    ::GetObjectW(reinterpret_cast<HBRUSH>(brush), sizeof(description), &description);
    return description.lbColor;
}

LOGFONTW fontOf(HWND control) {
    LOGFONTW description{};
    auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
    ::GetObjectW(font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT),
                 sizeof(description), &description);
    return description;
}

struct ColourAnswer {
    COLORREF text = 0;
    COLORREF background = 0;
    LRESULT brush = 0;
};

// What `window` answers when `control` asks for its colours with `message`.
ColourAnswer askColours(HWND window, UINT message, HWND control) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    ColourAnswer answer;
    answer.brush =
        ::SendMessageW(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    answer.text = ::GetTextColor(dc);
    answer.background = ::GetBkColor(dc);
    ::DeleteDC(dc);
    return answer;
}

class SkinEngineDll : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = ::LoadLibraryExW(fullPath(CHENGYU_SKIN_ENGINE_FILE).c_str(), nullptr, 0);
        ASSERT_NE(m_module, nullptr) << ::GetLastError();
        m_attach = reinterpret_cast<SkinAttachResourceFunction*>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "SkinAttachResource")));
        ASSERT_NE(m_attach, nullptr);
    }
    void TearDown() override {
        for (HWND window : m_windows) {
            ::DestroyWindow(window);
        }
        unload();
    }
    void unload() {
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
            m_module = nullptr;
        }
    }
    int attach(const std::vector<std::uint8_t>& data) {
        return m_attach(data.data(), static_cast<std::uint32_t>(data.size()), "", 0, 0, 0);
    }
    HWND window() {
        m_windows.push_back(makeTestWindow());
        return m_windows.back();
    }

    HMODULE m_module = nullptr;
    SkinAttachResourceFunction* m_attach = nullptr;
    std::vector<HWND> m_windows;
};

TEST_F(SkinEngineDll, RefusesWhatItCannotApplyAndChangesNothing) {
    HWND top = window();
    const LONG_PTR procedure = ::GetWindowLongPtrW(top, GWLP_WNDPROC);
    const std::vector<std::uint8_t> good = shippedSkin();
    std::vector<std::uint8_t> damaged = good;
    damaged.back() ^= 1;
    struct Case {
        const char* what;
        const void* data;
        std::uint32_t length;
        const char* name;
        int flags;
        int reserved;
        int expected;
    };
    const Case cases[] = {
        {"null data", nullptr, 10, "", 0, 0, skin::kSkinInvalidData},
        {"truncated", good.data(), 19, "", 0, 0, skin::kSkinInvalidData},
        {"wrong checksum", damaged.data(), static_cast<std::uint32_t>(damaged.size()), "", 0, 0,
         skin::kSkinInvalidData},
        {"named skin", good.data(), static_cast<std::uint32_t>(good.size()), "blue", 0, 0,
         skin::kSkinUnsupported},
        {"null name", good.data(), static_cast<std::uint32_t>(good.size()), nullptr, 0, 0,
         skin::kSkinUnsupported},
        {"flags", good.data(), static_cast<std::uint32_t>(good.size()), "", 1, 0, skin::kSkinUnsupported},
        {"reserved", good.data(), static_cast<std::uint32_t>(good.size()), "", 0, 7, skin::kSkinUnsupported},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_attach(c.data, c.length, c.name, c.flags, c.reserved, 0), c.expected) << c.what;
    }
    // A thread that never used windows has nothing to skin.
    int fromOtherThread = -1;
    std::thread other([&] { fromOtherThread = attach(good); });
    other.join();
    EXPECT_EQ(fromOtherThread, skin::kSkinNoApplication);
    EXPECT_EQ(::GetWindowLongPtrW(top, GWLP_WNDPROC), procedure);
}

TEST_F(SkinEngineDll, SkinsTheThreadsWindowsListsAndLabels) {
    HWND top = window();
    HWND list = makeControl(top, WC_LISTBOXW, WS_BORDER, {200, 10, 380, 200});
    HWND label = makeControl(top, WC_STATICW, 0, {10, 220, 180, 240}, 0, L"\x5173\x952e\x5b57");  // 关键字
    HWND link = makeControl(top, WC_STATICW, SS_NOTIFY, {10, 250, 180, 270}, kOwnColourId, L"link");
    HWND edit = makeControl(top, WC_EDITW, ES_AUTOHSCROLL, {10, 180, 180, 200}, 0, L"", WS_EX_CLIENTEDGE);

    // A skin with a list colour of its own, besides the shipped one's scopes.
    skin::Skin wanted = *skin::parseSkin(shippedSkin());
    wanted.scope(skin::Scope::list).colours[skin::Item::base] = skin::Colour{250, 240, 230};
    wanted.scope(skin::Scope::list).colours[skin::Item::text] = skin::Colour{10, 20, 30};
    ASSERT_EQ(attach(skin::encodeSkin(wanted)), skin::kSkinAttached);

    // The window's background: application.window #EEF3F8.
    EXPECT_EQ(rgbText(pixelOf(top, 5, 5)), rgbText(RGB(0xEE, 0xF3, 0xF8)));

    const ColourAnswer listColours = askColours(top, WM_CTLCOLORLISTBOX, list);
    EXPECT_EQ(rgbText(brushColour(listColours.brush)), rgbText(RGB(250, 240, 230)));
    EXPECT_EQ(rgbText(listColours.background), rgbText(RGB(250, 240, 230)));
    EXPECT_EQ(rgbText(listColours.text), rgbText(RGB(10, 20, 30)));

    // Labels: label.window-text #003C73 on the window's colour.
    const ColourAnswer labelColours = askColours(top, WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(rgbText(labelColours.text), rgbText(RGB(0x00, 0x3C, 0x73)));
    EXPECT_EQ(rgbText(brushColour(labelColours.brush)), rgbText(RGB(0xEE, 0xF3, 0xF8)));

    // Edit boxes: application.base and .text.
    const ColourAnswer editColours = askColours(top, WM_CTLCOLOREDIT, edit);
    EXPECT_EQ(rgbText(brushColour(editColours.brush)), rgbText(RGB(0xFF, 0xFF, 0xFF)));
    EXPECT_EQ(rgbText(editColours.text), rgbText(RGB(0, 0, 0)));

    // What the window chose itself stays.
    const ColourAnswer linkColours = askColours(top, WM_CTLCOLORSTATIC, link);
    EXPECT_EQ(rgbText(linkColours.text), rgbText(kOwnColour));
    EXPECT_EQ(linkColours.brush, reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)));

    // Fonts: list 14 px, labels 12 px, normal weight, one of the skin's families.
    const LOGFONTW listFont = fontOf(list);
    EXPECT_EQ(listFont.lfHeight, -14);
    EXPECT_EQ(listFont.lfWeight, 400);
    const std::wstring face = listFont.lfFaceName;
    EXPECT_TRUE(face == L"SimSun" || face == L"\x5b8b\x4f53" || face == L"Noto Sans CJK SC" ||
                face == L"Noto Serif CJK SC")
        << face.size();
    EXPECT_EQ(fontOf(label).lfHeight, -12);
    EXPECT_NE(fontOf(edit).lfHeight, -12);  // edit boxes keep their font

    // A top-level window made after the call is skinned too.
    HWND later = window();
    EXPECT_EQ(rgbText(pixelOf(later, 5, 5)), rgbText(RGB(0xEE, 0xF3, 0xF8)));
}

// Once its windows are gone the library is freed, and nothing calls into it afterwards.
TEST_F(SkinEngineDll, UnloadsOnceItsWindowsAreGone) {
    HWND top = window();
    ASSERT_EQ(attach(shippedSkin()), skin::kSkinAttached);
    ::DestroyWindow(top);
    m_windows.clear();
    pumpMessages();
    unload();
    EXPECT_EQ(::GetModuleHandleW(fullPath(CHENGYU_SKIN_ENGINE_FILE).c_str()), nullptr);

    // The creation hook is gone: new windows are made and painted in the system's colours.
    HWND after = window();
    HWND label = makeControl(after, WC_STATICW, 0, {10, 10, 100, 30}, 0, L"x");
    pumpMessages();
    EXPECT_FALSE(procedureReplaced(after));
    const ColourAnswer answer = askColours(after, WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(rgbText(answer.text), rgbText(::GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(rgbText(pixelOf(after, 5, 5)), rgbText(::GetSysColor(COLOR_BTNFACE)));
}

// Freed while a skinned window still exists, it takes its subclass with it.
TEST_F(SkinEngineDll, UnloadingWithWindowsLeftRestoresThem) {
    HWND top = window();
    HWND label = makeControl(top, WC_STATICW, 0, {10, 10, 100, 30}, 0, L"x");
    const LONG_PTR procedure = ::GetWindowLongPtrW(top, GWLP_WNDPROC);
    ASSERT_EQ(attach(shippedSkin()), skin::kSkinAttached);
    EXPECT_NE(::GetWindowLongPtrW(top, GWLP_WNDPROC), procedure);
    unload();
    EXPECT_EQ(::GetWindowLongPtrW(top, GWLP_WNDPROC), procedure);
    const ColourAnswer answer = askColours(top, WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(rgbText(answer.text), rgbText(::GetSysColor(COLOR_WINDOWTEXT)));
    EXPECT_EQ(rgbText(pixelOf(top, 5, 5)), rgbText(::GetSysColor(COLOR_BTNFACE)));
}

// Points this process's temporary folder (TMP and TEMP) at a folder of its own while it lives: the
// engine the test installs there is shared with no other program, so that no other program holds it
// when the test checks that it was let go (the tests run side by side).
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder() {
        for (const wchar_t* name : {L"TMP", L"TEMP"}) {
            std::wstring value(32768, L'\0');
            const DWORD length =
                ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
            value.resize(length);
            m_before.emplace_back(name, length > 0 ? std::optional<std::wstring>(value) : std::nullopt);
            ::SetEnvironmentVariableW(name, (m_folder.path().wstring() + L"\\").c_str());
        }
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;
    ~OwnTemporaryFolder() {
        for (const auto& [name, value] : m_before) {
            ::SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
        }
    }

private:
    ScratchFolder m_folder;
    std::vector<std::pair<const wchar_t*, std::optional<std::wstring>>> m_before;
};

// The program's sequence on this system: the engine written into the user's private folder in the
// temporary folder and loaded from there, the skin attached, the styling switched on; at exit the
// window goes first, then the engine is unloaded and its file let go.
TEST(WindowsAppearance, EngineFromTheTemporaryFolderThenSkinThenStyling) {
    const OwnTemporaryFolder temporary;
    HWND top = makeTestWindow();
    HWND button = makeControl(top, WC_BUTTONW, BS_PUSHBUTTON, {10, 10, 110, 40}, 0, L"OK");
    const std::vector<std::uint8_t> image = readBytes(fullPath(CHENGYU_SKIN_ENGINE_FILE));
    const PlaceEnvironment environment = platform::placeEnvironment();

    const std::unique_ptr<EngineLoader> loader = platform::engineLoader(image, "SkinAttachResource");
    const EngineInstall install = installSkinEngine(skinPlaces(environment), *loader);
    ASSERT_TRUE(install.loaded) << describeInstallFailure(install, "SkinAttachResource");
    const std::string expected =
        joinPath(joinPath(environment.temporaryFolder, "chengyu-" + environment.user), "SkinEngine.dll");
    EXPECT_EQ(loader->file(), expected);
    EXPECT_EQ(readBytes(widePath(loader->file())), image);

    prepareControlStyling();
    const std::vector<std::uint8_t> data = shippedSkin();
    static const char emptyText[] = "";
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(loader->function());
    EXPECT_EQ(attach(data.data(), static_cast<std::uint32_t>(data.size()), emptyText, 0, 0, 0),
              skin::kSkinAttached);
    EXPECT_TRUE(setControlStyling(1));
    EXPECT_EQ(rgbText(pixelOf(top, 150, 150)), rgbText(RGB(0xEE, 0xF3, 0xF8)));
    EXPECT_EQ(rgbText(pixelOf(button, 50, 0)), rgbText(RGB(0, 60, 115)));
    // The corners outside the button's rounded frame show the skin's window colour.
    EXPECT_EQ(rgbText(pixelOf(button, 0, 0)), rgbText(RGB(0xEE, 0xF3, 0xF8)));

    ::DestroyWindow(top);
    pumpMessages();
    EXPECT_FALSE(isStyled(button));
    void* module = loader->module();
    platform::unloadEngine(module);
    EXPECT_EQ(::GetModuleHandleW(widePath(loader->file()).c_str()), nullptr);
    // No longer held: another program may now open it for writing.
    const HANDLE writer =
        ::CreateFileW(widePath(loader->file()).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE) << ::GetLastError();
    ::CloseHandle(writer);
    setControlStyling(0);
}

}  // namespace
}  // namespace chengyu
