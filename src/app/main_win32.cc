// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The Windows process entry: a program of the Windows subsystem. The command line is not read.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "app/lifecycle.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    chengyu::setProgramName("chengyu");
    chengyu::shutDown(chengyu::startProgram());
}
