// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// A library that defines a function named like the engine's export. The library beside it
// (export_dependent.cc) depends on this one and lacks the export itself: looking the export up
// through the dependent's handle must not come back with this function.

#include <cstdint>

extern "C" __attribute__((visibility("default"))) int SkinAttachResource(const void*, std::uint32_t,
                                                                         const char*, int, int, int) {
    return 77;
}
