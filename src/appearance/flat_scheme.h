// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The colours of the flat styling of push buttons and edit boxes, one set per scheme, shared by the
/// stylings of every window environment (control_styling_qt.cc, control_styling_win32.cc). Scheme 1
/// is blue, 2 olive, 3 silver; they differ in colours only.
///
/// Example:
///   flatScheme(1).buttonFrame == Rgb{0, 60, 115};   flatScheme(7) == flatScheme(1)

#include <cstdint>

namespace chengyu {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct FlatScheme {
    Rgb editFrame;    // the outer frame of an edit box
    Rgb buttonFrame;  // the rounded frame of a push button
    Rgb faceTop;      // a push button's face, shaded from top to bottom: normal,
    Rgb faceBottom;
    Rgb hoverTop;  // under the mouse,
    Rgb hoverBottom;
    Rgb pressedTop;  // pressed,
    Rgb pressedBottom;
    Rgb disabledFace;   // disabled (one colour)
    Rgb defaultAccent;  // the inner line of the default button
    Rgb caption;
    Rgb disabledCaption;
    bool operator==(const FlatScheme&) const = default;
};

/// The colours of scheme 1, 2 or 3; scheme 1's for any other value.
constexpr FlatScheme flatScheme(int scheme) {
    switch (scheme) {
        case 2:  // olive
            return {{143, 168, 118}, {55, 98, 6},     {255, 255, 246}, {226, 232, 205},
                    {255, 255, 240}, {214, 226, 170}, {206, 216, 170}, {238, 242, 222},
                    {245, 244, 234}, {164, 194, 104}, {0, 0, 0},       {161, 161, 146}};
        case 3:  // silver
            return {{165, 172, 178}, {118, 116, 108}, {255, 255, 255}, {224, 224, 232},
                    {255, 255, 255}, {208, 210, 222}, {200, 200, 210}, {236, 236, 242},
                    {244, 244, 244}, {160, 164, 184}, {0, 0, 0},       {160, 160, 160}};
        default:  // 1: blue
            return {{123, 158, 189}, {0, 60, 115},    {255, 255, 255}, {226, 234, 243},
                    {253, 254, 255}, {196, 219, 242}, {196, 214, 232}, {232, 240, 248},
                    {245, 244, 234}, {120, 170, 220}, {0, 0, 0},       {165, 162, 148}};
    }
}

}  // namespace chengyu
