// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// The two hot paths of the core, each beside its baselines in one run:
// - the start-up load: ours against a plain split of the same bytes into views (no copies), on a
//   synthetic database of the shipped size and on the shipped database itself;
// - the scan that every keystroke runs: ours (over the packed keys) against the same match rule
//   read from every record's texts (the scan before the keys), the literal way that builds the
//   prefixes and their join for every record, and a bare pass over the key bytes (the floor);
// - how the load and the scan grow: the shipped database repeated 1, 2, 4 and 8 times (made here,
//   never shipped), each reporting its time per record.
// Run: build/release/bench/core/core_bench

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "text/text.h"

namespace chengyu {
namespace {

// 13,305 lines of 57 to 824 bytes, about 3.4 MB: 13 fields of random GBK characters and spaces,
// initials of four letters, deterministic.
const std::string& syntheticDatabase() {
    static const std::string bytes = [] {
        std::mt19937 random(20261213);
        auto character = [&](std::string& out) {
            out += static_cast<char>(0xB0 + random() % 0x38);
            out += static_cast<char>(0xA1 + random() % 0x5E);
        };
        std::string db;
        db.reserve(3'500'000);
        for (int line = 0; line < 13305; ++line) {
            // Most lines are short; a few are long, as in the real data.
            const int target = random() % 10 == 0 ? 300 + static_cast<int>(random() % 525)
                                                  : 57 + static_cast<int>(random() % 260);
            std::string text;
            for (int k = 0; k < 4; ++k) {
                character(text);
            }
            text += '*';
            const std::size_t nameEnd = text.size();
            std::array<std::string, 12> rest;
            for (int k = 0; k < 4; ++k) {
                rest[4] += static_cast<char>('a' + random() % 26);
            }
            int budget = target - static_cast<int>(nameEnd) - 4 - 11;
            for (int k = 0; k < 12; ++k) {
                if (k == 4) {
                    continue;
                }
                int share = k < 3 ? budget / 3 : 0;
                while (share >= 2) {
                    character(rest[static_cast<std::size_t>(k)]);
                    share -= 2;
                }
                if (rest[static_cast<std::size_t>(k)].empty()) {
                    rest[static_cast<std::size_t>(k)].push_back(' ');
                }
            }
            for (int k = 0; k < 12; ++k) {
                text.append(rest[static_cast<std::size_t>(k)]);
                if (k != 11) {
                    text.push_back('*');
                }
            }
            db.append(text).append("\r\n", 2);
        }
        return db;
    }();
    return bytes;
}

void loadOurs(benchmark::State& state, std::string_view bytes) {
    for (auto _ : state) {
        IdiomTable table;
        loadIdiomDatabase(table, bytes);
        benchmark::DoNotOptimize(table.count());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * static_cast<std::int64_t>(bytes.size())));
}

// Baseline: the same cutting into lines and fields, kept as views into the block. The list of views
// keeps its memory from one run to the next, so this measures the cutting alone.
void loadPlainSplit(benchmark::State& state, std::string_view bytes) {
    std::vector<std::array<std::string_view, kFieldCount>> records;
    for (auto _ : state) {
        records.clear();
        forEachPiece(bytes, "\r\n", [&](std::string_view line) {
            auto& fields = records.emplace_back();
            int k = 0;
            forEachPiece(line, "*", [&](std::string_view f) {
                if (k < kFieldCount) {
                    fields[static_cast<std::size_t>(k++)] = f;
                }
            });
        });
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * static_cast<std::int64_t>(bytes.size())));
}

void BM_LoadSynthetic_Ours(benchmark::State& s) {
    loadOurs(s, syntheticDatabase());
}
void BM_LoadSynthetic_PlainSplit(benchmark::State& s) {
    loadPlainSplit(s, syntheticDatabase());
}
void BM_LoadShipped_Ours(benchmark::State& s) {
    loadOurs(s, embeddedDatabase());
}
void BM_LoadShipped_PlainSplit(benchmark::State& s) {
    loadPlainSplit(s, embeddedDatabase());
}
BENCHMARK(BM_LoadSynthetic_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSynthetic_PlainSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShipped_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadShipped_PlainSplit)->Unit(benchmark::kMillisecond);

const IdiomTable& shippedTable() {
    static const IdiomTable table = [] {
        IdiomTable t;
        loadIdiomDatabase(t, embeddedDatabase());
        return t;
    }();
    return table;
}

// The keywords: initials (odd and even), characters, mixed. GBK: 一 D2 BB, 心 D0 C4.
const std::string kKeywords[] = {"y", "yx", "\xD2\xBB", "\xD2\xBB\xD0\xC4", "\xD0\xC4yx"};
const char* const kKeywordLabels[] = {"initials y", "initials yx", "characters 1", "characters 2",
                                      "mixed 1+yx"};

void scanOurs(benchmark::State& state) {
    const IdiomTable& table = shippedTable();
    const std::string& keyword = kKeywords[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        std::int32_t matches = 0;
        TypedKeywordScan(keyword).run(table, [&](std::int32_t) { ++matches; });
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel(kKeywordLabels[state.range(0)]);
}

// Baseline: the same rule read from every record's name and initials in place.
void scanRecords(benchmark::State& state) {
    const IdiomTable& table = shippedTable();
    const std::string& keyword = kKeywords[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        std::int32_t matches = 0;
        const TypedKeywordMatcher matcher(keyword);
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            matches += matcher(table.name(i), table.initials(i)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel(kKeywordLabels[state.range(0)]);
}

// Baseline: the match text of every record built as texts, then searched.
void scanLiteral(benchmark::State& state) {
    const IdiomTable& table = shippedTable();
    const std::string& keyword = kKeywords[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        std::int32_t matches = 0;
        const std::int32_t length = textLength(keyword);
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            const auto record = table.record(i);
            std::string matchText;
            if (isOddLength(length)) {
                matchText = textLeft(record->initials, length);
            } else {
                matchText = concatText(textLeft(record->name, length), textLeft(record->initials, length));
            }
            matches += findText(matchText, keyword) != -1 ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel(kKeywordLabels[state.range(0)]);
}

// Floor: one look at the first key byte of every record, nothing else.
void scanFloor(benchmark::State& state) {
    const IdiomTable& table = shippedTable();
    const std::string& keyword = kKeywords[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        std::int32_t matches = 0;
        for (std::int32_t i = 1; i <= table.count(); ++i) {
            const std::string_view key =
                isLeadByte(static_cast<unsigned char>(keyword[0])) ? table.name(i) : table.initials(i);
            matches += !key.empty() && key[0] == keyword[0] ? 1 : 0;
        }
        benchmark::DoNotOptimize(matches);
    }
}

BENCHMARK(scanOurs)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(scanRecords)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(scanLiteral)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(scanFloor)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The shipped database repeated `times` times, and its table.
const std::string& repeatedDatabase(std::int64_t times) {
    static std::map<std::int64_t, std::string> made;
    std::string& bytes = made[times];
    if (bytes.empty()) {
        for (std::int64_t i = 0; i < times; ++i) {
            bytes.append(embeddedDatabase());
        }
    }
    return bytes;
}

const IdiomTable& repeatedTable(std::int64_t times) {
    static std::map<std::int64_t, std::unique_ptr<IdiomTable>> made;
    std::unique_ptr<IdiomTable>& table = made[times];
    if (!table) {
        table = std::make_unique<IdiomTable>();
        loadIdiomDatabase(*table, repeatedDatabase(times));
    }
    return *table;
}

void perRecord(benchmark::State& state, std::int32_t records) {
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["ns_per_record"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * records * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Growth of the load: the database repeated 1, 2, 4, 8 times.
void BM_GrowthLoad(benchmark::State& state) {
    const std::string& bytes = repeatedDatabase(state.range(0));
    std::int32_t records = 0;
    for (auto _ : state) {
        IdiomTable table;
        loadIdiomDatabase(table, bytes);
        records = table.count();
        benchmark::DoNotOptimize(records);
    }
    perRecord(state, records);
}

// Growth of the scan, ours and the records' own texts, for the initials keyword "yx" and the
// characters 一心.
void growthScan(benchmark::State& state, bool packed) {
    const IdiomTable& table = repeatedTable(state.range(0));
    const std::string& keyword = kKeywords[static_cast<std::size_t>(state.range(1))];
    for (auto _ : state) {
        std::int32_t matches = 0;
        if (packed) {
            TypedKeywordScan(keyword).run(table, [&](std::int32_t) { ++matches; });
        } else {
            const TypedKeywordMatcher matcher(keyword);
            for (std::int32_t i = 1; i <= table.count(); ++i) {
                matches += matcher(table.name(i), table.initials(i)) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
    perRecord(state, table.count());
    state.SetLabel(kKeywordLabels[state.range(1)]);
}
void BM_GrowthScan_Ours(benchmark::State& s) {
    growthScan(s, true);
}
void BM_GrowthScan_Records(benchmark::State& s) {
    growthScan(s, false);
}

BENCHMARK(BM_GrowthLoad)->RangeMultiplier(2)->Range(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowthScan_Ours)->ArgsProduct({{1, 2, 4, 8}, {1, 3}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GrowthScan_Records)->ArgsProduct({{1, 2, 4, 8}, {1, 3}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chengyu

BENCHMARK_MAIN();
