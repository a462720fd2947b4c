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
// Standard error only: without a display there is no box to show them in.
constexpr std::string_view kNoDisplay =
    "没有可用的图形显示：DISPLAY 和 WAYLAND_DISPLAY 都没有设置，窗口无法打开。"
    "请在图形桌面中启动本程序，或设置 DISPLAY 或 WAYLAND_DISPLAY。";
constexpr std::string_view kDisplayFailed = "无法连接图形显示，窗口无法打开：";

using ExitRoutine = void (*)();

// The toolkit sees this one-entry command line and nothing else.
char* g_argv[] = {nullptr, nullptr};
int g_argc = 1;

QApplication* g_application = nullptr;
MainWindow* g_window = nullptr;
ProgramEvents* g_events = nullptr;
ExitRoutine g_exitRoutine = nullptr;
IdiomTable* g_table = nullptr;
bool g_loopRunning = false;
bool g_failing = false;

// Kept aside at start-up and given back when memory runs out, so that the error box can be built.
char* g_memoryReserve = nullptr;

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// A display to open the window on, or a toolkit platform chosen explicitly (offscreen, vnc, ...).
bool displayAvailable() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

// The fatal path before the toolkit is up: the message on standard error, exit code -1.
[[noreturn]] void failWithoutWindow(std::string_view utf8Message, std::string_view detail = {}) {
    std::fprintf(stderr, "%s: %.*s%.*s\n", g_argv[0] != nullptr ? g_argv[0] : "chengyu",
                 static_cast<int>(utf8Message.size()), utf8Message.data(), static_cast<int>(detail.size()),
                 detail.data());
    std::fflush(stderr);
    std::_Exit(-1);
}

// While the toolkit starts, a platform that cannot be opened ends in a fatal message of the toolkit,
// which would abort the process: it is turned into the program's own fatal path.
QtMessageHandler g_toolkitMessages = nullptr;

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        failWithoutWindow(kDisplayFailed, message.toStdString());
    }
    if (g_toolkitMessages != nullptr) {
        g_toolkitMessages(type, context, message);
    }
}

void ensureApplication() {
    if (g_application == nullptr) {
        if (g_argv[0] == nullptr) {
            static char fallbackName[] = "chengyu";
            g_argv[0] = fallbackName;
        }
        if (!displayAvailable()) {
            failWithoutWindow(kNoDisplay);
        }
        g_toolkitMessages = qInstallMessageHandler(&startupMessages);
        g_application = new QApplication(g_argc, g_argv);
        qInstallMessageHandler(std::exchange(g_toolkitMessages, nullptr));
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

QIcon programIcon() {
    // The drawing scales to any size where the desktop has Qt's SVG support; the two renders are
    // used as they are at their sizes, and everywhere without it.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/chengyu.svg"));
    icon.addFile(QStringLiteral(":/icons/chengyu-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/chengyu-48.png"), QSize(48, 48));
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
    g_events = new ProgramEvents(*g_window, *g_table);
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
    // On standard error too, for a start from a terminal or a session log.
    const std::string utf8 = fromGbk(gbkMessage).toStdString();
    std::fprintf(stderr, "%s: %s\n", g_argv[0] != nullptr ? g_argv[0] : "chengyu", utf8.c_str());
    std::fflush(stderr);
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
