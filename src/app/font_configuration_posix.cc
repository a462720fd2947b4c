// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "app/font_configuration_posix.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace chengyu::platform {

namespace {

bool namesCacheFolder(FcConfig* config) {
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (folders == nullptr) {
        return false;
    }
    const bool named = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return named;
}

}  // namespace

bool loadFontConfiguration() {
    const char* debugging = std::getenv("FC_DEBUG");
    if (debugging == nullptr || debugging[0] == '\0') {
        FcConfig* config = FcConfigCreate();
        if (config != nullptr) {
            // The current configuration holds a reference of its own from here on; ours is dropped.
            const bool loaded = FcConfigParseAndLoad(config, nullptr, FcTrue) == FcTrue &&
                                namesCacheFolder(config) && FcConfigBuildFonts(config) == FcTrue &&
                                FcConfigSetCurrent(config) == FcTrue;
            FcConfigDestroy(config);
            if (loaded) {
                return true;
            }
        }
    }
    FcInit();
    return false;
}

}  // namespace chengyu::platform
