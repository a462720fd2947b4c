// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// Running a companion request on an in-memory view through the dictionary's handlers, as a user of
// the window would.

#include "cli/companion.h"

#include <random>

#include "cli/companion_output.h"
#include "features/extended_search.h"
#include "features/features.h"
#include "store/database.h"
#include "text/gbk_codec.h"
#include "view/memory_view.h"

namespace chengyu {

namespace {

using Command = CompanionRequest::Command;

// `text` with each CR LF written as LF alone.
std::string withLineFeeds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\r' || at + 1 == text.size() || text[at + 1] != '\n') {
            lines += text[at];
        }
    }
    return lines;
}

bool listsNoMatch(const MemoryView& view) {
    return view.listItemCount() == 1 && view.listItemValue(0) == 0;
}

// Writes `name` into the keyword box, as a user typing it would, and gives the position of the
// first entry that shows exactly that name, or -1. The search lists records in table order, so
// that entry is the first record of the name.
std::int32_t typeAndFind(MemoryView& view, std::string_view name) {
    view.setBoxText(Box::keyword, name);
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        if (view.listItemValue(p) != 0 && view.listItemText(p) == name) {
            return p;
        }
    }
    return -1;
}

CompanionOutcome notFound(std::string_view what) {
    return CompanionOutcome{"", messageLine(what), 1};
}

// The idiom indexes of the list's entries, the no-match entry left out.
std::vector<std::int32_t> listedIndexes(const MemoryView& view) {
    std::vector<std::int32_t> indexes;
    for (std::int32_t p = 0; p < view.listItemCount(); ++p) {
        if (view.listItemValue(p) != 0) {
            indexes.push_back(view.listItemValue(p));
        }
    }
    return indexes;
}

// The idiom indexes of the records that `matches`, in table order.
template <typename Matches>
std::vector<std::int32_t> indexesWhere(const IdiomTable& table, Matches&& matches) {
    std::vector<std::int32_t> indexes;
    for (std::int32_t i = 1; i <= table.count(); ++i) {
        if (matches(i)) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

// Chains the named idioms by double-clicking each in the list its name brings up, as a user of the
// window would. Gives the first name that is not in the dictionary, if any.
std::optional<std::string> chainByCharacter(MemoryView& view, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::int32_t position = typeAndFind(view, name);
        if (position < 0) {
            return name;
        }
        view.doubleClick(position);
    }
    return std::nullopt;
}

// Chains the named idioms by sound: an idiom fits when its first syllable without tone equals the
// last syllable of the idiom before it. The chain goes to the chain box and the idioms that may come
// next to the list, in table order.
std::optional<std::string> chainBySound(MemoryView& view, DictionaryFeatures& features,
                                        const std::vector<std::string>& names) {
    const IdiomTable& table = features.table();
    const PreparedTexts& readings = features.texts();
    std::string chain;
    std::int32_t previous = 0;
    for (const std::string& name : names) {
        const std::int32_t position = typeAndFind(view, name);
        if (position < 0) {
            return name;
        }
        const std::int32_t index = view.listItemValue(position);
        const std::string_view first = readings.firstSyllable(index);
        const bool fits = previous != 0 && !first.empty() && first == readings.lastSyllable(previous);
        chain = fits ? appendToChain(chain, name) : name;
        previous = index;
    }
    view.setBoxText(Box::chain, chain);
    view.setListEnabled(true);
    view.listClear();
    const std::string_view last = readings.lastSyllable(previous);
    for (std::int32_t i = 1; i <= table.count() && !last.empty(); ++i) {
        if (readings.firstSyllable(i) == last) {
            view.listAddItem(table.name(i), i);
        }
    }
    return std::nullopt;
}

}  // namespace

CompanionOutcome runRequest(const CompanionRequest& request, const IdiomTable& table,
                            std::string_view readings, std::uint64_t databaseBytes) {
    MemoryView view;
    DictionaryFeatures features(view, table);
    if (!readings.empty()) {
        features.adoptReadings(readings, databaseBytes);
    }
    view.setEvents(&features);
    // Messages name what was asked for in the output's encoding.
    const auto shown = [&](std::string_view gbkText) {
        return request.gbk ? std::string(gbkText) : gbkToUtf8(gbkText);
    };

    CompanionOutcome outcome;
    std::vector<std::int32_t> found;  // the records a --json document lists
    std::string chainText;            // chain: the chain box's text
    switch (request.command) {
        case Command::type:
            view.setBoxText(Box::keyword, request.texts.front());
            outcome.out = listLines(view, request.indexed);
            outcome.status = listsNoMatch(view) ? 1 : 0;
            if (view.listItemCount() == 1 && outcome.status == 0) {
                outcome.out += '\n';
                outcome.out += view.boxText(Box::content);
                outcome.out += '\n';
            }
            found = listedIndexes(view);
            break;
        case Command::search:
            view.setBoxText(Box::keyword, request.texts.front());
            view.clickSearch();
            outcome.out = listLines(view, request.indexed);
            outcome.status = view.listItemCount() > 0 ? 0 : 1;
            found = listedIndexes(view);
            break;
        case Command::show:
            if (request.texts.empty()) {
                if (request.index > table.count()) {
                    outcome = notFound(
                        std::string("no idiom has the index ").append(std::to_string(request.index)));
                    break;
                }
                // The entry a search would list for that record, selected as a user would.
                view.listAddItem(table.name(request.index), request.index);
                view.selectEntry(0);
            } else {
                const std::int32_t position = typeAndFind(view, request.texts.front());
                if (position < 0) {
                    outcome = notFound(
                        withQuoted("no idiom is named ", shown(request.texts.front()), "", request.gbk));
                    break;
                }
                view.selectEntry(position);
            }
            outcome.out = view.boxText(Box::content) + '\n';
            found = {view.listItemValue(view.listSelectedIndex())};
            break;
        case Command::chain: {
            const std::optional<std::string> missing = request.sound
                                                           ? chainBySound(view, features, request.texts)
                                                           : chainByCharacter(view, request.texts);
            if (missing) {
                outcome = notFound(withQuoted("no idiom is named ", shown(*missing), "", request.gbk));
                break;
            }
            chainText = view.boxText(Box::chain);
            outcome.out = chainText + "\n\n" + listLines(view, request.indexed);
            found = listedIndexes(view);
            break;
        }
        case Command::pinyin: {
            const std::string key = pinyinKey(request.texts.front(), 1).value_or("");
            const PreparedTexts& readings = features.texts();
            found = indexesWhere(table, [&](std::int32_t i) { return readings.beginsWith(i, key); });
            break;
        }
        case Command::pattern: {
            const std::string& text = request.texts.front();
            if (StructurePattern::isStructureWord(text)) {
                const StructurePattern structure(text);
                found = indexesWhere(table, [&](std::int32_t i) { return structure.matches(table.name(i)); });
            } else {
                const WildcardPattern pattern(text);
                found = indexesWhere(table, [&](std::int32_t i) { return pattern.matches(table.name(i)); });
            }
            break;
        }
        case Command::meaning: {
            const std::string& text = request.texts.front();
            const auto add = [&](std::int32_t i) { found.push_back(i); };
            if (isChineseText(text)) {
                features.texts(true).forEachExplained(text, add);
            } else {
                features.texts(true).forEachInEnglish(EnglishPhrase(text), add);
            }
            break;
        }
        case Command::random: {
            if (table.count() == 0) {
                outcome = notFound("the dictionary holds no idiom");
                break;
            }
            const std::uint64_t seed = request.seed ? *request.seed : std::random_device{}();
            features.showRandomIdiom(seed);
            const std::int32_t index = view.listItemValue(0);
            outcome.out = listLines(view, request.indexed) + '\n' + view.boxText(Box::content) + '\n';
            found = {index};
            break;
        }
    }
    const bool listed = request.command == Command::pinyin || request.command == Command::pattern ||
                        request.command == Command::meaning;
    if (listed) {
        for (const std::int32_t i : found) {
            view.listAddItem(table.name(i), i);
        }
        outcome.out = listLines(view, request.indexed);
        outcome.status = found.empty() ? 1 : 0;
    }
    if (request.json) {
        outcome.out = jsonDocument(request, table, found, chainText);
        return outcome;  // UTF-8 already
    }
    if (!request.crlf) {
        outcome.out = withLineFeeds(outcome.out);
    }
    if (!request.gbk) {
        outcome.out = gbkToUtf8(outcome.out);
    }
    return outcome;
}

}  // namespace chengyu
