// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// A library without SkinAttachResource that depends on one which has it (export_dependency.cc).

extern "C" int SkinAttachResource(const void*, unsigned, const char*, int, int, int);

extern "C" __attribute__((visibility("default"))) int DependentFunction() {
    return SkinAttachResource(nullptr, 0, "", 0, 0, 0);
}
