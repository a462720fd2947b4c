// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The program's life, in order: the window environment, the empty idiom table, the exit routine
// slot, the main window (hidden, created event, shown), the message loop, then the exit sequence.
// The window and its events live in globals for the life of the process so that the exit sequence,
// which a fatal error can start from anywhere, releases exactly what exists. The platform's calls
// are in app/platform.h.

#include "app/lifecycle.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "app/appearance.h"
#include "app/platform.h"
#include "app/program_events.h"
#include "app/test_hooks.h"
#include "config/settings.h"
#include "store/idiom_table.h"
#include "text/gbk_codec.h"

namespace chengyu {

namespace {

// "成语词典"
constexpr std::string_view kCaption = "\xB3\xC9\xD3\xEF\xB4\xCA\xB5\xE4";
// "加载主窗口失败。"
constexpr std::string_view kWindowFailed = "\xBC\xD3\xD4\xD8\xD6\xF7\xB4\xB0\xBF\xDA\xCA\xA7\xB0\xDC\xA1\xA3";
// "内存不足，程序无法继续运行。"
constexpr std::string_view kOutOfMemory =
    "\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3\xA3\xAC\xB3\xCC\xD0\xF2\xCE\xDE\xB7\xA8\xBC\xCC\xD0\xF8\xD4\xCB\xD0\xD0"
    "\xA1\xA3";
using ExitRoutine = void (*)();

std::string g_programName = "chengyu";
bool g_environmentStarted = false;
std::unique_ptr<ProgramWindow> g_window;
ProgramEvents* g_events = nullptr;
ExitRoutine g_exitRoutine = nullptr;
IdiomTable* g_table = nullptr;
bool g_failing = false;

// Kept aside at start-up and given back when memory runs out, so that the error box can be built.
char* g_memoryReserve = nullptr;

void startEnvironment() {
    if (!g_environmentStarted) {
        g_environmentStarted = true;
        platform::startWindowEnvironment(g_programName.c_str());
    }
}

void outOfMemory() {
    if (g_failing) {
        // Memory ran out while the error box itself was being shown.
        std::_Exit(-1);
    }
    delete[] std::exchange(g_memoryReserve, nullptr);
    fatalError(kOutOfMemory);
}

// The program's one idiom table: made empty at start-up, filled by the created event, released by the
// exit routine.
void createIdiomTable() {
    g_table = new IdiomTable();
}

void releaseIdiomTable() {
    delete std::exchange(g_table, nullptr);
}

// The user's settings: the content box's zoom as it was left, read once the window's first frame is
// on screen (the start does not wait for the file), and written back at each zoom the user makes. A
// file that cannot be read gives the defaults; one that cannot be written leaves the zoom to this run.
Settings g_settings;
bool g_zoomedThisRun = false;

void rememberZoom(int percent) {
    g_zoomedThisRun = true;
    g_settings.zoomPercent = percent;
    saveSettings(settingsFile(), g_settings);
}

void putBackRememberedZoom() {
    if (g_window == nullptr || g_zoomedThisRun) {
        return;  // a zoom made before the file was read stands
    }
    g_settings = loadSettings(settingsFile());
    g_window->setContentZoom(g_settings.zoomPercent);
    testhooks::trace(("content-zoom " + std::to_string(g_window->contentZoom())).c_str());
}

}  // namespace

void setProgramName(const char* name) {
    g_programName = (name != nullptr && *name != '\0') ? name : "chengyu";
}

int startProgram() {
    g_memoryReserve = new char[256 * 1024];
    std::set_new_handler(&outOfMemory);

    startEnvironment();

    createIdiomTable();
    g_exitRoutine = &releaseIdiomTable;

    loadMainWindow();
    runMessageLoop();
    return 0;
}

void loadMainWindow() {
    g_window = platform::createMainWindow();
    if (g_window == nullptr) {
        fatalError(kWindowFailed);
    }
    g_events = new ProgramEvents(g_window->view(), *g_table);
    g_window->setEvents(g_events);

    g_window->raiseCreated();
    g_window->showCentred();
    g_window->whenContentZoomed(&rememberZoom);
    g_window->whenFirstPainted([] {
        if (g_events != nullptr) {
            g_events->afterFirstFrame();
        }
        putBackRememberedZoom();
    });
}

void runMessageLoop() {
    if (g_window != nullptr) {
        platform::runMessageLoop();
    }
}

void shutDown(int exitCode) {
    if (g_window != nullptr) {
        g_window->setEvents(nullptr);
        g_window.reset();
        testhooks::trace("window-released");
    }
    delete std::exchange(g_events, nullptr);

    if (const ExitRoutine routine = std::exchange(g_exitRoutine, nullptr)) {
        routine();
        testhooks::trace("exit-routine");
    }

    unloadSkinEngine();
    std::fflush(nullptr);
    if (g_failing) {
        // A fatal error may come from inside the window environment's own event dispatch: end here
        // without unwinding through it.
        std::_Exit(exitCode);
    }
    if (g_environmentStarted) {
        platform::endWindowEnvironment();
    }
    std::exit(exitCode);
}

void startupMessage(std::string_view utf8Message) {
    std::fprintf(stderr, "%s: %.*s\n", g_programName.c_str(), static_cast<int>(utf8Message.size()),
                 utf8Message.data());
    std::fflush(stderr);
}

void fatalError(std::string_view gbkMessage) {
    if (g_failing) {
        std::_Exit(-1);
    }
    g_failing = true;
    // On standard error too, for a start from a terminal or a session log.
    std::fprintf(stderr, "%s: %s\n", g_programName.c_str(), gbkToUtf8(gbkMessage).c_str());
    std::fflush(stderr);
    startEnvironment();
    platform::showErrorBox(kCaption, gbkMessage);
    g_exitRoutine = nullptr;
    shutDown(-1);
}

}  // namespace chengyu
