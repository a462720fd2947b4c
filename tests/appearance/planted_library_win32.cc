// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Stands for a file someone else put where the skin engine belongs: a valid DLL that is not our
// engine and has no SkinAttachResource. When it is loaded it says so in the process's environment
// variable CHENGYU_PLANTED_STATE ("loaded", then "unloaded"), so a test sees whether its code ever ran.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", L"loaded");
    } else if (reason == DLL_PROCESS_DETACH) {
        ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", L"unloaded");
    }
    return TRUE;
}

extern "C" __declspec(dllexport) int PlantedFunction() {
    return 42;
}
