// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The flat styling of push buttons and edit boxes on Windows, for every window of the calling
/// thread (`prepareControlStyling` and `setControlStyling` of appearance/control_styling.h).
///
/// Switching on takes every existing window of the thread (top-level windows and all their
/// descendants) into the styling, and installs a thread hook on window-procedure calls
/// (WH_CALLWNDPROC) that takes in each window of the thread when it is sent WM_NCCREATE or
/// WM_CREATE, so controls created later, such as those of the error box, are styled from their
/// creation. Switching off releases every styled window (its previous window procedure back, redrawn
/// with its frame) and removes the hook; a styled window is released when it is destroyed
/// (WM_NCDESTROY). Taking in subclasses the window (SetWindowSubclass: messages the styling does not
/// draw reach the previous procedure).
///
/// Taken in: push buttons, check boxes, radio buttons, group boxes, edit boxes (not those that are
/// parts of an IP-address control or of a combo box), combo boxes other than the simple kind with
/// their drop-down lists, and up-down controls. Never: list boxes, labels (statics), hyperlinks
/// (SysLink or statics) and every other window. Drawing, with the scheme's colours of flat_scheme.h:
/// - edit boxes with a border (WS_EX_CLIENTEDGE): a 1-pixel outer frame (scheme 1: RGB(123, 158,
///   189)) and a 1-pixel inner frame in COLOR_WINDOW, or COLOR_BTNFACE when the box is disabled or
///   read-only, over the outer two pixels of the border (an edit box made with WS_BORDER alone draws
///   its own one-pixel line inside itself, which the system keeps drawing);
/// - push buttons, painted whole: a 1-pixel frame (scheme 1: RGB(0, 60, 115)) with rounded corners on
///   the parent's button background, a face shaded from top to bottom in colours that follow the
///   state (normal, under the mouse, pressed, disabled), an inner line on the default button, a
///   focus rectangle while focused, and the caption in the button's font, black, or (scheme 1)
///   RGB(165, 162, 148) when disabled;
/// - combo boxes and their drop-down lists: a 1-pixel frame in the edit boxes' frame colour over the
///   system's drawing; up-down controls: one in the buttons' frame colour;
/// - check boxes, radio buttons and group boxes keep the system's drawing.
/// The styling paints through WM_PRINT / WM_PRINTCLIENT too, so a window printed (PrintWindow) looks
/// as it does on screen.
///
/// Example:
///   setControlStyling(1);   // on: the search button's top edge is RGB(0, 60, 115)
///   setControlStyling(3);   // off, then on again in the silver colours
///   setControlStyling(0);   // off (so are 4 and -1): every control drawn by the system again

#include <windows.h>

#include "appearance/control_styling.h"

namespace chengyu {

/// What the styling takes a window for.
enum class StyledKind {
    none,
    pushButton,
    checkBox,
    radioButton,
    groupBox,
    edit,
    comboBox,
    comboList,
    upDown
};

/// The kind of `window` by its class, styles and parent, whether the styling is on or not:
///   a "Button" with BS_DEFPUSHBUTTON -> pushButton; a "ListBox" -> none;
///   an "Edit" inside a "SysIPAddress32" -> none; a "ComboBox" with CBS_SIMPLE -> none
StyledKind styledKindOf(HWND window);

/// Whether `window` is in the styling now.
bool isStyled(HWND window);

/// The scheme last stored by `setControlStyling` (0 before the first call).
int controlStylingScheme();

}  // namespace chengyu
