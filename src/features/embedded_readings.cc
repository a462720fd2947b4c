// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The block is assembled into the executable by the build (embedded_block.S.in), from the file that
// chengyu-prepare-readings writes.

#include "features/embedded_readings.h"

extern "C" const char chengyu_idiom_readings[];
extern "C" const char chengyu_idiom_readings_end[];

namespace chengyu {

std::string_view embeddedReadings() {
    return {chengyu_idiom_readings,
            static_cast<std::size_t>(chengyu_idiom_readings_end - chengyu_idiom_readings)};
}

}  // namespace chengyu
