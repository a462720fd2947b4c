// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The terminal companion `chengyu-cli`: the dictionary's features for shells and scripts.
///
/// The companion acts as a user of the window would, on an in-memory view (`MemoryView`) driven by
/// the same handlers (`DictionaryFeatures`); it searches, composes and chains nothing itself.
///
///   chengyu-cli type KEYWORD     the list after KEYWORD is written into the keyword box; when exactly
///                                one idiom matched, an empty line and its entry follow
///   chengyu-cli search KEYWORD   the list after pressing search with KEYWORD in the keyword box
///   chengyu-cli show NAME        the entry of the first record named NAME
///   chengyu-cli show --index N   the entry of the record with idiom index N
///   chengyu-cli chain NAME...    double-clicks each named idiom in turn, starting with an empty chain;
///                                the chain, an empty line, then the list after the last double-click
///   chengyu-cli chain --sound NAME...
///                                the same game by sound: an idiom fits when its first syllable, read
///                                without tone, equals the chain's last one; the idioms that may come
///                                next are those whose first syllable is the last idiom's last one
///   chengyu-cli pinyin TEXT      the idioms whose reading without tones begins with TEXT (letters,
///                                spaces, apostrophes, tone digits 1 to 5; v for ü)
///   chengyu-cli pattern TEXT     the idioms whose name fits TEXT: ?/？ one character, */＊ any run;
///                                or a structure word AABB, ABAB, ABAC, AABC, ABCC, ABCA, ABBA over the
///                                four-character idioms
///   chengyu-cli meaning TEXT     Chinese TEXT: the idioms whose explanation contains it; a phrase of
///                                ASCII letters, spaces and hyphens: those whose English holds it as
///                                a word
///   chengyu-cli random [--seed N]
///                                one idiom picked at random (the same one for the same N): its line,
///                                an empty line, its entry
///
/// The lists of pinyin, pattern and meaning are in table order, one line per idiom, and write
/// nothing when they find nothing (status 1). These commands use the dictionary's own matchers
/// (features/extended_search.h) on the table, since the window reaches them only as fallbacks.
///
/// Options, before or after the command; "--" ends them, so that a keyword may begin with "-":
///   --index     list entries as "<idiom index>\t<name>" (and `show` takes an index as well as a
///               name: an argument of ASCII characters is an index, any other a name)
///   --gbk       arguments are GBK bytes and the output is GBK bytes; otherwise both are UTF-8 (on
///               Windows the arguments arrive as Unicode either way, see `ArgumentSource`)
///   --json      one JSON document (always UTF-8) instead of lines: the command, what was asked, and
///               "idioms", the found records with their fields by name (blank fields as ""); chain
///               adds "chain", the names of the chain
///   --help, --version
///
/// Output: one line per list entry, each ending in LF; the no-match entry is the line
/// "没有找到匹配的成语。" (also with --index). An entry (the content box) is written line by line,
/// each line ending in LF, followed by one LF; the Windows program keeps the content box's CR LF
/// inside it (`CompanionRequest::crlf`). A list from `search` that is empty writes nothing.
///
/// Exit status: 0 when something was found; 1 when nothing was (the no-match entry, an empty search,
/// a NAME or index that names no record: then one line on standard error and nothing on standard
/// output); 2 on bad usage (unknown command or option, a missing or extra argument, an argument that
/// is not valid UTF-8 or that GBK cannot encode, an --index value that is not a number from 1 up, a
/// pattern that is empty or a word of letters that is no structure word), with one line on standard
/// error.
///
/// Example, on the shipped database, where 一心一意 is the only idiom beginning with 一心一意:
///   parseCommandLine({"--index", "type", "一心一意"})   // a request: type, texts {GBK 一心一意}, indexed
///   runRequest(request, table).out == "26456\t一心一意\n\n【一心一意】\n\n{拼音]\n...\n"
///   parseCommandLine({"type", "\xC0\xAF"})      // an outcome: status 2, not valid UTF-8
///   parseCommandLine({"show", "--index", "0"})  // an outcome: status 2, no idiom index

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/idiom_table.h"

namespace chengyu {

/// What the companion has to do, with every argument already in GBK.
struct CompanionRequest {
    enum class Command { type, search, show, chain, pinyin, pattern, meaning, random };
    Command command = Command::type;
    std::vector<std::string> texts;  ///< the keyword, the name or the names (GBK); empty for show --index N
    std::int32_t index = 0;          ///< show --index: the idiom index asked for (1 or more)
    bool indexed = false;            ///< --index
    bool gbk = false;                ///< --gbk
    bool json = false;               ///< --json
    bool sound = false;              ///< chain --sound
    std::optional<std::uint64_t> seed;  ///< random --seed N
    /// An entry keeps the content box's CR LF line ends, as Windows writes text; otherwise (set by
    /// the program, not by an option) every line written ends in LF alone.
    bool crlf = false;
};

/// What one run writes and returns.
struct CompanionOutcome {
    std::string out;  ///< for standard output, in the output encoding
    std::string err;  ///< for standard error: empty or one line
    int status = 0;   ///< the exit status
};

/// How the arguments reach the companion.
struct ArgumentSource {
    /// False where arguments are the bytes as typed (POSIX): UTF-8, or GBK under --gbk. True where
    /// the system hands the command line over as Unicode (Windows): every argument is then UTF-8,
    /// whatever --gbk says, and --gbk chooses the output's encoding only.
    bool unicode = false;
};

/// Whether the arguments ask for GBK output: "--gbk" before any "--".
bool asksForGbk(std::span<const std::string_view> args);

/// Reads the arguments that follow the program name. Gives the request to run, or the finished
/// outcome of --help, --version or bad usage (status 2, one line on `err`). Messages, like the
/// output, are GBK when `asksForGbk(args)`, UTF-8 otherwise.
std::variant<CompanionRequest, CompanionOutcome> parseCommandLine(std::span<const std::string_view> args,
                                                                  const ArgumentSource& source = {});

/// Runs `request` on `table` through a fresh in-memory view and the dictionary's handlers. `readings`
/// is a block of the table's readings prepared ahead (`PreparedTexts::readingsBlock`, for a database
/// of `databaseBytes` bytes), taken where it fits; without it, a search that needs the readings
/// prepares them from the table.
CompanionOutcome runRequest(const CompanionRequest& request, const IdiomTable& table,
                            std::string_view readings = {}, std::uint64_t databaseBytes = 0);

}  // namespace chengyu
