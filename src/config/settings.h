// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The user's settings, remembered across runs in a small text file in the user's configuration
/// (platform/user_files.h): today the content box's zoom. The file is lines of `key=value`:
///   zoom=125
/// Reading never stops the program: a file that is missing, cannot be read, or is malformed (a line
/// that is not `key=value`, a zoom that is not a whole number within the zoom's steps, more than
/// `kMaxSettingsBytes`) gives the default settings. Unknown keys are passed over, so a later version's
/// file still reads. Writing replaces the file atomically.
///
/// Example:
///   parseSettings("zoom=125\n").zoomPercent == 125
///   parseSettings("zoom=big\n").zoomPercent == kDefaultZoom
///   loadSettings("/nonexistent/settings.ini").zoomPercent == kDefaultZoom

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "view/zoom.h"

namespace chengyu {

struct Settings {
    int zoomPercent = kDefaultZoom;  ///< the content box's text size (view/zoom.h)

    bool operator==(const Settings&) const = default;
};

/// A settings file is never larger than this; a larger file counts as malformed.
inline constexpr std::size_t kMaxSettingsBytes = 4096;

/// The settings a file's text gives (see above).
Settings parseSettings(std::string_view text);
/// The text of a settings file that gives `settings`.
std::string settingsText(const Settings& settings);

/// The settings file in the user's configuration; empty when the system names no configuration
/// folder.
std::filesystem::path settingsFile();
/// The settings read from `file`; the defaults when it is missing, unreadable or malformed.
Settings loadSettings(const std::filesystem::path& file);
/// Writes `settings` to `file` atomically; false when it could not be written (the old file then
/// stays as it was).
bool saveSettings(const std::filesystem::path& file, const Settings& settings);

}  // namespace chengyu
