// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The companion's output, shared by its argument reading and its running: echoed text made safe,
/// the one-line messages, the lines of the idiom list and the JSON document.
///
/// Example:
///   escaped("a\x1B[2Jb", false)         // "a\\x1B[2Jb": the escape shown, not obeyed
///   messageLine("no idiom is named 'x'")  // "chengyu-cli: no idiom is named 'x'\n"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/companion.h"
#include "store/idiom_table.h"
#include "view/memory_view.h"

namespace chengyu {

inline constexpr std::string_view kProgram = "chengyu-cli";

/// `value` as it may be echoed: control characters, bytes that are no character of the encoding
/// (UTF-8, or GBK when `gbk`) and the backslash written as escapes ("\x1B", "\u202E", "\xFF", "\\");
/// every other character as it is. The escaping of text/escape.h, which the program's start-up
/// messages use too.
std::string escaped(std::string_view value, bool gbk);

/// One line naming the program, with `message` made safe to print on one line.
std::string messageLine(std::string_view message);

/// `before`, then `value` (UTF-8, or GBK when `gbk`) in quotes, escaped, then `after`.
std::string withQuoted(std::string_view before, std::string_view value, std::string_view after = "",
                       bool gbk = false);

/// The lines of the idiom list: each entry's name, or its index, a tab and its name; the no-match
/// entry (item value 0) as its own text. Each line ends in LF; the texts are GBK.
std::string listLines(const MemoryView& view, bool indexed);

/// The one JSON document of a run (UTF-8): the command, what it was asked (`chain`: the chain box's
/// text), and the records of `found` with their fields by name.
std::string jsonDocument(const CompanionRequest& request, const IdiomTable& table,
                         const std::vector<std::int32_t>& found, std::string_view chain);

}  // namespace chengyu
