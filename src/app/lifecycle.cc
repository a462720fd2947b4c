// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The program's life, in order: the toolkit, the empty idiom table, the exit routine slot, the main
// window (hidden, created event, shown), the message loop, then the exit sequence. The window and
// its events live in globals for the life of the process so that the exit sequence, which a fatal
// error can start from anywhere, releases exactly what exists.

#include "app/lifecycle.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include "app/appearance.h"
#include "app/program_events.h"
#include "app/test_hooks.h"
#include "store/idiom_table.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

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

// The toolkit sees this one-entry command line and nothing else.
char* g_argv[] = {nullptr, nullptr};
int g_argc = 1;

QApplication* g_application = nullptr;
MainWindow* g_window = nullptr;
ProgramEvents* g_events = nullptr;
ExitRoutine g_exitRoutine = nullptr;
bool g_loopRunning = false;
bool g_failing = false;

// Kept aside at start-up and given back when memory runs out, so that the error box can be built.
char* g_memoryReserve = nullptr;

void ensureApplication() {
    if (g_application == nullptr) {
        if (g_argv[0] == nullptr) {
            static char fallbackName[] = "chengyu";
            g_argv[0] = fallbackName;
        }
        g_application = new QApplication(g_argc, g_argv);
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

QIcon programIcon() {
    // The drawing scales to any size where the desktop has Qt's SVG support; the renders are used as
    // they are at their sizes, and everywhere without it (64 pixels: the 32-pixel icon at a scale
    // factor of 2).
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/chengyu.svg"));
    icon.addFile(QStringLiteral(":/icons/chengyu-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/chengyu-48.png"), QSize(48, 48));
    icon.addFile(QStringLiteral(":/icons/chengyu-64.png"), QSize(64, 64));
    return icon;
}

}  // namespace

void setProgramName(const char* name) {
    static std::string stored;
    stored = (name != nullptr && *name != '\0') ? name : "chengyu";
    g_argv[0] = stored.data();
}

int startProgram() {
    g_memoryReserve = new char[256 * 1024];
    std::set_new_handler(&outOfMemory);

    ensureApplication();
    QApplication::setDesktopFileName(QStringLiteral("io.github.chengyu_dict.chengyu"));
    QApplication::setWindowIcon(programIcon());
    // The folder of the executable is the current directory from here on.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    createIdiomTable();
    g_exitRoutine = &releaseIdiomTable;

    loadMainWindow();
    runMessageLoop();
    return 0;
}

void loadMainWindow() {
    auto* window = new (std::nothrow) MainWindow();
    if (window == nullptr) {
        fatalError(kWindowFailed);
    }
    g_window = window;
    g_window->setWindowIcon(QApplication::windowIcon());
    g_events = new ProgramEvents(*g_window, idiomTable());
    g_window->setEvents(g_events);
    testhooks::watchWindow(g_window);

    g_window->raiseCreated();
    if (g_window != nullptr) {
        g_window->showCentred();
    }
}

void runMessageLoop() {
    g_loopRunning = true;
    if (g_window == nullptr) {
        return;
    }
    QApplication::exec();
}

void shutDown(int exitCode) {
    if (g_window != nullptr) {
        g_window->setEvents(nullptr);
        delete std::exchange(g_window, nullptr);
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
        // A fatal error may come from inside the toolkit's own event dispatch: end here without
        // unwinding through it.
        std::_Exit(exitCode);
    }
    delete std::exchange(g_application, nullptr);
    std::exit(exitCode);
}

void fatalError(std::string_view gbkMessage) {
    if (g_failing) {
        std::_Exit(-1);
    }
    g_failing = true;
    ensureApplication();
    {
        QMessageBox box(QMessageBox::Critical, fromGbk(kCaption), fromGbk(gbkMessage), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        testhooks::armFatalBox(&box);
        box.exec();
    }
    g_exitRoutine = nullptr;
    shutDown(-1);
}

}  // namespace chengyu
