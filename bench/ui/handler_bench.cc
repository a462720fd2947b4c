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
// And for the further searches, which run only where the basic rules find nothing:
// - Further: the keystroke (or search click) whose basic scan finds nothing and whose further way
//   lists the most: the commonest five-letter start of the toneless readings, the wildcard pattern
//   *一*, Chinese text sought in the explanations, an English word;
// - FurtherRepaintOnly: a repaint of the same list (the yardstick: within 3 times).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <map>
#include <string>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "text/text.h"
#include "ui/qt/main_window.h"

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

struct FurtherCase {
    const char* what;
    bool search;  // the search button, else a keystroke
    std::string keyword;
};

const FurtherCase& furtherCase(std::int64_t which) {
    static const std::vector<FurtherCase> cases = [] {
        // The five-letter start of a toneless reading that the most records share.
        std::map<std::string, int> counts;
        const PreparedTexts& readings = window().features.texts();
        for (std::int32_t i = 1; i <= table().count(); ++i) {
            const std::string_view reading = readings.reading(i);
            if (reading.size() >= 5) {
                ++counts[std::string(reading.substr(0, 5))];
            }
        }
        std::string pinyin;
        int most = -1;
        for (const auto& [key, count] : counts) {
            if (count > most) {
                pinyin = key, most = count;
            }
        }
        return std::vector<FurtherCase>{
            {"full pinyin", false, pinyin},
            {"wildcards", false, "*\xD2\xBB*"},         // *一*
            {"explanation", true, "\xB8\xDF\xD0\xCB"},  // 高兴
            {"english", true, "happy"},
        };
    }();
    return cases[static_cast<std::size_t>(which)];
}

void runFurther(const FurtherCase& c) {
    if (c.search) {
        window().features.onSearchClicked();
    } else {
        window().features.onKeywordChanged();
    }
}

void BM_Further(benchmark::State& state) {
    const FurtherCase& c = furtherCase(state.range(0));
    // The readings are prepared at start-up, the meanings by the first meaning search
    // (BM_Prepare measures both).
    window().features.texts(true);
    setKeywordQuietly(c.keyword);
    for (auto _ : state) {
        runFurther(c);
        paint();
    }
    state.SetLabel(std::string(c.what) + ", " + std::to_string(window().view.listItemCount()) + " entries");
}

void BM_FurtherRepaintOnly(benchmark::State& state) {
    const FurtherCase& c = furtherCase(state.range(0));
    setKeywordQuietly(c.keyword);
    runFurther(c);
    paint();
    for (auto _ : state) {
        paint();
    }
    state.SetLabel(c.what);
}

// Preparing the further searches' texts: the readings (at start-up), the meanings too (on the first
// meaning search).
void BM_Prepare(benchmark::State& state) {
    for (auto _ : state) {
        PreparedTexts texts;
        if (state.range(0) == 0) {
            texts.prepare(table());
        } else {
            texts.prepareMeanings(table());
        }
        benchmark::DoNotOptimize(texts.count());
    }
    state.SetLabel(state.range(0) == 0 ? "readings" : "readings and meanings");
}

BENCHMARK(BM_Ours)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Literal)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOnly)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Further)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FurtherRepaintOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prepare)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chengyu
