// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The idioms whose entries were shown in this run, in the order they were shown, for going back and
/// forward through them (Alt+Left, Alt+Right), as a browser does with pages: showing an idiom while
/// somewhere in the middle drops the ones after it. Showing the idiom that is already the current
/// one adds nothing. At either end going further answers nothing. The oldest idioms are forgotten
/// beyond `kMaxIdioms`.
///
/// Example:
///   EntryHistory history;
///   history.shown(5); history.shown(7); history.shown(9);
///   history.back() == 7;  history.back() == 5;  history.back() == std::nullopt;
///   history.forward() == 7;
///   history.shown(3);     // 9 is dropped
///   history.forward() == std::nullopt

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace chengyu {

class EntryHistory {
public:
    static constexpr std::size_t kMaxIdioms = 1000;

    /// Records that the entry of idiom `index` was shown, unless it is the current one already.
    void shown(std::int32_t index);
    /// The idiom shown before the current one, which becomes the current one; nothing at the start.
    std::optional<std::int32_t> back();
    /// The idiom shown after the current one, which becomes the current one; nothing at the end.
    std::optional<std::int32_t> forward();
    /// The current idiom; nothing before the first entry is shown.
    std::optional<std::int32_t> current() const;

private:
    std::vector<std::int32_t> m_indexes;
    std::size_t m_current = 0;  // the current idiom's position in m_indexes, when there is one
};

}  // namespace chengyu
