// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "app/lifecycle.h"

int main(int, char** argv) {
    chengyu::setProgramName(argv[0]);
    chengyu::shutDown(chengyu::startProgram());
}
