// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The engine goes to the first of the places of skin_places.h that both takes the file and loads
// it; the reasons of the places passed over are kept for the error box when none does.

#include "app/appearance.h"

#include <dlfcn.h>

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

#ifdef CHENGYU_TEST_HOOKS
// The loader as the tests need it: the system's temporary folder replaced by a scratch one
// (CHENGYU_TEST_SYSTEM_TEMP), no /proc (CHENGYU_TEST_DESCRIPTOR_FOLDER names another folder for the
// descriptors), and a folder whose loads fail as on a noexec mount (CHENGYU_TEST_NOEXEC), for
// machines where the tests cannot mount one.
class TestEnginePlaces final : public PosixEnginePlaces {
public:
    using PosixEnginePlaces::PosixEnginePlaces;

    StepResult open(const SkinPlace& place, std::string& folder) override {
        m_noExec = !qEnvironmentVariableIsEmpty("CHENGYU_TEST_NOEXEC") &&
                   place.parent == qgetenv("CHENGYU_TEST_NOEXEC").toStdString();
        return PosixEnginePlaces::open(place, folder);
    }
    StepResult load() override {
        return m_noExec ? StepResult{PlaceProblem::noExec, 0, {}} : PosixEnginePlaces::load();
    }

private:
    bool m_noExec = false;
};
using ProgramEnginePlaces = TestEnginePlaces;

std::string systemTemporaryFolder() {
    return qgetenv("CHENGYU_TEST_SYSTEM_TEMP").toStdString();
}
#else
using ProgramEnginePlaces = PosixEnginePlaces;

std::string systemTemporaryFolder() {
    return {};
}
#endif

}  // namespace

std::span<const std::uint8_t> skinEngineImage() {
    return {chengyu_skin_engine_image, chengyu_skin_engine_image_end};
}

std::span<const std::uint8_t> skinData() {
    return {chengyu_skin_data, chengyu_skin_data_end};
}

void setUpAppearance() {
    const std::string function = exportName();
    ProgramEnginePlaces places(skinEngineImage(), function);
#ifdef CHENGYU_TEST_HOOKS
    if (!qEnvironmentVariableIsEmpty("CHENGYU_TEST_DESCRIPTOR_FOLDER")) {
        places.setDescriptorFolder(qgetenv("CHENGYU_TEST_DESCRIPTOR_FOLDER").toStdString());
    }
#endif
    const EngineInstall install =
        installSkinEngine(skinPlaces(currentPlaceEnvironment(systemTemporaryFolder())), places);
    for (const PlaceAttempt& attempt : install.attempts) {
        if (attempt.result.problem != PlaceProblem::none) {
            testhooks::trace(("skin-skipped " + describeAttempt(attempt)).c_str());
        }
    }
    if (!install.loaded) {
        const std::string message = describeInstallFailure(install, function);
        testhooks::trace(
            ("skin-fatal " + QString::fromStdString(message).replace(u'\n', u' ').toStdString()).c_str());
        fatalError(toGbk(QString::fromStdString(message)));
    }
    testhooks::trace(("skin-engine " + places.file()).c_str());
    g_module = places.module();

    prepareControlStyling();
    static const char emptyText[] = "";
    const std::span<const std::uint8_t> data = skinData();
    auto* attach = reinterpret_cast<SkinAttachResourceFunction*>(places.function());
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
