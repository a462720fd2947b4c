// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "config/settings.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/user_files.h"

namespace chengyu {

namespace {

// A whole decimal number, digits only.
std::optional<int> wholeNumber(std::string_view text) {
    // Only digits are allowed, so signs and spaces fail. A number too large for int fails
    // from_chars and gives no value.
    int value = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Settings parseSettings(std::string_view text) {
    Settings settings;
    // Text over the size limit is treated as malformed and yields the default settings.
    if (text.size() > kMaxSettingsBytes) {
        return {};
    }
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Lines are split at LF. A last line with no LF is still read, and after it the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);  // written on Windows by hand
        }
        if (line.empty()) {
            continue;
        }
        const std::size_t equals = line.find('=');
        // A single line that is not key=value discards the whole file: the defaults are returned,
        // not the settings read so far.
        if (equals == std::string_view::npos || equals == 0) {
            return {};  // not key=value: the file is malformed
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        // Keys other than zoom are skipped. A later zoom line overrides an earlier one, and a zoom
        // that is not a number or that validZoom refuses discards the whole file.
        if (key == "zoom") {
            const std::optional<int> number = wholeNumber(value);
            const std::optional<int> zoom = number ? validZoom(*number) : std::nullopt;
            if (!zoom) {
                return {};
            }
            settings.zoomPercent = *zoom;
        }
    }
    return settings;
}

std::string settingsText(const Settings& settings) {
    return "zoom=" + std::to_string(settings.zoomPercent) + "\n";
}

std::filesystem::path settingsFile() {
    const std::filesystem::path folder = userConfigFolder();
    // No config folder gives an empty path, which loadSettings and saveSettings both treat as
    // nothing to read or write.
    return folder.empty() ? folder : folder / "settings.ini";
}

Settings loadSettings(const std::filesystem::path& file) {
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string text;
    // Reading one byte beyond the limit lets an oversized file reach parseSettings longer than
    // kMaxSettingsBytes, so it is refused instead of silently cut short.
    text.resize(kMaxSettingsBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read sets eof and fail, and that is normal here; only bad() marks a real read error.
    if (in.bad()) {
        return {};
    }
    // gcount trims the buffer to the bytes actually read.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return parseSettings(text);
}

bool saveSettings(const std::filesystem::path& file, const Settings& settings) {
    // The whole file is replaced through writeFileAtomically with the single zoom line from
    // settingsText.
    return !file.empty() && writeFileAtomically(file, settingsText(settings));
}

}  // namespace chengyu
