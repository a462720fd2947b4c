// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The order of the program's appearance: the engine goes to the first of the places of
// skin_places.h that both takes the file and loads it (the reasons of the places passed over are kept
// for the error box when none does); the styling is put in place; the engine gets the skin data once;
// the styling is switched on. The platform's files do the writing, loading and drawing.

#include "app/appearance.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "app/test_hooks.h"
#include "appearance/control_styling.h"
#include "appearance/engine_loader.h"
#include "skin/skin_engine.h"
#include "text/escape.h"
#include "text/gbk_codec.h"

extern "C" const std::uint8_t chengyu_skin_engine_image[];
extern "C" const std::uint8_t chengyu_skin_engine_image_end[];
extern "C" const std::uint8_t chengyu_skin_data[];
extern "C" const std::uint8_t chengyu_skin_data_end[];

namespace chengyu {

namespace {

void* g_module = nullptr;

std::string exportName() {
#ifdef CHENGYU_TEST_HOOKS
    // Lets the tests ask for an export the engine lacks.
    if (const char* wanted = std::getenv("CHENGYU_TEST_SKIN_EXPORT"); wanted != nullptr && *wanted != '\0') {
        return wanted;
    }
#endif
    return std::string(kSkinEngineExport);
}

// The failure message in GBK for the error box. Folder names come from the system and may hold bytes
// that are not UTF-8: each such byte is shown as "?", and the rest of the message stays readable.
std::string messageInGbk(std::string_view utf8) {
    std::string valid;
    valid.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = firstUtf8Character(utf8.substr(at)).length;
        valid.append(length == 0 ? std::string_view("?") : utf8.substr(at, length));
        at += std::max<std::size_t>(length, 1);
    }
    return utf8ToGbk(valid).value_or("?");
}

}  // namespace

std::span<const std::uint8_t> skinEngineImage() {
    return {chengyu_skin_engine_image, chengyu_skin_engine_image_end};
}

std::span<const std::uint8_t> skinData() {
    return {chengyu_skin_data, chengyu_skin_data_end};
}

void setUpAppearance() {
    const std::string function = exportName();
    const std::unique_ptr<EngineLoader> places = platform::engineLoader(skinEngineImage(), function);
    const EngineInstall install = installSkinEngine(skinPlaces(platform::placeEnvironment()), *places);
    for (const PlaceAttempt& attempt : install.attempts) {
        if (attempt.result.problem != PlaceProblem::none) {
            testhooks::trace(("skin-skipped " + describeAttempt(attempt)).c_str());
        }
        // A file that is not ours where the engine goes is told even when a later place works.
        if (install.loaded && isForeignFileProblem(attempt.result.problem)) {
            startupMessage(describeAttempt(attempt));
        }
    }
    if (!install.loaded) {
        const std::string message = describeInstallFailure(install, function);
        std::string oneLine = message;
        std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
        testhooks::trace(("skin-fatal " + oneLine).c_str());
        fatalError(messageInGbk(message));
    }
    testhooks::trace(
        ("skin-engine " + escapeControls(places->file(), Encoding::utf8, Backslash::kept)).c_str());
    g_module = places->module();

    prepareControlStyling();
    static const char emptyText[] = "";
    const std::span<const std::uint8_t> data = skinData();
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(places->function());
    attach(data.data(), static_cast<std::uint32_t>(data.size()), emptyText, 0, 0, 0);

    setControlStyling(1);
}

void unloadSkinEngine() {
    platform::unloadEngine(g_module);
    g_module = nullptr;
}

}  // namespace chengyu
