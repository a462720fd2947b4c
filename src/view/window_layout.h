// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The main window "成语词典" as data: the window, its fourteen controls and the keys it answers.
/// Both windows (ui/qt, ui/win32) build themselves from this description, and both layout tests hold
/// them to it, so a control's place, text, font, tab position or accessible name, and a key of the
/// window, are written here and nowhere else.
///
/// Places are client-area pixels at 100% (96 DPI): left, top, width, height. Texts are UTF-8; a
/// label's lines are separated by "\n" (each window writes its own line breaks).
///
/// Keys: each window turns its toolkit's key press into a `Key` and the modifiers held, asks
/// `commandForKey` what the press means where the focus is, and carries the `WindowCommand` out.
/// A new key is one row of `kKeyBindings` with what it does in a few Chinese words, which the help
/// window (F1, view/help_text.h) lists (and, for a new command, one handler in each window; for a new
/// `Key`, its name in `keyName`).
///
/// Example:
///   const ControlDescription& list = describedControl(ControlId::idiomList);
///   list.name == "成语列表框";  list.place == Place{0, 32, 176, 416};  list.font == FontRole::entries
///   commandForKey(Key::enter, kNoModifier, ControlId::clearButton) == WindowCommand::search
///   commandForKey(Key::c, kCtrl, ControlId::idiomList) == WindowCommand::copySelectedIdiom
///   commandForKey(Key::c, kCtrl, ControlId::keywordBox) == std::nullopt   // the box copies itself

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace chengyu {

/// The controls, in the order of the window description (also their z-order). The numbers are the
/// native window's control identifiers, by which another program finds a control of the running
/// window. `none` stands for the window itself, where no control has the focus.
enum class ControlId : int {
    none = 0,
    idiomList = 1001,  ///< 成语列表框
    contentBox,        ///< 成语内容编辑框
    chainBox,          ///< 成语接龙编辑框
    keywordBox,        ///< 关键字编辑框
    searchButton,      ///< 搜索按钮
    clearButton,       ///< 清除按钮
    label1,            ///< heading of the idiom list
    label2,            ///< heading of the content box
    label3,            ///< heading of the chain box
    label4,            ///< caption of the keyword box
    label5,            ///< help text
    label6,            ///< notice
    link1,             ///< 超级链接框1
    link2,             ///< 超级链接框2
};

enum class ControlKind : std::uint8_t {
    list,           ///< one column, single selection, entries in the order added
    keywordBox,     ///< single-line edit box that scrolls sideways, editable
    readOnlyBox,    ///< multi-line, wrapped at the box's width, vertical scroll bar, read-only
    defaultButton,  ///< push button that Enter clicks
    button,         ///< push button
    label,          ///< text on the window's background, no border, no focus
    hyperlink,      ///< a caption that opens its target in the browser
};

enum class FontRole : std::uint8_t {
    entries,  ///< "宋体", character height 14 pixels, normal weight
    gui,      ///< the system's default GUI font
};

/// How a label or a link places its text.
enum class TextPlacement : std::uint8_t {
    none,            ///< not a label (boxes, the list; buttons centre their captions)
    centred,         ///< one line, centred horizontally and vertically
    leftMiddle,      ///< one line, left-aligned, centred vertically
    wrappedLeft,     ///< wrapped at the width, lines `kTextLinePitch` apart from the top, left-aligned
    wrappedCentred,  ///< as wrappedLeft, each line centred horizontally
};

struct Place {
    int left;
    int top;
    int width;
    int height;
    friend constexpr bool operator==(const Place&, const Place&) = default;
};

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

struct ControlDescription {
    ControlId id;
    std::string_view name;  ///< the window description's name; also the control's object name
    ControlKind kind;
    Place place;
    std::string_view text;  ///< the caption at start; empty for the list and the boxes
    FontRole font;
    TextPlacement placement;
    Colour textColour;
    int tabPosition;                         ///< 0 for the first focus, ...; -1: takes no focus
    std::string_view accessibleName;         ///< what a screen reader names the control
    std::string_view accessibleDescription;  ///< what it says the control is for; may be empty
    std::string_view target;                 ///< a link's web address; empty otherwise
};

inline constexpr std::string_view kWindowCaption = "成语词典";
/// The window's outer size, frame and caption included, at 100%.
inline constexpr int kOuterWidth = 590;
inline constexpr int kOuterHeight = 597;
/// The help text and the notice are drawn with lines this many pixels apart at 100%, whatever the
/// font's own line spacing: the CJK faces that stand in for the default GUI font space their lines
/// wider than the labels' heights allow for five lines.
inline constexpr int kTextLinePitch = 15;
/// The most UTF-16 units the keyword box holds. Far longer than any idiom or meaning query, far
/// shorter than a text whose every keystroke or blink of the caret would cost noticeable time; a
/// longer paste or write is cut here.
inline constexpr int kKeywordMaxLength = 256;
/// How many of the UTF-16 units of `text` the keyword box keeps: all up to `kKeywordMaxLength`, one
/// fewer where the cut would part a surrogate pair.
std::size_t keptKeywordLength(std::u16string_view text);
/// What the keyword box gives for a typed character that GBK cannot hold: a code that GBK leaves
/// empty, so that the keyword finds no idiom, and that is no wildcard (as "?" would be).
inline constexpr std::string_view kKeywordUnheldCharacter = "\xA2\xAB";

inline constexpr Colour kTextBlack{0, 0, 0};
inline constexpr Colour kNoticeGrey{128, 128, 128};
inline constexpr Colour kLinkBlue{0, 0, 255};

inline constexpr std::array<ControlDescription, 14> kControls = {{
    {ControlId::idiomList,
     "成语列表框",
     ControlKind::list,
     {0, 32, 176, 416},
     "",
     FontRole::entries,
     TextPlacement::none,
     kTextBlack,
     2,
     "成语列表框",
     "以关键字开头或包含关键字的成语；单击显示成语内容，双击接龙",
     ""},
    {ControlId::contentBox,
     "成语内容编辑框",
     ControlKind::readOnlyBox,
     {176, 32, 376, 320},
     "",
     FontRole::entries,
     TextPlacement::none,
     kTextBlack,
     0,
     "成语内容编辑框",
     "所选成语的拼音、解释、出处、示例等",
     ""},
    {ControlId::chainBox,
     "成语接龙编辑框",
     ControlKind::readOnlyBox,
     {176, 381, 376, 67},
     "",
     FontRole::gui,
     TextPlacement::none,
     kTextBlack,
     5,
     "成语接龙编辑框",
     "双击成语列表项接成的成语接龙",
     ""},
    {ControlId::keywordBox,
     "关键字编辑框",
     ControlKind::keywordBox,
     {46, 452, 108, 24},
     "",
     FontRole::gui,
     TextPlacement::none,
     kTextBlack,
     4,
     "关键字编辑框",
     "输入汉字、拼音首字母或全拼，边输入边搜索；回车搜索包含关键字的成语",
     ""},
    {ControlId::searchButton,
     "搜索按钮",
     ControlKind::defaultButton,
     {158, 450, 64, 33},
     "搜索",
     FontRole::gui,
     TextPlacement::none,
     kTextBlack,
     3,
     "搜索按钮",
     "搜索文字包含关键字的成语",
     ""},
    {ControlId::clearButton,
     "清除按钮",
     ControlKind::button,
     {224, 452, 35, 27},
     "清除",
     FontRole::gui,
     TextPlacement::none,
     kTextBlack,
     1,
     "清除按钮",
     "清除关键字、成语内容和成语接龙",
     ""},
    {ControlId::label1,
     "标签1",
     ControlKind::label,
     {10, 11, 152, 16},
     "成语列表",
     FontRole::gui,
     TextPlacement::centred,
     kTextBlack,
     -1,
     "成语列表",
     "",
     ""},
    {ControlId::label2,
     "标签2",
     ControlKind::label,
     {176, 10, 376, 16},
     "成语内容",
     FontRole::gui,
     TextPlacement::centred,
     kTextBlack,
     -1,
     "成语内容",
     "",
     ""},
    {ControlId::label3,
     "标签3",
     ControlKind::label,
     {176, 354, 376, 16},
     "成语接龙",
     FontRole::gui,
     TextPlacement::centred,
     kTextBlack,
     -1,
     "成语接龙",
     "",
     ""},
    {ControlId::label4,
     "标签4",
     ControlKind::label,
     {6, 453, 40, 24},
     "搜索：",
     FontRole::gui,
     TextPlacement::leftMiddle,
     kTextBlack,
     -1,
     "搜索：",
     "",
     ""},
    // The help text: five lines, the third and fourth ending in one space.
    {ControlId::label5,
     "标签5",
     ControlKind::label,
     {1, 491, 335, 77},
     "1. 要搜索的关键字可为汉字或拼音首拼；\n"
     "2. 输入关键字时自动搜索到的是以所输入关键字为首的成语；\n"
     "3. 点击搜索按钮搜索到的是文字包含所输入关键字的成语； \n"
     "4. 单击成语列表项，显示成语内容； \n"
     "5. 双击成语列表项，则自动成语接龙",
     FontRole::gui,
     TextPlacement::wrappedLeft,
     kTextBlack,
     -1,
     "1. 要搜索的关键字可为汉字或拼音首拼；\n"
     "2. 输入关键字时自动搜索到的是以所输入关键字为首的成语；\n"
     "3. 点击搜索按钮搜索到的是文字包含所输入关键字的成语； \n"
     "4. 单击成语列表项，显示成语内容； \n"
     "5. 双击成语列表项，则自动成语接龙",
     "",
     ""},
    // The idiom database is built from these openly licensed sources; the notice and the two links
    // credit them.
    {ControlId::label6,
     "标签6",
     ControlKind::label,
     {272, 456, 304, 32},
     "成语数据整理自 CC-CEDICT 与 cnchar、chengyu 等开放数据项目",
     FontRole::gui,
     TextPlacement::wrappedCentred,
     kNoticeGrey,
     -1,
     "成语数据整理自 CC-CEDICT 与 cnchar、chengyu 等开放数据项目",
     "",
     ""},
    {ControlId::link1,
     "超级链接框1",
     ControlKind::hyperlink,
     {360, 496, 168, 24},
     "CC-CEDICT 汉英词典",
     FontRole::gui,
     TextPlacement::centred,
     kLinkBlue,
     -1,
     "CC-CEDICT 汉英词典",
     "https://www.mdbg.net/chinese/dictionary?page=cc-cedict",
     "https://www.mdbg.net/chinese/dictionary?page=cc-cedict"},
    {ControlId::link2,
     "超级链接框2",
     ControlKind::hyperlink,
     {360, 528, 168, 24},
     "cnchar 汉字工具库",
     FontRole::gui,
     TextPlacement::centred,
     kLinkBlue,
     -1,
     "cnchar 汉字工具库",
     "https://github.com/theajack/cnchar",
     "https://github.com/theajack/cnchar"},
}};

/// The description of control `id`; `id` must be one of the fourteen.
const ControlDescription& describedControl(ControlId id);

/// The focusable controls in Tab order: content box, clear button, idiom list, search button,
/// keyword box, chain box. Tab goes on from the last to the first; a disabled control is skipped.
std::span<const ControlId> tabOrder();

/// The control that gets the focus after `from` (or before it when `backwards`), going round the Tab
/// order and passing over the controls for which `canTakeFocus` says false; `ControlId::none` when
/// none can. From a control outside the order (or none), forwards starts at the first.
template <typename CanTakeFocus>
ControlId nextInTabOrder(ControlId from, bool backwards, CanTakeFocus&& canTakeFocus) {
    const std::span<const ControlId> order = tabOrder();
    const int count = static_cast<int>(order.size());
    int at = backwards ? 0 : -1;
    for (int i = 0; i < count; ++i) {
        if (order[static_cast<std::size_t>(i)] == from) {
            at = i;
        }
    }
    for (int step = 0; step < count; ++step) {
        at = (at + (backwards ? count - 1 : 1)) % count;
        const ControlId next = order[static_cast<std::size_t>(at)];
        if (canTakeFocus(next)) {
            return next;
        }
    }
    return ControlId::none;
}

/// The keys the window answers for itself, whatever control has the focus. `equals` is the key that
/// types "="; `plus` is a key that types "+" (the keypad's, or "=" with Shift where the layout gives
/// it); `zero` is either "0" key.
enum class Key : std::uint8_t {
    enter,
    escape,
    tab,
    c,
    l,
    f6,
    f1,
    j,
    r,
    left,
    right,
    equals,
    plus,
    minus,
    zero
};

/// The modifier keys held with a key; only Ctrl, Shift and Alt count.
using Modifiers = unsigned;
inline constexpr Modifiers kNoModifier = 0;
inline constexpr Modifiers kCtrl = 1;
inline constexpr Modifiers kShift = 2;
inline constexpr Modifiers kAlt = 4;

enum class WindowCommand : std::uint8_t {
    search,              ///< clicks the search button
    close,               ///< closes the window, as its close box does
    focusNext,           ///< the focus to the next control of the Tab order
    focusPrevious,       ///< the focus to the previous one
    focusKeyword,        ///< the focus to the keyword box, its text selected to be typed over
    copySelectedIdiom,   ///< the selected idiom's name to the clipboard; nothing without one
    showHelp,            ///< opens the help window (view/help_text.h), or brings it to the front
    chainSelectedIdiom,  ///< what a double-click on the selected entry does; nothing without one
    previousEntry,       ///< the entry shown before the current one in this run (the list stays)
    nextEntry,           ///< the entry shown after it, after going back
    randomIdiom,         ///< a random idiom, listed alone and shown
    zoomIn,              ///< the content box's text one step larger (view/zoom.h)
    zoomOut,             ///< one step smaller
    zoomReset,           ///< back to the size the window gives it
};

struct KeyBinding {
    Key key;
    Modifiers modifiers;  ///< exactly these held, no other
    ControlId focus;      ///< only while this control has the focus; `none`: wherever it is
    WindowCommand command;
    /// What the key does, in a few Chinese words (UTF-8), as the help window lists it. Rows next to
    /// each other with the same words are listed as one line ("Ctrl+L、F6").
    std::string_view does;
};

inline constexpr std::array<KeyBinding, 17> kKeyBindings = {{
    // Enter clicks the default button wherever the focus is, and types nothing.
    {Key::enter, kNoModifier, ControlId::none, WindowCommand::search, "搜索包含关键字的成语"},
    {Key::escape, kNoModifier, ControlId::none, WindowCommand::close, "关闭窗口"},
    {Key::tab, kNoModifier, ControlId::none, WindowCommand::focusNext, "转到下一个控件"},
    {Key::tab, kShift, ControlId::none, WindowCommand::focusPrevious, "转到上一个控件"},
    {Key::l, kCtrl, ControlId::none, WindowCommand::focusKeyword, "转到关键字编辑框，选中其文字"},
    {Key::f6, kNoModifier, ControlId::none, WindowCommand::focusKeyword, "转到关键字编辑框，选中其文字"},
    // The edit boxes copy their own selection; the list copies its selected entry's name.
    {Key::c, kCtrl, ControlId::idiomList, WindowCommand::copySelectedIdiom, "复制所选成语"},
    {Key::f1, kNoModifier, ControlId::none, WindowCommand::showHelp, "打开本帮助"},
    // Chaining from the keyboard (接): the selected entry, as a double-click on it.
    {Key::j, kCtrl, ControlId::idiomList, WindowCommand::chainSelectedIdiom, "将所选成语接龙"},
    {Key::left, kAlt, ControlId::none, WindowCommand::previousEntry, "显示上一个看过的成语"},
    {Key::right, kAlt, ControlId::none, WindowCommand::nextEntry, "显示下一个看过的成语"},
    {Key::r, kCtrl, ControlId::none, WindowCommand::randomIdiom, "随机显示一个成语"},
    // The content box's text size; "+" may need Shift on the keyboard that types it.
    {Key::equals, kCtrl, ControlId::none, WindowCommand::zoomIn, "放大成语内容的文字"},
    {Key::plus, kCtrl, ControlId::none, WindowCommand::zoomIn, "放大成语内容的文字"},
    {Key::plus, kCtrl | kShift, ControlId::none, WindowCommand::zoomIn, "放大成语内容的文字"},
    {Key::minus, kCtrl, ControlId::none, WindowCommand::zoomOut, "缩小成语内容的文字"},
    {Key::zero, kCtrl, ControlId::none, WindowCommand::zoomReset, "成语内容的文字恢复原大小"},
}};

/// The key's name as the help window writes it: "Enter", "Esc", "Tab", "C", "F6", ...
std::string_view keyName(Key key);
/// A row's key with its modifiers, as the help window writes it: "Ctrl+L", "Shift+Tab", "F6".
std::string keyChord(const KeyBinding& binding);

/// What `key` pressed with `modifiers` does while `focus` has the keyboard focus; nothing when the
/// window leaves the key to the focused control.
std::optional<WindowCommand> commandForKey(Key key, Modifiers modifiers, ControlId focus);

}  // namespace chengyu
