// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Where the program keeps the user's settings, and writing them so that they are never seen half
/// written: the system's calls (user_files_posix.cc, user_files_win32.cc).
///
/// Example (Linux, XDG_CONFIG_HOME unset, HOME=/home/u):
///   userConfigFolder() == "/home/u/.config/chengyu"
///   writeFileAtomically("/home/u/.config/chengyu/settings.ini", "zoom=125\n")  // true

#include <filesystem>
#include <string_view>

namespace chengyu {

/// The program's folder in the user's configuration: "chengyu" in $XDG_CONFIG_HOME, else in
/// $HOME/.config (a variable that is empty or not an absolute path counts as unset); on Windows
/// "chengyu" in the user's application data folder (%APPDATA%, FOLDERID_RoamingAppData). Empty when
/// the system names no such folder.
std::filesystem::path userConfigFolder();

/// Writes `bytes` to `file` so that a reader finds either the old file or the new one whole: a new
/// file beside it, flushed to the disk, then renamed over it. Makes the folder first when it is
/// missing (private to the user on POSIX, mode 0700). False, with the old file as it was and no new
/// file left behind, when any step fails.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace chengyu
