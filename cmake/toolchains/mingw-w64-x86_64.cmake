# SPDX-FileCopyrightText: 2026 The chengyu authors
# SPDX-License-Identifier: MIT

# Cross-building for 64-bit Windows on Debian with MinGW-w64 (the POSIX-threads compilers of
# g++-mingw-w64-x86-64-posix). The programs are linked statically, so they need no MinGW DLL beside
# them, and run under Wine, which ctest uses to run the test programs (64-bit Wine: wine64).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CHENGYU_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CHENGYU_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CHENGYU_MINGW_TRIPLE}-g++-posix)
set(CMAKE_ASM_COMPILER ${CHENGYU_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${CHENGYU_MINGW_TRIPLE}-windres)

# Headers and libraries come from the target's tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${CHENGYU_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Each section starts on a page boundary of the file as well as of memory (a file alignment of
# 4096 bytes, where the linker's default is 512): Wine can then map the sections of a program or DLL
# straight from its file, as Windows does, where otherwise it reads each one whole into fresh memory
# when the program starts (the idiom database the program carries is 7 MB of it).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--file-alignment,4096")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--file-alignment,4096")

# The 64-bit loader itself: the `wine` launcher script only adds a warning about a missing 32-bit
# Wine to every test's output.
find_program(CHENGYU_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CHENGYU_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CHENGYU_WINE})
endif()

# -O2 rather than CMake's -O3 for Release: at -O3 this GCC 12 inlines std::string's assignment
# from a literal into a memcpy it then warns about, falsely, with -Wrestrict (GCC bug 105329), and
# warnings are errors.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a Release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a Release build")
