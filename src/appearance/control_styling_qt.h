// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The flat styling of push buttons and edit boxes, for every window of the program.
///
/// When on, push buttons and edit boxes (line edits, text edits, plain text edits) are drawn flat
/// in the scheme's colours; every other kind of widget (list boxes, labels, links, scroll bars...)
/// keeps the look of the application's own style. It covers widgets that exist when it is switched
/// on and those created later, such as the buttons of the fatal error box. Scheme 1:
/// - edit boxes with a border: a 1-pixel outer frame RGB(123, 158, 189) and a 1-pixel inner frame
///   in the box's base colour, or its button colour when the box is disabled or read-only;
/// - push buttons: a 1-pixel frame RGB(0, 60, 115) with rounded corners, a face shaded from top to
///   bottom in colours that follow the state (normal, under the mouse, pressed, default, disabled),
///   a dotted focus rectangle while focused, and the caption black, or RGB(165, 162, 148) when
///   disabled.
/// Schemes 2 (olive) and 3 (silver) differ in colours only.
///
/// Example:
///   prepareControlStyling(); // in place, off; the skin may now set its class fonts
///   setControlStyling(1);   // on: the search button's top edge is RGB(0, 60, 115)
///   setControlStyling(3);   // off, then on again in the silver colours
///   setControlStyling(0);   // off (so are 4 and -1): everything drawn by the application style

#include <QColor>

#include "appearance/control_styling.h"

namespace chengyu {

/// The colours of one scheme.
struct FlatColours {
    QColor editFrame;
    QColor buttonFrame;
    QColor faceTop;
    QColor faceBottom;
    QColor hoverTop;
    QColor hoverBottom;
    QColor pressedTop;
    QColor pressedBottom;
    QColor disabledFace;
    QColor defaultAccent;  // the inner line of the default button
    QColor caption;
    QColor disabledCaption;
};

// `prepareControlStyling` and `setControlStyling` (control_styling.h), on Qt: preparing puts the
// styling in place, switched off, because replacing the application style resets the fonts set for
// classes of widgets, which the skin sets next; switching stores the scheme and needs a running
// QApplication (without one it does nothing).

/// The scheme last stored by `setControlStyling` (0 before the first call).
int controlStylingScheme();

/// The colours of scheme 1, 2 or 3; scheme 1's for any other value.
FlatColours flatColours(int scheme);

}  // namespace chengyu
