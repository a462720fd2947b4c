// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The look of the program: set up at the head of the created event, torn down at exit.
///
/// `setUpAppearance` writes the skin engine (a library carried in the executable) into the first of
/// the places of skin_places.h that takes it and loads it (the user's runtime folder, a private
/// folder in $TMPDIR or in the system's temporary folder, the user's cache folder, a fresh folder;
/// on Windows a private folder in the user's temporary folder, then in %LOCALAPPDATA%, then a fresh
/// one), through the checks of skin_loader_posix.h or skin_loader_win32.h. It hands the engine the
/// embedded skin data once and switches the flat styling on with scheme 1. It runs before the idiom
/// database is loaded and before the window is shown, so the window is never seen unskinned. When no
/// place works, or the engine lacks its export, the program stops through `fatalError` (exit code -1)
/// with a message that names each place tried and why it failed, and what the user can do.
///
/// The module stays loaded until `unloadSkinEngine`, which the exit sequence runs after the exit
/// routine.
///
/// Example:
///   setUpAppearance();    // inside onWindowCreated, first: /run/user/1000/chengyu/SkinEngine.so loaded
///   ...
///   unloadSkinEngine();   // inside shutDown, after releaseIdiomTable

#include <cstdint>
#include <span>

namespace chengyu {

/// Applies the skin and the flat styling of buttons and edit boxes (see above).
void setUpAppearance();

/// Releases the skin engine loaded by `setUpAppearance`; does nothing when none is loaded.
void unloadSkinEngine();

/// The constant blocks the executable carries: the engine library's file and the skin data.
std::span<const std::uint8_t> skinEngineImage();
std::span<const std::uint8_t> skinData();

}  // namespace chengyu
