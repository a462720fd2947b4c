// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The look of the program: set up at the head of the created event, torn down at exit.
///
/// `setUpAppearance` writes the skin engine (a library carried in the executable) into the user's
/// private folder inside the temporary folder, loads it through the checks of skin_loader.h, hands
/// it the embedded skin data once, and switches the flat styling on with scheme 1. It runs before the
/// idiom database is loaded and before the window is shown, so the window is never seen unskinned.
/// An engine that cannot be found, lacks its export, or a file in its place holding other bytes,
/// stops the program through `fatalError` (exit code -1) with a message naming the file.
///
/// When the temporary folder cannot be used, the engine is written into the executable's folder
/// instead and found there. The module stays loaded until `unloadSkinEngine`, which the exit
/// sequence runs after the exit routine.
///
/// Example:
///   setUpAppearance();    // inside onWindowCreated, first: /tmp/chengyu-1000/SkinEngine.so loaded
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
