// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Outside text (an argument, a folder name from the environment, a system's message) made safe to
/// print in a terminal, a log or a message: nothing in it can move the cursor, change the terminal's
/// title or colours, or turn the direction of the text around it.
///
/// Escaped are the control characters (C0, DEL, C1), the bidirectional controls (U+200E, U+200F,
/// U+202A..U+202E, U+2066..U+2069), the line and paragraph separators (U+2028, U+2029), and every
/// byte that begins no character of the text's encoding (in GBK: a lead byte without its trail byte):
/// "\x1B", "\u202E", "\xFF". Every other character stays as it is.
///
/// Examples:
///   escapeControls("a\x1B]0;title\x07", Encoding::utf8)  == "a\\x1B]0;title\\x07"
///   escapeControls("C:\\Temp\xFF", Encoding::utf8, Backslash::kept) == "C:\\Temp\\xFF"
///   escapeControls("a\\b", Encoding::utf8)  == "a\\\\b"   (escapes read back exactly)

#include <string>
#include <string_view>

namespace chengyu {

enum class Encoding { utf8, gbk };

enum class Backslash {
    doubled,  ///< "\" is written "\\", so that every escape reads back as exactly one byte or character
    kept,     ///< "\" stays as it is: for paths spelt with backslashes (Windows folders)
};

/// `value`, in `encoding`, with its control characters escaped (see above).
std::string escapeControls(std::string_view value, Encoding encoding,
                           Backslash backslash = Backslash::doubled);

}  // namespace chengyu
