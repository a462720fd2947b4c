// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The zoom of the content box: its text size in percent of the size the window gives it, changed
/// in steps (Ctrl+= or Ctrl+wheel up one step larger, Ctrl+- or Ctrl+wheel down one smaller, Ctrl+0
/// back to 100) and kept within the first and the last step. Only the content box's text changes;
/// the window's fixed layout does not move.
///
/// Example:
///   zoomIn(100) == 110;  zoomOut(100) == 90;  zoomIn(300) == 300;  zoomOut(130) == 125
///   validZoom(130) == 130;  validZoom(1000) == std::nullopt

#include <array>
#include <cstddef>
#include <optional>

namespace chengyu {

inline constexpr int kDefaultZoom = 100;
inline constexpr std::array<int, 13> kZoomSteps = {50,  67,  75,  80,  90,  100, 110,
                                                   125, 150, 175, 200, 250, 300};

/// The next step above `percent`, or the last step.
constexpr int zoomIn(int percent) {
    for (const int step : kZoomSteps) {
        if (step > percent) {
            return step;
        }
    }
    return kZoomSteps.back();
}

/// The next step below `percent`, or the first step.
constexpr int zoomOut(int percent) {
    for (std::size_t i = kZoomSteps.size(); i > 0; --i) {
        if (kZoomSteps[i - 1] < percent) {
            return kZoomSteps[i - 1];
        }
    }
    return kZoomSteps.front();
}

/// A character height of `pixels` at `percent` of itself, rounded to the nearest pixel, at least 1:
/// what each window gives the content box's font.
///   zoomedHeight(14, 125) == 18;  zoomedHeight(14, 50) == 7
constexpr int zoomedHeight(int pixels, int percent) {
    const int zoomed = (pixels * percent + 50) / 100;
    return zoomed < 1 ? 1 : zoomed;
}

/// The wheel's turns over the content box as zoom steps: one step a whole notch (120, as both
/// toolkits report a turn), however finely a wheel or a touchpad reports it; each window keeps one.
///   WheelZoom wheel;
///   wheel.turned(100, 60) == 100;  wheel.turned(100, 60) == 110;  wheel.turned(110, -240) == 90
class WheelZoom {
public:
    static constexpr int kNotch = 120;

    /// The zoom after the wheel turned by `delta` (positive: away from the user, larger) from
    /// `percent`.
    constexpr int turned(int percent, int delta) {
        m_turned += delta;
        for (; m_turned >= kNotch; m_turned -= kNotch) {
            percent = zoomIn(percent);
        }
        for (; m_turned <= -kNotch; m_turned += kNotch) {
            percent = zoomOut(percent);
        }
        return percent;
    }

private:
    int m_turned = 0;  // the turn towards the next step
};

/// `percent` when it lies within the first and the last step (a remembered size); nothing otherwise.
constexpr std::optional<int> validZoom(int percent) {
    if (percent < kZoomSteps.front() || percent > kZoomSteps.back()) {
        return std::nullopt;
    }
    return percent;
}

}  // namespace chengyu
