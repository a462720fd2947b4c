// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Another program beside the test, as a second start of the dictionary would be:
//   second_loader load <engine file> <temporary folder> <user>
//       loads the engine through the places of that temporary folder (the private folder
//       "chengyu-<user>" first) and prints "loaded <file>", or the words of the failure;
//   second_loader change <file>
//       tries to open the file for writing and to delete it, and prints "write <error> delete <error>"
//       (0 where it succeeded).
// Arguments are UTF-8; the exit status is 0 when the program could do what it was asked.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "appearance/skin_loader_win32.h"
#include "support/skin_test_support_win32.h"

int main(int argc, char** argv) {
    using namespace chengyu;
    _setmode(_fileno(stdout), _O_BINARY);  // "\n" as written
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "load" && argc == 5) {
        const std::vector<std::uint8_t> image = skintest::readBytes(widePath(argv[2]));
        const PlaceEnvironment environment{"", argv[3], "", "", 0, argv[4]};
        WindowsEnginePlaces places(image, "SkinAttachResource");
        const EngineInstall install = installSkinEngine(skinPlaces(environment), places);
        if (!install.loaded) {
            std::printf("%s\n", describeInstallFailure(install, "SkinAttachResource").c_str());
            return 1;
        }
        std::printf("loaded %s\n", places.file().c_str());
        platform::unloadEngine(places.module());
        return 0;
    }
    if (mode == "change" && argc == 3) {
        const std::wstring file = widePath(argv[2]);
        const HANDLE writer = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                            nullptr, OPEN_EXISTING, 0, nullptr);
        const DWORD writeError = writer == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
        if (writer != INVALID_HANDLE_VALUE) {
            ::CloseHandle(writer);
        }
        const DWORD deleteError = ::DeleteFileW(file.c_str()) ? 0 : ::GetLastError();
        std::printf("write %lu delete %lu\n", writeError, deleteError);
        return 0;
    }
    std::fprintf(stderr, "usage: second_loader load <engine> <temporary folder> <user> | change <file>\n");
    return 2;
}
