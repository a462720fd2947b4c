// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The companion's reading of its command line on arbitrary arguments (the input cut at NUL bytes;
// its first byte chooses whether they arrive as typed bytes or as Unicode). Whatever they are, the
// result is a request that can be run, or an outcome of status 0 (help, version) with output and no
// message, or of status 2 with no output and one line of message that holds no control character
// but its final line feed: an argument echoed in it is escaped.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/companion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chengyu;
    if (size == 0) {
        return 0;
    }
    ArgumentSource source;
    source.unicode = (data[0] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string_view> args;
    for (std::size_t from = 0; from <= rest.size();) {
        const std::size_t end = std::min(rest.find('\0', from), rest.size());
        args.push_back(rest.substr(from, end - from));
        from = end + 1;
    }

    const auto parsed = parseCommandLine(args, source);
    if (const auto* request = std::get_if<CompanionRequest>(&parsed)) {
        const bool byIndex = request->command == CompanionRequest::Command::show && request->texts.empty();
        if (byIndex && request->index < 1) {
            std::abort();
        }
        return 0;
    }
    const CompanionOutcome& outcome = std::get<CompanionOutcome>(parsed);
    if (outcome.status == 0) {
        if (outcome.out.empty() || !outcome.err.empty()) {
            std::abort();
        }
        return 0;
    }
    if (outcome.status != 2 || !outcome.out.empty() || outcome.err.empty() || outcome.err.back() != '\n') {
        std::abort();
    }
    for (std::size_t at = 0; at + 1 < outcome.err.size(); ++at) {
        const auto byte = static_cast<unsigned char>(outcome.err[at]);
        if (byte < 0x20 || byte == 0x7F) {
            std::abort();
        }
    }
    return 0;
}
