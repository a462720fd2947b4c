// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The remembered settings: read from a file that may be missing, unreadable or malformed, and written
// atomically, on each system.

#include "config/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/user_files.h"

namespace chengyu {
namespace {

// A fresh folder for one test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() / ("chengyu-settings-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    void write(const std::filesystem::path& file, const std::string& bytes) const {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::filesystem::path m_folder;
};

TEST(Settings, ParsesWhatItWritesAndRefusesTheMalformed) {
    struct Case {
        std::string text;
        int zoom;
    };
    const Case cases[] = {
        {"zoom=125\n", 125},
        {"zoom=50", 50},
        {"zoom=300\r\n", 300},
        {"\nlater=1\nzoom=130\n", 130},  // an unknown key and an empty line are passed over
        {"", kDefaultZoom},
        {"zoom=49\n", kDefaultZoom},  // below the smallest step
        {"zoom=301\n", kDefaultZoom},
        {"zoom=big\n", kDefaultZoom},
        {"zoom=-100\n", kDefaultZoom},
        {"zoom=\n", kDefaultZoom},
        {"zoom=99999999999999999999\n", kDefaultZoom},
        {"zoom 125\n", kDefaultZoom},           // not key=value
        {"zoom=125\ngarbage\n", kDefaultZoom},  // a malformed file as a whole gives the defaults
        {"=125\n", kDefaultZoom},
        {std::string("\x00\xFF\xFE zoom=125", 11), kDefaultZoom},
        {"zoom=125\n" + std::string(kMaxSettingsBytes, '\n'), kDefaultZoom},  // too large
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseSettings(c.text).zoomPercent, c.zoom) << ::testing::PrintToString(c.text);
    }
    for (const int zoom : kZoomSteps) {
        EXPECT_EQ(parseSettings(settingsText(Settings{zoom})).zoomPercent, zoom);
    }
}

TEST(Zoom, StepsWithinBounds) {
    EXPECT_EQ(zoomIn(kDefaultZoom), 110);
    EXPECT_EQ(zoomOut(kDefaultZoom), 90);
    EXPECT_EQ(zoomIn(kZoomSteps.back()), kZoomSteps.back());
    EXPECT_EQ(zoomOut(kZoomSteps.front()), kZoomSteps.front());
    EXPECT_EQ(zoomIn(130), 150);  // a size between steps goes to the next step
    EXPECT_EQ(zoomOut(130), 125);
    int zoom = kDefaultZoom;
    for (int i = 0; i < 20; ++i) {
        zoom = zoomIn(zoom);
    }
    EXPECT_EQ(zoom, kZoomSteps.back());
}

// The wheel zooms a step a whole notch, whether the turn comes whole, in pieces or back and forth.
TEST(Zoom, WheelStepsAWholeNotch) {
    struct Case {
        std::vector<int> turns;
        int zoom;
    };
    const Case cases[] = {
        {{120}, 110},
        {{-120}, 90},
        {{40, 40, 39}, 100},
        {{40, 40, 40}, 110},
        {{360}, 150},
        {{90, -60, 90}, 110},
        {{-80, 40, 40}, 100},
        {{2400}, kZoomSteps.back()},
        {{-2400}, kZoomSteps.front()},
    };
    for (const Case& c : cases) {
        WheelZoom wheel;
        int zoom = kDefaultZoom;
        for (const int turn : c.turns) {
            zoom = wheel.turned(zoom, turn);
        }
        EXPECT_EQ(zoom, c.zoom) << c.turns.size() << " turns, first " << c.turns.front();
    }
}

// A missing file, a file that cannot be read (a folder where the file should be) and a malformed one
// each give the default size; none stops the program.
TEST_F(SettingsFileTest, MissingUnreadableOrMalformedGiveTheDefault) {
    EXPECT_EQ(loadSettings(m_folder / "missing.ini"), Settings{});
    EXPECT_EQ(loadSettings(std::filesystem::path()), Settings{});

    std::filesystem::create_directories(m_folder / "folder.ini");
    EXPECT_EQ(loadSettings(m_folder / "folder.ini"), Settings{});

    write(m_folder / "malformed.ini", "zoom=lots\n");
    EXPECT_EQ(loadSettings(m_folder / "malformed.ini"), Settings{});

    write(m_folder / "large.ini", std::string(1 << 20, 'z'));
    EXPECT_EQ(loadSettings(m_folder / "large.ini"), Settings{});

    write(m_folder / "good.ini", "zoom=175\n");
    EXPECT_EQ(loadSettings(m_folder / "good.ini").zoomPercent, 175);
}

// Saving makes the folder, replaces the file whole and leaves nothing else beside it.
TEST_F(SettingsFileTest, SavedAtomicallyAndReadBack) {
    const std::filesystem::path file = m_folder / "chengyu" / "settings.ini";
    ASSERT_TRUE(saveSettings(file, Settings{150}));
    EXPECT_EQ(loadSettings(file).zoomPercent, 150);
    write(file, "zoom=80\nlater=1\n");
    ASSERT_TRUE(saveSettings(file, Settings{200}));
    EXPECT_EQ(loadSettings(file).zoomPercent, 200);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "zoom=200\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
#ifndef _WIN32
    const auto permissions = std::filesystem::status(file.parent_path()).permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
#endif
}

// A file that cannot be written (its place is taken by a folder) leaves what was there.
TEST_F(SettingsFileTest, AFailedSaveLeavesTheOldFile) {
    std::filesystem::create_directories(m_folder / "taken.ini" / "inside");
    EXPECT_FALSE(saveSettings(m_folder / "taken.ini", Settings{150}));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "taken.ini" / "inside"));
    EXPECT_FALSE(saveSettings(std::filesystem::path(), Settings{150}));
}

TEST(UserConfigFolder, IsTheProgramsFolderInTheUsersConfiguration) {
    const std::filesystem::path folder = userConfigFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.filename(), "chengyu");
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_EQ(settingsFile(), folder / "settings.ini");
#ifndef _WIN32
    // XDG: $XDG_CONFIG_HOME when absolute, else $HOME/.config.
    const char* home = std::getenv("HOME");
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(userConfigFolder(), "/somewhere/config/chengyu");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(userConfigFolder(), std::filesystem::path(home) / ".config" / "chengyu");
    }
    ::unsetenv("XDG_CONFIG_HOME");
#endif
}

}  // namespace
}  // namespace chengyu
