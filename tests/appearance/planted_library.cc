// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Stands for a file someone else put where the skin engine belongs: a valid shared library that is
// not our engine and has no SkinAttachResource. When it is loaded it says so on stderr and in the
// environment variable CHENGYU_PLANTED_STATE ("loaded", then "unloaded" when unloaded again), so a
// test sees whether its code ever ran.

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void announceLoad() {
    ::setenv("CHENGYU_PLANTED_STATE", "loaded", 1);
    std::fputs("planted-library-loaded\n", stderr);
}

__attribute__((destructor)) void announceUnload() {
    ::setenv("CHENGYU_PLANTED_STATE", "unloaded", 1);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int PlantedFunction() {
    return 42;
}
