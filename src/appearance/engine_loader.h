// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The skin engine's file as the program's start-up sees it: the places of skin_places.h, filled in
/// by this system's calls (skin_loader_posix.cc or skin_loader_win32.cc).
///
/// Example (what the program's appearance step does with them):
///   std::unique_ptr<EngineLoader> loader = platform::engineLoader(image, "SkinAttachResource");
///   EngineInstall install = installSkinEngine(skinPlaces(platform::placeEnvironment()), *loader);
///   ...
///   platform::unloadEngine(loader->module());   // at exit

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "appearance/skin_places.h"

namespace chengyu {

/// The skin engine's file, written and loaded at the places of skin_places.h by the platform's calls.
class EngineLoader : public EnginePlaces {
public:
    /// The engine's export, once a place has loaded it.
    virtual void* function() const = 0;
    /// The module loaded, to hand to `unloadEngine` at exit.
    virtual void* module() const = 0;
    /// The engine's file as loaded, e.g. "/run/user/1000/chengyu/SkinEngine.so".
    virtual const std::string& file() const = 0;
};

namespace platform {

/// Where the engine's places are on this system (read from the environment).
PlaceEnvironment placeEnvironment();
/// The steps that write and load the engine `image` at a place; `exportName` is the function the
/// engine must export.
std::unique_ptr<EngineLoader> engineLoader(std::span<const std::uint8_t> image, std::string exportName);
/// Unloads a module that `engineLoader` loaded.
void unloadEngine(void* module);

}  // namespace platform

}  // namespace chengyu
