// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "app/appearance.h"

namespace chengyu {

void setUpAppearance() {}

void unloadSkinEngine() {}

}  // namespace chengyu
