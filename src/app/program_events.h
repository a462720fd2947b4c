// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT
#pragma once

/// The events of the program's main window: the dictionary features for the controls, and the
/// window's own created event, which sets up the appearance and then loads the idiom database into
/// the process-wide table.
///
/// Example:
///   ProgramEvents events(window, idiomTable());
///   window.setEvents(&events);
///   window.raiseCreated();   // setUpAppearance(), then loadIdiomDatabase()

#include "features/features.h"

namespace chengyu {

class ProgramEvents final : public DictionaryFeatures {
public:
    using DictionaryFeatures::DictionaryFeatures;
    void onWindowCreated() override;
};

}  // namespace chengyu
