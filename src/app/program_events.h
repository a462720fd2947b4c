// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The events of the program's main window: the dictionary features for the controls, and the
/// window's own created event, which sets up the appearance and then loads the idiom database into
/// the program's table.
///
/// Example:
///   ProgramEvents events(window, table);
///   window.setEvents(&events);
///   window.raiseCreated();   // setUpAppearance(), then loadEmbeddedDatabase(table)
///   events.afterFirstFrame(); // once the window has been painted: the further searches' readings

#include "features/features.h"

namespace chengyu {

class ProgramEvents final : public DictionaryFeatures {
public:
    ProgramEvents(MainWindowView& view, IdiomTable& table)
        : DictionaryFeatures(view, table), m_loadInto(table) {}
    void onWindowCreated() override;
    /// Takes or prepares what the further searches read, after the window's first frame, so that showing the
    /// window does not wait for it (a search that needs it before then prepares it itself).
    void afterFirstFrame();

private:
    IdiomTable& m_loadInto;
};

}  // namespace chengyu
