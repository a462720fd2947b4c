// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The flat styling of push buttons and edit boxes, in the window environment's own file
/// (control_styling_qt.cc, control_styling_win32.cc).
///
/// Example:
///   prepareControlStyling();   // before the skin engine is attached
///   setControlStyling(1);      // on, in the blue colours
///   setControlStyling(0);      // off

namespace chengyu {

/// Gets the styling ready before the skin engine is attached, so that the skin's fonts survive.
void prepareControlStyling();
/// Switches the styling: schemes 1 to 3 on, anything else off. Returns whether it is on.
bool setControlStyling(int scheme);

}  // namespace chengyu
