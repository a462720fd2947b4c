// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Fontconfig's configuration, made current before the toolkit asks for its first font.
///
/// Fontconfig's own start reads the configuration in force (FONTCONFIG_FILE, or fonts.conf and the
/// files it includes), the list of installed fonts from its caches, and then every configuration
/// file that ships unused in its template folder, so that configuration tools can list them: about
/// two fifths of its work, which changes neither which fonts exist nor how they are matched.
/// `loadFontConfiguration` does the first two and makes the result fontconfig's current
/// configuration. Where fontconfig's own start does more, it is left to do all of it: debugging
/// output asked for in FC_DEBUG, a configuration that names no cache folder (fontconfig then adds a
/// default one and warns), a configuration that cannot be read (fontconfig falls back to a built-in
/// one).
///
/// Call it once, before anything else in the process uses fontconfig: making a configuration current
/// replaces the one that a caller may be using.
///
/// Example:
///   loadFontConfiguration() -> true; FcFontMatch(nullptr, pattern, &result) now matches as it would
///   after FcInit(), with the same installed fonts.

namespace chengyu::platform {

/// Returns true when it loaded the configuration itself, false when it left that to FcInit().
bool loadFontConfiguration();

}  // namespace chengyu::platform
