// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The engine is looked for where it was written (the private folder), then in the executable's
// folder, then by its bare name in the system's library folders; every place is checked the same
// way, and the first foreign file found stops the program rather than being passed over.

#include "app/appearance.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QString>
#include <string>
#include <vector>

#include "app/control_styling.h"
#include "app/lifecycle.h"
#include "app/skin_loader.h"
#include "app/test_hooks.h"
#include "skin/skin_engine.h"
#include "ui/qt_text.h"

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
    const QByteArray wanted = qgetenv("CHENGYU_TEST_SKIN_EXPORT");
    if (!wanted.isEmpty()) {
        return wanted.toStdString();
    }
#endif
    return std::string(kSkinEngineExport);
}

}  // namespace

std::span<const std::uint8_t> skinEngineImage() {
    return {chengyu_skin_engine_image, chengyu_skin_engine_image_end};
}

std::span<const std::uint8_t> skinData() {
    return {chengyu_skin_data, chengyu_skin_data_end};
}

void setUpAppearance() {
    const std::string name(kSkinEngineFile);
    const std::string executableFolder = QCoreApplication::applicationDirPath().toStdString();

    // The load directory: the private folder, or none when the temporary folder cannot be used;
    // then the engine goes into the executable's folder, which is the current directory.
    SkinFolder loadFolder = openPrivateFolder(temporaryFolder());
    if (loadFolder) {
        writeEngineFile(loadFolder, name, skinEngineImage());
    } else {
        writeEngineFile(openFolder(executableFolder), name, skinEngineImage());
    }

    std::vector<EngineCandidate> candidates;
    candidates.push_back({std::move(loadFolder), name});
    candidates.push_back({openFolder(executableFolder), name});
    for (const std::string& folder : standardLibraryFolders()) {
        candidates.push_back({openFolder(folder), name});
    }
    const std::string function = exportName();
    const EngineLoad load = loadSkinEngine(candidates, skinEngineImage(), function.c_str());
    if (load.failure != EngineLoadFailure::none) {
        const std::string message = describeFailure(load, function);
        testhooks::trace(("skin-fatal " + message).c_str());
        fatalError(toGbk(QString::fromStdString(message)));
    }
    testhooks::trace(("skin-engine " + load.file).c_str());
    g_module = load.module;

    prepareControlStyling();
    static const char emptyText[] = "";
    const std::span<const std::uint8_t> data = skinData();
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(load.function);
    attach(data.data(), static_cast<std::uint32_t>(data.size()), emptyText, 0, 0, 0);

    setControlStyling(1);
}

void unloadSkinEngine() {
    if (g_module != nullptr) {
        ::dlclose(g_module);
        g_module = nullptr;
    }
}

}  // namespace chengyu
