// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The toneless readings of the embedded idiom database (`PreparedTexts::readingsBlock`), prepared
/// when the program is built and carried beside the database, so that neither program reads every
/// record's pinyin at start.
///
/// Example:
///   features.adoptReadings(embeddedReadings(), embeddedDatabase().size());  // true where carried

#include <string_view>

namespace chengyu {

/// The block.
std::string_view embeddedReadings();

}  // namespace chengyu
