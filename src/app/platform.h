// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// What the program's start-up and shutdown need from the platform. The order of the steps and the
/// rules are written once, in lifecycle.cc; each platform's files hold only the calls: the window
/// environment in lifecycle_qt.cc and lifecycle_win32.cc. The skin engine's file and the control
/// styling are the appearance room's (appearance/engine_loader.h, appearance/control_styling.h).
///
/// Example (what lifecycle.cc does with them):
///   platform::startWindowEnvironment("chengyu");
///   ProgramWindow* window = platform::createMainWindow();   // hidden
///   window->raiseCreated(); window->showCentred();
///   platform::runMessageLoop();                              // until the window is closed

#include <functional>
#include <memory>
#include <string_view>

#include "view/main_window_view.h"

namespace chengyu {

/// The program's main window as start-up sees it: a view of the controls that raises its events,
/// built hidden, and shown once its created event has run.
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;
    virtual MainWindowView& view() = 0;
    /// Binds the handlers; nullptr unbinds them, so that nothing fires while the window goes away.
    virtual void setEvents(MainWindowEvents* events) = 0;
    /// Runs the created event's handler: before the window is first shown.
    virtual void raiseCreated() = 0;
    /// Shows the window at its fixed outer size, centred on the screen.
    virtual void showCentred() = 0;
    /// Runs `task` once from the message loop, after the window's first frame has been painted; a
    /// platform that cannot tell when that is runs it at once.
    virtual void whenFirstPainted(const std::function<void()>& task) { task(); }
    /// The content box's text size in percent (view/zoom.h): put back without telling anyone, and
    /// `zoomed` called with each size the user zooms to.
    virtual int contentZoom() const = 0;
    virtual void setContentZoom(int percent) = 0;
    virtual void whenContentZoomed(std::function<void(int)> zoomed) = 0;
};

namespace platform {

// The window environment.

/// Starts the window environment once: the toolkit's application object, which sees `programName`
/// as its whole command line. Without a display the process ends here, with a message on standard
/// error and exit code -1, as a fatal error does.
void startWindowEnvironment(const char* programName);
/// The main window, built hidden and carrying the program's icon; nullptr when it cannot be built.
std::unique_ptr<ProgramWindow> createMainWindow();
/// Delivers events until the main window has been closed.
void runMessageLoop();
/// A modal error box owned by no window, caption and message in GBK; returns once it is answered.
void showErrorBox(std::string_view gbkCaption, std::string_view gbkMessage);
/// Ends the window environment after the window is gone.
void endWindowEnvironment();

}  // namespace platform

}  // namespace chengyu
