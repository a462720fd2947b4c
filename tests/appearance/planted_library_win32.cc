// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Stands for a file someone else put where the skin engine belongs: a valid DLL that is not our
// engine and has no SkinAttachResource. When it is loaded it says so in the process's environment
// variable CHENGYU_PLANTED_STATE ("loaded", then "unloaded"), so a test sees whether its code ever ran.
// A TLS callback, which the system calls before DllMain, says "tls" first.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", L"loaded");
    } else if (reason == DLL_PROCESS_DETACH) {
        ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", L"unloaded");
    }
    return TRUE;
}

namespace {

void NTAPI announceThreadStorage(void*, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        ::SetEnvironmentVariableW(L"CHENGYU_PLANTED_STATE", L"tls");
    }
}

}  // namespace

// Listed among the image's TLS callbacks (the runtime's TLS directory takes the .CRT$XL? section).
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK chengyuPlantedTlsCallback =
    announceThreadStorage;

extern "C" __declspec(dllexport) int PlantedFunction() {
    return 42;
}
