// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "app/program_events.h"

#include "app/appearance.h"
#include "app/test_hooks.h"
#include "features/embedded_readings.h"
#include "store/embedded_database.h"

namespace chengyu {

void ProgramEvents::onWindowCreated() {
    setUpAppearance();
    testhooks::onWindowCreated();
    testhooks::beforeDatabaseLoad();
    loadEmbeddedDatabase(m_loadInto);
}

void ProgramEvents::afterFirstFrame() {
    // The readings the build prepared beside the database, where it could; otherwise from the table.
    if (!adoptReadings(embeddedReadings(), embeddedDatabase().size())) {
        prepareSearches();
    }
    testhooks::trace("searches-prepared");
}

}  // namespace chengyu
