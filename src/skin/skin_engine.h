// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The skin engine: the shared library "SkinEngine.so" ("SkinEngine.dll" on Windows) that the program
/// carries as a block of bytes, writes to disk and loads at start-up. Its one export applies skin data
/// (see skin_format.h) to the running QApplication of the process that loaded it (on Windows, to the
/// windows of the calling thread, as skin_engine_win32.cc tells):
/// - the application palette gets the colours of the application scope, so every window, the error
///   box included, is drawn in them;
/// - list boxes and labels get their scope's colours as class palettes (a colour a widget has set
///   for itself still wins), and their scope's font, both on the existing widgets and as the class
///   font of those created later.
///
/// Nothing of the engine's own code or constant data stays referenced by Qt after the call, so the
/// program may unload the library while its widgets and the application still exist.
///
/// Example (inside the program, before the main window is shown):
///   auto attach = reinterpret_cast<SkinAttachResourceFunction*>(dlsym(module, "SkinAttachResource"));
///   attach(skinData, skinLength, "", 0, 0, 0) == kSkinAttached   // the window is now skinned

#include <cstdint>

namespace chengyu::skin {

/// A text that every build of the engine carries in its constant data, so that a loader can tell an
/// engine of another version of the program from a foreign library that merely exports the same
/// function's name. It proves nothing (anyone may copy it) and only chooses the words of a message:
/// a file of any bytes but the program's own engine is never loaded.
inline constexpr char kSkinEngineMark[] = "chengyu skin engine";

/// Results of SkinAttachResource. The program does not look at them; tests do.
inline constexpr int kSkinAttached = 0;
inline constexpr int kSkinNoApplication = 1;  // no QApplication runs (Windows: the thread has no window)
inline constexpr int kSkinInvalidData = 2;    // null, truncated or malformed skin data: nothing applied
inline constexpr int kSkinUnsupported = 3;    // a skin name or flags this engine does not know

}  // namespace chengyu::skin

/// Applies skin data to the running application. Arguments:
///   data    - the first byte of the skin data; the data is read during the call only.
///   length  - the number of bytes of the skin data.
///   name    - the name of a skin inside the data: the empty text picks the data's own skin (the
///             format holds exactly one). Must point to a zero-terminated text; null is refused.
///   flags, reserved1, reserved2 - must be 0.
/// Returns kSkinAttached, or one of the failures above with nothing changed.
extern "C" int SkinAttachResource(const void* data, std::uint32_t length, const char* name, int flags,
                                  int reserved1, int reserved2);

/// The type of the export, for the loader's dlsym.
using SkinAttachResourceFunction = int(const void*, std::uint32_t, const char*, int, int, int);
