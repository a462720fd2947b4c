// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Refilling the idiom list as one handler does (clear, then one append per entry) followed by the
// paint that shows it, for 100, 1,500, 13,305 and 30,654 entries of the embedded database:
// - Ours: MainWindow's listClear/listAddItem over the GBK list model, then a forced repaint;
// - QListWidget: clear() and addItem(QString) per entry, then its layout and a forced repaint
//   (the baseline);
// - RepaintOnly: a repaint of our filled list with no data change (the yardstick for the refill).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <string_view>
#include <vector>

#include "store/database.h"
#include "store/embedded_database.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"

namespace chengyu {
namespace {

const std::vector<std::string_view>& names() {
    static const IdiomTable table = [] {
        IdiomTable loaded;
        loadIdiomDatabase(loaded, embeddedDatabase());
        return loaded;
    }();
    static const std::vector<std::string_view> all = [] {
        std::vector<std::string_view> names;
        for (std::int32_t index = 1; index <= table.count(); ++index) {
            names.push_back(table.name(index));
        }
        return names;
    }();
    return all;
}

// The entry's name, cycling through the database when it holds fewer.
std::string_view nameAt(std::int64_t i) {
    return names()[static_cast<std::size_t>(i) % names().size()];
}

MainWindow& window() {
    static MainWindow* shown = [] {
        auto* made = new MainWindow();
        made->showCentred();
        QApplication::processEvents();
        return made;
    }();
    return *shown;
}

QListView* ourList() {
    return window().findChild<QListView*>(QStringLiteral("成语列表框"));
}

void refill(MainWindow& view, std::int64_t entries) {
    view.listClear();
    for (std::int64_t i = 0; i < entries; ++i) {
        view.listAddItem(nameAt(i), static_cast<std::int32_t>(i + 1));
    }
}

void BM_RefillOurs(benchmark::State& state) {
    MainWindow& view = window();
    for (auto _ : state) {
        refill(view, state.range(0));
        ourList()->viewport()->repaint();
    }
    if (view.listItemCount() != state.range(0)) {
        state.SkipWithError("the list does not hold the entries");
    }
}

void BM_RefillQListWidget(benchmark::State& state) {
    static QListWidget* list = [] {
        auto* made = new QListWidget();
        made->setGeometry(QRect(ourList()->mapToGlobal(QPoint(0, 0)), ourList()->size()));
        made->setFont(ourList()->font());
        made->show();
        QApplication::processEvents();
        return made;
    }();
    for (auto _ : state) {
        list->clear();
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            list->addItem(fromGbk(nameAt(i)));
        }
        // The layout that the view would run from its timer, so that the paint shows the entries.
        list->doItemsLayout();
        list->viewport()->repaint();
    }
    if (list->count() != state.range(0)) {
        state.SkipWithError("the list does not hold the entries");
    }
}

void BM_RepaintOnly(benchmark::State& state) {
    MainWindow& view = window();
    refill(view, state.range(0));
    ourList()->viewport()->repaint();
    for (auto _ : state) {
        ourList()->viewport()->repaint();
    }
}

void sizes(benchmark::internal::Benchmark* bench) {
    for (int entries : {100, 1500, 13305, 30654}) {
        bench->Arg(entries);
    }
    bench->Unit(benchmark::kMillisecond);
}

// Growth of the refill: every entry of the database repeated 1, 2, 4 and 8 times (the names cycle),
// with the paint, beside a repaint of the same list; time per entry as a counter.
void BM_GrowthRefill(benchmark::State& state) {
    MainWindow& view = window();
    const std::int64_t entries = state.range(0) * static_cast<std::int64_t>(names().size());
    for (auto _ : state) {
        refill(view, entries);
        ourList()->viewport()->repaint();
    }
    state.counters["ns_per_entry"] =
        benchmark::Counter(static_cast<double>(state.iterations() * entries) * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RefillOurs)->Apply(sizes);
BENCHMARK(BM_GrowthRefill)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillQListWidget)->Apply(sizes);
BENCHMARK(BM_RepaintOnly)->Apply(sizes);

}  // namespace
}  // namespace chengyu
