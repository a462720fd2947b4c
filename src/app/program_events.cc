// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

#include "app/program_events.h"

#include "app/appearance.h"
#include "app/test_hooks.h"
#include "store/embedded_database.h"

namespace chengyu {

void ProgramEvents::onWindowCreated() {
    setUpAppearance();
    testhooks::onWindowCreated();
    testhooks::beforeDatabaseLoad();
    loadEmbeddedDatabase(m_loadInto);
}

void ProgramEvents::afterFirstFrame() {
    prepareSearches();
    testhooks::trace("searches-prepared");
}

}  // namespace chengyu
