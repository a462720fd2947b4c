// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Fontconfig's configuration as the window loads it: the same installed fonts and the same choices
// of font as after fontconfig's own start, and fontconfig's own start wherever that start does more.

#include "app/font_configuration_posix.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace chengyu::platform {
namespace {

const char* text(const FcChar8* value) {
    return reinterpret_cast<const char*>(value);
}

// Everything fontconfig says of a font, as one line.
std::string describe(FcPattern* pattern) {
    FcChar8* line = FcNameUnparse(pattern);
    std::string result = line != nullptr ? text(line) : "";
    FcStrFree(line);
    return result;
}

// The font `config` chooses for `request`, with every property it gives that font (file, face,
// hinting, antialiasing, subpixel order, ...), the way a toolkit asks for it.
std::string choice(FcConfig* config, const char* request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (font == nullptr) {
        return "no font";
    }
    std::string chosen = describe(font);
    FcPatternDestroy(font);
    return chosen;
}

std::vector<std::string> installedFonts(FcConfig* config) {
    std::vector<std::string> fonts;
    const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        fonts.push_back(describe(set->fonts[i]));
    }
    return fonts;
}

std::vector<std::string> strings(FcStrList* list) {
    std::vector<std::string> result;
    for (FcChar8* item = FcStrListNext(list); item != nullptr; item = FcStrListNext(list)) {
        result.emplace_back(text(item));
    }
    FcStrListDone(list);
    return result;
}

TEST(FontConfiguration, ChoosesAsFontconfigsOwnStart) {
    ASSERT_TRUE(loadFontConfiguration());
    FcConfig* loaded = FcConfigGetCurrent();
    FcConfig* own = FcInitLoadConfigAndFonts();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(loaded, own);

    EXPECT_EQ(strings(FcConfigGetConfigFiles(loaded)), strings(FcConfigGetConfigFiles(own)));
    EXPECT_EQ(strings(FcConfigGetFontDirs(loaded)), strings(FcConfigGetFontDirs(own)));
    const std::vector<std::string> fonts = installedFonts(loaded);
    EXPECT_FALSE(fonts.empty());
    EXPECT_EQ(fonts, installedFonts(own));
    // The window's families, a family that is not installed, and the generic ones.
    for (const char* request :
         {"Noto Sans CJK SC:pixelsize=14", "Noto Serif CJK SC:pixelsize=12", "SimSun:pixelsize=14",
          "sans-serif:lang=zh-cn", "serif", "monospace:weight=200", "DejaVu Sans:pixelsize=9"}) {
        SCOPED_TRACE(request);
        EXPECT_EQ(choice(loaded, request), choice(own, request));
    }
    FcConfigDestroy(own);
    // Fontconfig lets go of some of what it read only when told it is done, as a program's toolkit
    // tells it at exit; the leak check would otherwise count that.
    FcFini();
}

// A configuration file of `contents` in a folder of its own, named in FONTCONFIG_FILE.
class ConfigurationFile {
public:
    explicit ConfigurationFile(const std::string& contents) {
        std::string pattern = (std::filesystem::temp_directory_path() / "chengyu-fc-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        std::filesystem::create_directory(folder() + "/fonts");
        std::ofstream(file()) << contents;
    }
    ~ConfigurationFile() { std::filesystem::remove_all(m_folder); }
    std::string folder() const { return m_folder; }
    std::string file() const { return m_folder + "/fonts.conf"; }

private:
    std::string m_folder;
};

struct StartCase {
    const char* name;
    const char* debugging;  // FC_DEBUG, or nullptr
    const char* body;       // what the configuration holds between its tags; {} stands for its folder
    bool loadedItself;
};

// Exits with 0 when the configuration was loaded here, 1 when fontconfig's own start loaded it and
// the result names a cache folder (fontconfig adds one where the file names none), 2 otherwise.
[[noreturn]] void startAndExit(const ConfigurationFile& configuration, const char* debugging) {
    setenv("FONTCONFIG_FILE", configuration.file().c_str(), 1);
    if (debugging != nullptr) {
        setenv("FC_DEBUG", debugging, 1);
    }
    const bool itself = loadFontConfiguration();
    const bool hasCacheFolder = !strings(FcConfigGetCacheDirs(FcConfigGetCurrent())).empty();
    std::_Exit(itself ? 0 : hasCacheFolder ? 1 : 2);
}

TEST(FontConfiguration, LeavesToFontconfigWhatItsOwnStartDoesMore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const StartCase cases[] = {
        {"a whole configuration", nullptr, "<dir>{}/fonts</dir><cachedir>{}/cache</cachedir>", true},
        {"debugging output asked for", "1", "<dir>{}/fonts</dir><cachedir>{}/cache</cachedir>", false},
        {"no cache folder named", nullptr, "<dir>{}/fonts</dir>", false},
        {"a configuration that does not parse", nullptr, "<dir>{}/fonts</dir><cachedir>", false},
    };
    for (const StartCase& start : cases) {
        SCOPED_TRACE(start.name);
        std::string body = start.body;
        ConfigurationFile configuration("");
        for (std::size_t at = body.find("{}"); at != std::string::npos; at = body.find("{}")) {
            body.replace(at, 2, configuration.folder());
        }
        std::ofstream(configuration.file())
            << "<?xml version=\"1.0\"?>\n<fontconfig>" << body << "</fontconfig>\n";
        EXPECT_EXIT(startAndExit(configuration, start.debugging),
                    ::testing::ExitedWithCode(start.loadedItself ? 0 : 1), "");
    }
}

}  // namespace
}  // namespace chengyu::platform
