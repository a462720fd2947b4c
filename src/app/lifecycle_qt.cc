// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The window environment on Qt: the application object (with the checks for a display), the main
// window, the message loop and the error box.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "app/font_configuration_posix.h"
#include "app/platform.h"
#include "app/test_hooks_qt.h"
#include "text/escape.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"

// The program's resources (its icons) are compiled into the library that holds this file, and a
// program linked with that library takes them in only when it names them, as here.
static void registerProgramResources() {
    Q_INIT_RESOURCE(chengyu);
}

namespace chengyu {

namespace {

// Standard error only: without a display there is no box to show them in.
constexpr std::string_view kNoDisplay =
    "没有可用的图形显示：DISPLAY 和 WAYLAND_DISPLAY 都没有设置，窗口无法打开。"
    "请在图形桌面中启动本程序，或设置 DISPLAY 或 WAYLAND_DISPLAY。";
constexpr std::string_view kDisplayFailed = "无法连接图形显示，窗口无法打开：";

// The toolkit sees this one-entry command line and nothing else.
std::string g_name = "chengyu";
char* g_argv[] = {g_name.data(), nullptr};
int g_argc = 1;
QApplication* g_application = nullptr;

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
    std::fprintf(stderr, "%s: %.*s%.*s\n", g_name.c_str(), static_cast<int>(utf8Message.size()),
                 utf8Message.data(), static_cast<int>(detail.size()), detail.data());
    std::fflush(stderr);
    std::_Exit(-1);
}

// The toolkit's messages name what it found in the environment (a display, a runtime folder): they
// are passed on with their control characters escaped, so that printing them cannot retitle or
// clear the terminal. While the toolkit starts, a platform that cannot be opened ends in a fatal
// message of the toolkit, which would abort the process: it is turned into the program's own fatal
// path.
QtMessageHandler g_toolkitMessages = nullptr;
bool g_toolkitStarting = false;

void toolkitMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const std::string shown = escapeControls(message.toStdString(), Encoding::utf8, Backslash::kept);
    if (type == QtFatalMsg && g_toolkitStarting) {
        failWithoutWindow(kDisplayFailed, shown);
    }
    if (g_toolkitMessages != nullptr) {
        g_toolkitMessages(type, context, QString::fromStdString(shown));
    } else {
        std::fprintf(stderr, "%s\n", shown.c_str());
    }
}

// Fontconfig reads its configuration and its list of installed fonts the first time anything asks
// it for fonts: most of what the window's first font costs, and nothing of it needs the toolkit. A
// thread of its own loads them (font_configuration_posix.h) while the toolkit starts, and the window
// waits for it before it asks for its first font. Where the thread cannot be started, the toolkit
// has fontconfig do it when it first needs a font, as it always does.
class FontSetup {
public:
    FontSetup() = default;
    FontSetup(const FontSetup&) = delete;
    FontSetup& operator=(const FontSetup&) = delete;
    ~FontSetup() { wait(); }

    void start() {
        if (m_thread.joinable()) {
            return;
        }
        try {
            m_thread = std::thread([] { platform::loadFontConfiguration(); });
        } catch (const std::system_error&) {
        }
    }
    void wait() {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }

private:
    std::thread m_thread;
};

FontSetup g_fontSetup;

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

// The program's icon for its windows from here on, and for `window`, which is already shown.
void giveProgramIcon(QWidget* window) {
    if (QApplication::windowIcon().isNull()) {
        QApplication::setWindowIcon(programIcon());
    }
    if (window != nullptr) {
        window->setWindowIcon(QApplication::windowIcon());
        testhooks::traceWindowIcon(window);
    }
}

// Queues its task at the window's first paint event, so that it runs once the frame is complete and
// on screen.
class FirstPaintWatcher final : public QObject {
public:
    FirstPaintWatcher(QWidget* window, std::function<void()> task)
        : QObject(window), m_task(std::move(task)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_task) {
            // Two turns of the loop: the children paint after the window, and what their painting
            // queues goes first.
            QTimer::singleShot(0, watched, [watched, task = std::exchange(m_task, nullptr)]() mutable {
                QTimer::singleShot(0, watched, std::move(task));
            });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_task;
};

class QtProgramWindow final : public ProgramWindow {
public:
    QtProgramWindow() {
        // The program's icon comes right after the first frame: reading its images, and finding the
        // toolkit's image readers to read them with, is work that the first frame can do without.
        m_window.installEventFilter(new FirstPaintWatcher(&m_window, [this] { giveProgramIcon(&m_window); }));
        testhooks::watchWindow(&m_window);
    }
    MainWindowView& view() override { return m_window; }
    void setEvents(MainWindowEvents* events) override { m_window.setEvents(events); }
    void raiseCreated() override { m_window.raiseCreated(); }
    void showCentred() override { m_window.showCentred(); }
    void whenFirstPainted(const std::function<void()>& task) override {
        m_window.installEventFilter(new FirstPaintWatcher(&m_window, task));
    }
    int contentZoom() const override { return m_window.contentZoom(); }
    void setContentZoom(int percent) override { m_window.setContentZoom(percent); }
    void whenContentZoomed(std::function<void(int)> zoomed) override {
        m_window.setOnContentZoomed(std::move(zoomed));
    }

private:
    MainWindow m_window;
};

}  // namespace

namespace platform {

void startWindowEnvironment(const char* programName) {
    if (g_application != nullptr) {
        return;
    }
    g_name = programName;
    g_argv[0] = g_name.data();
    if (!displayAvailable()) {
        failWithoutWindow(kNoDisplay);
    }
    g_fontSetup.start();
    g_toolkitMessages = qInstallMessageHandler(&toolkitMessages);
    g_toolkitStarting = true;
    g_application = new QApplication(g_argc, g_argv);
    g_toolkitStarting = false;

    registerProgramResources();
    QApplication::setDesktopFileName(QStringLiteral("io.github.chengyu_dict.chengyu"));
    // The folder of the executable is the current directory from here on.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

std::unique_ptr<ProgramWindow> createMainWindow() {
    g_fontSetup.wait();
    return std::unique_ptr<ProgramWindow>(new (std::nothrow) QtProgramWindow());
}

void runMessageLoop() {
    QApplication::exec();
}

void showErrorBox(std::string_view gbkCaption, std::string_view gbkMessage) {
    g_fontSetup.wait();
    giveProgramIcon(nullptr);
    QMessageBox box(QMessageBox::Critical, fromGbk(gbkCaption), fromGbk(gbkMessage), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    testhooks::armFatalBox(&box);
    box.exec();
}

void endWindowEnvironment() {
    // Objects whose deletion was queued while the loop ran (a timer that fired last, a watcher done
    // with its work) are deleted now: the application's end would drop the queued deletions and
    // leave the objects behind.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete std::exchange(g_application, nullptr);
}

}  // namespace platform

}  // namespace chengyu
