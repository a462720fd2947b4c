// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// One keystroke as the user sees it, on the shipped database in the real window: the handler, the
// list refill it makes, and the paint that shows it, for the keyword with the largest result of each
// kind (initials, characters, containment). Side by side in one run:
// - Ours: the dictionary's handler;
// - Literal: the same search done the literal way, building the prefixes and their join (or the
//   joined search text) of every record as new texts;
// - Floor: a bare pass over the key bytes of every record, with the same refill and paint;
// - RepaintOnly: a repaint of the same list with no data change (the yardstick).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <map>
#include <string>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "text/text.h"
#include "ui/main_window.h"

namespace chengyu {
namespace {

const IdiomTable& table() {
    static const IdiomTable loaded = [] {
        IdiomTable t;
        loadIdiomDatabase(t, embeddedDatabase());
        return t;
    }();
    return loaded;
}

struct Window {
    MainWindow view;
    DictionaryFeatures features{view, table()};
    Window() {
        view.setEvents(&features);
        view.showCentred();
        QApplication::processEvents();
    }
};

Window& window() {
    static Window* shown = new Window;
    return *shown;
}

void paint() {
    window().view.findChild<QListView*>(QStringLiteral("成语列表框"))->viewport()->repaint();
}

enum Kind { kInitials, kCharacters, kContainment };
const char* const kKindNames[] = {"initials", "characters", "containment"};

// The keyword of each kind whose result is largest in this database: the most common first letter
// of the initials, the most common first character, and the empty keyword for the containment
// search (every record).
std::string worstKeyword(Kind kind) {
    if (kind == kContainment) {
        return {};
    }
    std::map<std::string, int> counts;
    for (std::int32_t i = 1; i <= table().count(); ++i) {
        ++counts[std::string(kind == kInitials ? table().initials(i).substr(0, 1)
                                               : table().name(i).substr(0, 2))];
    }
    std::string best;
    int most = -1;
    for (const auto& [key, count] : counts) {
        if (count > most) {
            best = key, most = count;
        }
    }
    return best;
}

void setKeywordQuietly(const std::string& keyword) {
    // Put the keyword in place without running the handler, so each iteration measures one search.
    window().view.setEvents(nullptr);
    window().view.setBoxText(Box::keyword, keyword);
    window().view.setEvents(&window().features);
}

template <typename Matches>
void refillBy(const Matches& matches) {
    MainWindow& view = window().view;
    view.setListEnabled(true);
    view.listClear();
    for (std::int32_t i = 1; i <= table().count(); ++i) {
        if (matches(i)) {
            view.listAddItem(table().name(i), i);
        }
    }
}

void BM_Ours(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const std::string keyword = worstKeyword(kind);
    setKeywordQuietly(keyword);
    for (auto _ : state) {
        if (kind == kContainment) {
            window().features.onSearchClicked();
        } else {
            window().features.onKeywordChanged();
        }
        paint();
    }
    state.SetLabel(std::string(kKindNames[kind]) + ", " + std::to_string(window().view.listItemCount()) +
                   " entries");
}

void BM_Literal(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const std::string keyword = worstKeyword(kind);
    const std::int32_t length = textLength(keyword);
    for (auto _ : state) {
        refillBy([&](std::int32_t i) {
            const auto record = table().record(i);
            std::string text;
            if (kind == kContainment) {
                text = concatText(record->name, record->initials);
            } else if (isOddLength(length)) {
                text = textLeft(record->initials, length);
            } else {
                text = concatText(textLeft(record->name, length), textLeft(record->initials, length));
            }
            return findText(text, keyword) != -1;
        });
        paint();
    }
    state.SetLabel(kKindNames[kind]);
}

void BM_Floor(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const std::string keyword = worstKeyword(kind);
    for (auto _ : state) {
        refillBy([&](std::int32_t i) {
            if (keyword.empty()) {
                return true;
            }
            const std::string_view key = kind == kInitials ? table().initials(i) : table().name(i);
            return !key.empty() && key[0] == keyword[0];
        });
        paint();
    }
    state.SetLabel(kKindNames[kind]);
}

void BM_RepaintOnly(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    setKeywordQuietly(worstKeyword(kind));
    if (kind == kContainment) {
        window().features.onSearchClicked();
    } else {
        window().features.onKeywordChanged();
    }
    paint();
    for (auto _ : state) {
        paint();
    }
    state.SetLabel(kKindNames[kind]);
}

BENCHMARK(BM_Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Literal)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyu
