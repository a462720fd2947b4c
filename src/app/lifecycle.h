// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// Start-up, the message loop and shutdown of the program, and its one way to stop on a fatal error.
///
/// The order is fixed: the idiom table exists (empty) and its release sits in the exit routine slot
/// before the window is built; the window is built hidden, its created event loads the database, and
/// only then is it shown and the loop run. After the loop the window is released, the exit routine
/// runs once, the skin engine is unloaded and the process ends with code 0. A fatal error shows a
/// modal box owned by no window and ends the process with code -1 without the exit routine.
///
/// Example (the whole process entry):
///   int main(int, char** argv) {
///       chengyu::setProgramName(argv[0]);          // the only thing taken from the command line
///       chengyu::shutDown(chengyu::startProgram()); // does not return
///   }

#include <string_view>

namespace chengyu {

/// The name handed to the toolkit as its whole command line. Call before `startProgram`.
void setProgramName(const char* name);

/// Initialises the toolkit, creates the idiom table, fills the exit routine slot, loads the main
/// window and runs the message loop until the window is closed. Returns 0. Without a display
/// (neither DISPLAY nor WAYLAND_DISPLAY, and no QT_QPA_PLATFORM), or when the toolkit cannot open the
/// display or platform it was given, the process ends on the fatal path with a message on standard
/// error and exit code -1, before anything else.
int startProgram();

/// Builds the main window hidden, raises its created event (appearance, then the database), shows it
/// centred. A window that cannot be built is a fatal error.
void loadMainWindow();

/// Delivers events until the main window has been closed; returns at once when there is no window.
void runMessageLoop();

/// Releases the window, runs the exit routine once if the slot holds one, unloads the skin engine
/// and ends the process with `exitCode`.
[[noreturn]] void shutDown(int exitCode);

/// Writes `utf8Message` on standard error, where the fatal message goes too, as one line naming the
/// program ("chengyu: ..."): what the user should know of a start that goes on.
void startupMessage(std::string_view utf8Message);

/// Writes `gbkMessage` (as UTF-8) on standard error, shows it in a modal error box owned by no
/// window, waits for OK, empties the exit routine slot and ends the process with exit code -1.
[[noreturn]] void fatalError(std::string_view gbkMessage);

}  // namespace chengyu
