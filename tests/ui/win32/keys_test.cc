// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window's own keys beyond the basic ones, as key and wheel messages through the program's
// message pump, with the dictionary's features over the fixture database: Ctrl+J chains the selected
// entry, Alt+Left and Alt+Right go through the entries shown, Ctrl+R shows a random idiom, and
// Ctrl+=, Ctrl++, Ctrl+-, Ctrl+0 and Ctrl+wheel zoom the content box's text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/features.h"
#include "store/idiom_table.h"
#include "support/fixture.h"
#include "support/gbk_literal.h"
#include "view/zoom.h"
#include "window_support.h"

namespace chengyu {
namespace {

using testdata::gbk;

// A key pressed with `modifier` held (0 for none), as the keyboard delivers it: with Alt the system
// sends the key as a system key.
void pressWith(MainWindow& window, HWND control, WPARAM key, int modifier) {
    if (modifier != 0) {
        test::holdKey(modifier, true);
    }
    const bool alt = modifier == VK_MENU;
    const LPARAM context = alt ? 0x20000000 : 0;
    ::PostMessageW(control, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, context | 0x00000001);
    ::PostMessageW(control, alt ? WM_SYSKEYUP : WM_KEYUP, key, context | static_cast<LPARAM>(0xC0000001));
    test::pump(window);
    if (modifier != 0) {
        test::holdKey(modifier, false);
    }
}

// The wheel turned by `delta` with the pointer at the centre of `over`, the message going to the
// control with the focus, as the system sends it.
void turnWheel(MainWindow& window, HWND over, int delta, WPARAM keys) {
    RECT box{};
    ::GetWindowRect(over, &box);
    const HWND focus = ::GetFocus() != nullptr ? ::GetFocus() : window.handle();
    ::PostMessageW(focus, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(static_cast<short>(delta))),
                   MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2));
    test::pump(window);
}

// The window with the features over the fixture database.
struct KeyWindow {
    IdiomTable table;
    test::ShownWindow ui;
    std::unique_ptr<DictionaryFeatures> features;
    std::vector<int> zooms;  // what the window told of each zoom

    KeyWindow() {
        test::loadFixture(table);
        features = std::make_unique<DictionaryFeatures>(ui.window, table);
        ui.window.setEvents(features.get());
        ui.window.setOnContentZoomed([this](int percent) { zooms.push_back(percent); });
    }
    ~KeyWindow() { ui.window.setEvents(&ui.events); }
    HWND control(int id) const { return ui.control(id); }
    void type(const wchar_t* text) {
        ::SetWindowTextW(control(kKeywordBoxId), text);  // the box's EN_CHANGE, as for a paste
        test::pump(ui.window);
    }
    LPARAM entryCentre(int position) const {
        RECT entry{};
        ::SendMessageW(control(kIdiomListId), LB_GETITEMRECT, static_cast<WPARAM>(position),
                       reinterpret_cast<LPARAM>(&entry));
        return MAKELPARAM((entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2);
    }
    void clickEntry(int position) {
        const LPARAM at = entryCentre(position);
        ::PostMessageW(control(kIdiomListId), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(control(kIdiomListId), WM_LBUTTONUP, 0, at);
        test::pump(ui.window);
    }
    void doubleClickEntry(int position) {
        clickEntry(position);
        const LPARAM at = entryCentre(position);
        ::PostMessageW(control(kIdiomListId), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::PostMessageW(control(kIdiomListId), WM_LBUTTONUP, 0, at);
        test::pump(ui.window);
    }
    // What the user sees: the list's entries and selection, and the three boxes.
    std::vector<std::string> state() const {
        std::vector<std::string> seen;
        for (std::int32_t p = 0; p < ui.window.listItemCount(); ++p) {
            seen.push_back(ui.window.listItemText(p));
        }
        seen.push_back("selected " + std::to_string(ui.window.listSelectedIndex()));
        for (const Box box : {Box::keyword, Box::content, Box::chain}) {
            seen.push_back(ui.window.boxText(box));
        }
        return seen;
    }
    // The content box's character height, in pixels at 100%.
    int contentHeight() const {
        LOGFONTW font{};
        const auto handle = reinterpret_cast<HFONT>(::SendMessageW(control(kContentBoxId), WM_GETFONT, 0, 0));
        ::GetObjectW(handle, sizeof font, &font);
        return ::MulDiv(-font.lfHeight, 96, static_cast<int>(ui.window.dpi()));
    }
};

// Ctrl+J on the selected entry leaves the window as a double-click on it does; without a selection,
// or outside the list, it does nothing.
TEST(WindowKeys, CtrlJChainsAsADoubleClick) {
    std::vector<std::string> byMouse;
    {
        KeyWindow mouse;
        mouse.type(L"yx");
        mouse.doubleClickEntry(0);
        byMouse = mouse.state();
    }
    KeyWindow ui;
    ui.type(L"yx");
    const HWND list = ui.control(kIdiomListId);
    const std::vector<std::string> before = ui.state();
    ::SetFocus(list);
    pressWith(ui.ui.window, list, 'J', VK_CONTROL);  // nothing selected yet
    EXPECT_EQ(ui.state(), before);

    ui.clickEntry(0);
    pressWith(ui.ui.window, list, 'J', VK_CONTROL);
    EXPECT_EQ(ui.state(), byMouse);
    EXPECT_EQ(ui.ui.window.boxText(Box::chain), gbk("一心一意"));
    EXPECT_EQ(ui.ui.window.listItemText(0), gbk("意气风发"));

    ASSERT_EQ(::GetFocus(), list);
    pressWith(ui.ui.window, list, 'J', VK_CONTROL);
    EXPECT_EQ(ui.ui.window.boxText(Box::chain), gbk("一心一意--→ 意气风发"));

    // In the keyword box Ctrl+J chains nothing and types nothing.
    const std::vector<std::string> chained = ui.state();
    ::SetFocus(ui.control(kKeywordBoxId));
    pressWith(ui.ui.window, ui.control(kKeywordBoxId), 'J', VK_CONTROL);
    EXPECT_EQ(ui.state(), chained);
}

// Alt+Left and Alt+Right show the entries shown before and after in the content box; the list, its
// selection, the keyword and the chain stay; at either end nothing happens.
TEST(WindowKeys, AltLeftAndRightGoThroughTheEntriesShown) {
    KeyWindow ui;
    ui.type(L"yx");
    std::vector<std::string> shown;
    for (const int position : {0, 1, 3}) {
        ui.clickEntry(position);
        shown.push_back(ui.ui.window.boxText(Box::content));
    }
    ui.ui.window.setBoxText(Box::chain, gbk("一心一意"));
    const auto others = [&ui] {
        std::vector<std::string> seen = ui.state();
        seen.erase(seen.end() - 2);  // all but the content box
        return seen;
    };
    const std::vector<std::string> kept = others();

    MainWindow& window = ui.ui.window;
    const HWND list = ui.control(kIdiomListId);
    const HWND keyword = ui.control(kKeywordBoxId);
    const HWND content = ui.control(kContentBoxId);
    ::SetFocus(list);
    pressWith(window, list, VK_LEFT, VK_MENU);
    EXPECT_EQ(window.boxText(Box::content), shown[1]);
    ::SetFocus(keyword);
    pressWith(window, keyword, VK_LEFT, VK_MENU);
    EXPECT_EQ(window.boxText(Box::content), shown[0]);
    pressWith(window, keyword, VK_LEFT, VK_MENU);  // the first: nothing happens
    EXPECT_EQ(window.boxText(Box::content), shown[0]);
    EXPECT_EQ(others(), kept);

    ::SetFocus(content);
    pressWith(window, content, VK_RIGHT, VK_MENU);
    pressWith(window, content, VK_RIGHT, VK_MENU);
    EXPECT_EQ(window.boxText(Box::content), shown[2]);
    pressWith(window, content, VK_RIGHT, VK_MENU);  // the last: nothing happens
    EXPECT_EQ(window.boxText(Box::content), shown[2]);
    EXPECT_EQ(others(), kept);
}

// Ctrl+R lists one idiom, selected, and shows its entry; the keyword and the chain stay.
TEST(WindowKeys, CtrlRShowsARandomIdiom) {
    KeyWindow ui;
    MainWindow& window = ui.ui.window;
    ui.type(L"yx");
    window.setBoxText(Box::chain, gbk("一心一意"));
    const HWND keyword = ui.control(kKeywordBoxId);
    ::SetFocus(keyword);
    for (int press = 0; press < 5; ++press) {
        pressWith(window, keyword, 'R', VK_CONTROL);
        ASSERT_EQ(window.listItemCount(), 1);
        EXPECT_EQ(window.listSelectedIndex(), 0);
        EXPECT_TRUE(::IsWindowEnabled(ui.control(kIdiomListId)));
        const std::int32_t index = window.listItemValue(0);
        ASSERT_GE(index, 1);
        ASSERT_LE(index, ui.table.count());
        EXPECT_EQ(window.listItemText(0), std::string(ui.table.name(index)));
        EXPECT_EQ(window.boxText(Box::content), composeDetail(*ui.table.record(index)));
        EXPECT_EQ(window.boxText(Box::keyword), "yx");
        EXPECT_EQ(window.boxText(Box::chain), gbk("一心一意"));
    }
}

// The zoom keys work wherever the focus is and change the content box's text size only, in the
// steps, within the first and the last; each change is told.
TEST(WindowKeys, KeysZoomTheContentBoxInSteps) {
    KeyWindow ui;
    MainWindow& window = ui.ui.window;
    ui.type(L"ajly");  // one match: its entry is shown
    RECT place{};
    ::GetWindowRect(ui.control(kContentBoxId), &place);
    const auto listFont = ::SendMessageW(ui.control(kIdiomListId), WM_GETFONT, 0, 0);
    EXPECT_EQ(ui.contentHeight(), 14);

    const HWND keyword = ui.control(kKeywordBoxId);
    ::SetFocus(keyword);
    pressWith(window, keyword, VK_OEM_PLUS, VK_CONTROL);
    test::holdKey(VK_SHIFT, true);
    pressWith(window, keyword, VK_OEM_PLUS, VK_CONTROL);
    test::holdKey(VK_SHIFT, false);
    EXPECT_EQ(ui.contentHeight(), zoomedHeight(14, 125));
    pressWith(window, keyword, VK_OEM_MINUS, VK_CONTROL);
    EXPECT_EQ(ui.contentHeight(), zoomedHeight(14, 110));
    const HWND list = ui.control(kIdiomListId);
    ::SetFocus(list);
    pressWith(window, list, '0', VK_CONTROL);
    EXPECT_EQ(ui.contentHeight(), 14);
    EXPECT_EQ(ui.zooms, (std::vector<int>{110, 125, 110, 100}));

    for (int press = 0; press < 20; ++press) {
        pressWith(window, list, VK_ADD, VK_CONTROL);
    }
    EXPECT_EQ(window.contentZoom(), kZoomSteps.back());
    EXPECT_EQ(ui.contentHeight(), zoomedHeight(14, 300));
    for (int press = 0; press < 20; ++press) {
        pressWith(window, list, VK_SUBTRACT, VK_CONTROL);
    }
    EXPECT_EQ(window.contentZoom(), kZoomSteps.front());
    EXPECT_EQ(ui.contentHeight(), zoomedHeight(14, 50));
    pressWith(window, list, VK_NUMPAD0, VK_CONTROL);
    EXPECT_EQ(window.contentZoom(), kDefaultZoom);
    // Beyond the ends nothing changes and nothing is told.
    EXPECT_EQ(std::count(ui.zooms.begin(), ui.zooms.end(), 300), 1);

    // The layout stays; the list keeps its font; the keys typed nothing.
    RECT after{};
    ::GetWindowRect(ui.control(kContentBoxId), &after);
    EXPECT_TRUE(::EqualRect(&place, &after));
    EXPECT_EQ(::SendMessageW(list, WM_GETFONT, 0, 0), listFont);
    EXPECT_EQ(window.boxText(Box::keyword), "ajly");
}

// Ctrl+wheel over the content box zooms it a step a notch, wherever the focus is and however finely
// the turn is reported; the wheel without Ctrl, or over another control, changes no size.
TEST(WindowKeys, CtrlWheelOverTheContentBoxZooms) {
    KeyWindow ui;
    MainWindow& window = ui.ui.window;
    const HWND content = ui.control(kContentBoxId);
    ::SetFocus(ui.control(kKeywordBoxId));
    turnWheel(window, content, WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(window.contentZoom(), 110);
    turnWheel(window, content, WHEEL_DELTA / 2, MK_CONTROL);
    EXPECT_EQ(window.contentZoom(), 110);
    turnWheel(window, content, WHEEL_DELTA / 2, MK_CONTROL);
    EXPECT_EQ(window.contentZoom(), 125);
    ::SetFocus(content);
    turnWheel(window, content, -2 * WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(window.contentZoom(), 100);
    turnWheel(window, content, -WHEEL_DELTA, 0);
    EXPECT_EQ(window.contentZoom(), 100);
    turnWheel(window, ui.control(kChainBoxId), 3 * WHEEL_DELTA, MK_CONTROL);
    EXPECT_EQ(window.contentZoom(), 100);
    EXPECT_EQ(ui.zooms, (std::vector<int>{110, 125, 100}));
}

// A remembered size is put back without being told again, kept within the steps.
TEST(WindowKeys, SetContentZoomKeepsWithinTheSteps) {
    KeyWindow ui;
    ui.ui.window.setContentZoom(150);
    EXPECT_EQ(ui.contentHeight(), zoomedHeight(14, 150));
    ui.ui.window.setContentZoom(1000);
    EXPECT_EQ(ui.ui.window.contentZoom(), 300);
    ui.ui.window.setContentZoom(0);
    EXPECT_EQ(ui.ui.window.contentZoom(), 50);
    EXPECT_TRUE(ui.zooms.empty());
}

}  // namespace
}  // namespace chengyu
