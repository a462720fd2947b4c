// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The order of the skin engine's places, the search that passes over every kind of failure, and the
// words the user gets when nothing works. The steps are scripted: each place answers as the test says.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>

#include "appearance/skin_places.h"

namespace chengyu {
namespace {

// Renders each place as "parent/name", with "fresh " in front for a fresh place, so a case can
// list its expected places as plain strings; for example, a fresh place with parent /tmp and name
// chengyu-XXXXXX becomes "fresh /tmp/chengyu-XXXXXX".
std::vector<std::string> folders(const std::vector<SkinPlace>& places) {
    std::vector<std::string> result;
    for (const SkinPlace& place : places) {
        result.push_back((place.kind == PlaceKind::fresh ? "fresh " : "") + place.parent + "/" + place.name);
    }
    return result;
}

TEST(SkinPlaces, OrderAndWhatIsLeftOut) {
    struct Case {
        const char* what;
        PlaceEnvironment environment;
        std::vector<std::string> places;
    };
    // The environment fields go in the order runtime folder, TMPDIR, system temporary folder,
    // cache folder, then uid. The runtime and cache folders get "chengyu", the two temporary
    // folders get "chengyu-<uid>", and each temporary folder also gets a fresh template. A TMPDIR
    // of "/tmp/" counts as the same folder as "/tmp", so it adds no second pair.
    const Case cases[] = {
        {"everything set",
         {"/run/user/7", "/home/u/tmp", "/tmp", "/home/u/.cache", 7},
         {"/run/user/7/chengyu", "/home/u/tmp/chengyu-7", "/tmp/chengyu-7", "/home/u/.cache/chengyu",
          "fresh /home/u/tmp/chengyu-XXXXXX", "fresh /tmp/chengyu-XXXXXX"}},
        {"TMPDIR is the system's temporary folder, with a separator",
         {"", "/tmp/", "/tmp", "/root/.cache", 0},
         {"/tmp/chengyu-0", "/root/.cache/chengyu", "fresh /tmp/chengyu-XXXXXX"}},
        {"relative folders are left out",
         {"run", "tmp", "/tmp", "cache", 1000},
         {"/tmp/chengyu-1000", "fresh /tmp/chengyu-XXXXXX"}},
        {"nothing set", {"", "", "", "", 5}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folders(skinPlaces(c.environment)), c.places) << c.what;
    }
    // folders() shows only whether a place is fresh, so the kind of every place is checked here;
    // this uses the first case, which yields all six places.
    const std::vector<SkinPlace> places = skinPlaces(cases[0].environment);
    ASSERT_EQ(places.size(), 6u);
    const PlaceKind kinds[] = {PlaceKind::runtime, PlaceKind::temporary, PlaceKind::systemTemporary,
                               PlaceKind::cache,   PlaceKind::fresh,     PlaceKind::fresh};
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].kind, kinds[i]) << i;
    }
}

// Answers each step as scripted for the place ("parent/name"); a place not in the script succeeds.
class ScriptedPlaces final : public EnginePlaces {
public:
    // Holds the results the three steps give at one place; a default result has no problem.
    struct Script {
        StepResult open, write, load;
    };
    // The script is keyed by "parent/name". calls records every step in order, so a test can check
    // which steps ran and that each attempt was closed.
    std::map<std::string, Script> script;
    std::vector<std::string> calls;

    StepResult open(const SkinPlace& place, std::string& folder) override {
        // operator[] adds a default Script for a place that is not scripted. m_current keeps that
        // script so that write() and load() answer for the place opened last.
        m_current = script[place.parent + "/" + place.name];
        calls.push_back("open " + place.parent + "/" + place.name);
        // For an unusable parent, the folder reported is the parent itself rather than
        // parent/name; the failure message names "/run/user/7" for this reason.
        if (m_current.open.problem == PlaceProblem::parentUnusable) {
            folder = place.parent;
        }
        return m_current.open;
    }
    StepResult write() override {
        calls.push_back("write");
        return m_current.write;
    }
    StepResult load() override {
        calls.push_back("load");
        return m_current.load;
    }
    void close() override { calls.push_back("close"); }

private:
    Script m_current;
};

// The same environment as the first order case, so installSkinEngine gets all six places.
const PlaceEnvironment kEnvironment{"/run/user/7", "/home/u/tmp", "/tmp", "/home/u/.cache", 7};

// Whatever fails at a place (its folder, the write or the load), the next place is tried; the first
// that both takes and loads the engine ends the search.
TEST(InstallSkinEngine, EveryFailurePassesToTheNextPlace) {
    ScriptedPlaces steps;
    steps.script["/run/user/7/chengyu"].open = {PlaceProblem::parentUnusable, ENOENT, {}};
    steps.script["/home/u/tmp/chengyu-7"].open = {PlaceProblem::foreignOwner, 0, "1001"};
    // Traced: the runtime folder fails at open, the TMPDIR folder fails at open because it belongs
    // to uid 1001, /tmp/chengyu-7 opens and writes but fails to load, and the cache folder
    // succeeds. That makes four attempts, and neither fresh place is tried.
    steps.script["/tmp/chengyu-7"].load = {PlaceProblem::noExec, 0, {}};
    const EngineInstall install = installSkinEngine(skinPlaces(kEnvironment), steps);
    EXPECT_TRUE(install.loaded);
    ASSERT_EQ(install.attempts.size(), 4u);
    EXPECT_EQ(install.attempts.back().folder, "/home/u/.cache/chengyu");
    EXPECT_EQ(install.attempts.back().result.problem, PlaceProblem::none);
    // An attempt whose open fails goes straight to close, skipping write and load.
    const std::vector<std::string> calls = {"open /run/user/7/chengyu",
                                            "close",
                                            "open /home/u/tmp/chengyu-7",
                                            "close",
                                            "open /tmp/chengyu-7",
                                            "write",
                                            "load",
                                            "close",
                                            "open /home/u/.cache/chengyu",
                                            "write",
                                            "load",
                                            "close"};
    EXPECT_EQ(steps.calls, calls);
}

// An engine that loads but lacks its export is the same at every place: the search stops there.
TEST(InstallSkinEngine, MissingExportStopsTheSearch) {
    ScriptedPlaces steps;
    // Only the first place is scripted, so one attempt ends the search with nothing loaded.
    steps.script["/run/user/7/chengyu"].load = {PlaceProblem::missingExport, 0, {}};
    const EngineInstall install = installSkinEngine(skinPlaces(kEnvironment), steps);
    EXPECT_FALSE(install.loaded);
    ASSERT_EQ(install.attempts.size(), 1u);
    // The message has to name the engine file inside that folder and the missing export.
    const std::string message = describeInstallFailure(install, "SkinAttachResource");
    EXPECT_NE(message.find("/run/user/7/chengyu/SkinEngine.so"), std::string::npos) << message;
    EXPECT_NE(message.find("SkinAttachResource"), std::string::npos) << message;
}

// Every place fails: the message names each one with its reason in plain words, then what to do.
TEST(InstallSkinEngine, NothingWorksNamesEachPlaceAndWhy) {
    ScriptedPlaces steps;
    steps.script["/run/user/7/chengyu"].open = {PlaceProblem::parentUnusable, ENOENT, {}};
    steps.script["/home/u/tmp/chengyu-7"].open = {PlaceProblem::foreignOwner, 0, "1001"};
    // An errno travels with the problem and is turned into words after the reason, as with "磁盘已满"
    // in the expected message.
    steps.script["/tmp/chengyu-7"].write = {PlaceProblem::otherVersion, ENOSPC, {}};
    steps.script["/home/u/.cache/chengyu"].write = {PlaceProblem::cannotWrite, EROFS, {}};
    // Fresh places are keyed by their template name, because the script matches the "parent/name"
    // given in the place.
    steps.script["/home/u/tmp/chengyu-XXXXXX"].load = {PlaceProblem::noExec, 0, {}};
    steps.script["/tmp/chengyu-XXXXXX"].load = {PlaceProblem::noProc, 0, {}};
    const EngineInstall install = installSkinEngine(skinPlaces(kEnvironment), steps);
    EXPECT_FALSE(install.loaded);
    ASSERT_EQ(install.attempts.size(), 6u);

    const std::string message = describeInstallFailure(install, "SkinAttachResource");
    // There is one part per place, in the order tried, then two parts of advice: the TMPDIR hint,
    // and the mount command for the missing /proc.
    const char* expected[] = {
        "用户运行时文件夹（XDG_RUNTIME_DIR） /run/user/7：无法使用这个文件夹：不存在",
        "/home/u/tmp/chengyu-7：这个文件夹属于另一个用户（uid 1001），为安全起见不使用",
        "/tmp/chengyu-7：其中留有另一版本的皮肤引擎，无法换成本版本：磁盘已满",
        "/home/u/.cache/chengyu：无法写入皮肤引擎：所在的文件系统是只读的",
        "/home/u/tmp/chengyu-XXXXXX：所在的文件系统不允许执行程序（以 noexec 方式挂载）",
        "/tmp/chengyu-XXXXXX：系统没有挂载 /proc",
        "TMPDIR 设为一个属于您自己、可以写入、且所在文件系统允许执行程序的文件夹",
        "mount -t proc proc /proc",
    };
    for (const char* part : expected) {
        EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
    }
    // The otherVersion leftover must be described as another version of the engine, not as a
    // foreign file.
    EXPECT_EQ(message.find("不是本程序"), std::string::npos) << "a leftover of ours is no foreign file";
}

TEST(InstallSkinEngine, NoPlaceAtAll) {
    ScriptedPlaces steps;
    // With no places, nothing is attempted, yet the message still names the engine file and gives
    // the TMPDIR advice.
    const EngineInstall install = installSkinEngine({}, steps);
    EXPECT_FALSE(install.loaded);
    const std::string message = describeInstallFailure(install, "SkinAttachResource");
    EXPECT_NE(message.find("SkinEngine.so"), std::string::npos) << message;
    EXPECT_NE(message.find("TMPDIR"), std::string::npos) << message;
}

}  // namespace
}  // namespace chengyu
