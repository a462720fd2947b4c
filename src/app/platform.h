// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// What the program's start-up, appearance and shutdown need from the platform. The order of the
/// steps and the rules are written once, in lifecycle.cc and appearance.cc; each platform's files
/// hold only the calls: the window environment and the styling in *_qt.cc (a Windows build adds
/// *_win32.cc), the skin engine's file in *_posix.cc and *_win32.cc.
///
/// Example (what lifecycle.cc does with them):
///   platform::startWindowEnvironment("chengyu");
///   ProgramWindow* window = platform::createMainWindow();   // hidden
///   window->raiseCreated(); window->showCentred();
///   platform::runMessageLoop();                              // until the window is closed

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/skin_places.h"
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
};

/// The skin engine's file, written and loaded at the places of skin_places.h by the platform's calls.
class EngineLoader : public EnginePlaces {
public:
    /// The engine's export, once a place has loaded it.
    virtual void* function() const = 0;
    /// The module loaded, to hand to `unloadEngine` at exit.
    virtual void* module() const = 0;
    /// The engine's file as loaded, e.g. "/run/user/1000/chengyu/SkinEngine.so".
    virtual const std::string& file() const = 0;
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

// The skin engine.

/// Where the engine's places are on this system (read from the environment).
PlaceEnvironment placeEnvironment();
/// The steps that write and load the engine `image` at a place; `exportName` is the function the
/// engine must export.
std::unique_ptr<EngineLoader> engineLoader(std::span<const std::uint8_t> image, std::string exportName);
/// Unloads a module that `engineLoader` loaded.
void unloadEngine(void* module);

}  // namespace platform

// The flat styling of push buttons and edit boxes, in the window environment's own file.

/// Gets the styling ready before the skin engine is attached, so that the skin's fonts survive.
void prepareControlStyling();
/// Switches the styling: schemes 1 to 3 on, anything else off. Returns whether it is on.
bool setControlStyling(int scheme);

}  // namespace chengyu
