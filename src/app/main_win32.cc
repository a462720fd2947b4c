// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The Windows process entry: a program of the Windows subsystem. The command line is not read.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "app/lifecycle.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything else: every library loaded by name from here on, by the program or by a
    // library on its behalf, comes from System32, never from the program's folder or the current
    // directory. The program imports only libraries that the system always takes from System32.
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    chengyu::setProgramName("chengyu");
    chengyu::shutDown(chengyu::startProgram());
}
