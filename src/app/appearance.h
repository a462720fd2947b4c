// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The look of the window: set up at the head of the created event, torn down at exit.
///
/// Both are placeholders for now: the window keeps the desktop's own style until the skin engine
/// comes. `setUpAppearance` runs before the idiom database is loaded, `unloadSkinEngine` after the
/// exit routine has run.
///
/// Example:
///   setUpAppearance();    // inside onWindowCreated, first
///   ...
///   unloadSkinEngine();   // inside shutDown, after releaseIdiomTable

namespace chengyu {

/// Applies the skin and the flat styling of buttons and edit boxes. Does nothing yet.
void setUpAppearance();

/// Releases the skin engine loaded by `setUpAppearance`. Does nothing yet.
void unloadSkinEngine();

}  // namespace chengyu
