// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// One keystroke as the user sees it in the native window, on the shipped database: the handler, the
// list refill it makes, the messages the refill leaves for the message loop (the list box learns its
// new number of entries from one of them) and the paint that shows it (RedrawWindow with
// RDW_UPDATENOW over the window and its controls, so every control the handler changed is painted
// before the clock stops), beside
// a plain repaint of the same list (InvalidateRect + UpdateWindow on the idiom list), the yardstick.
// Three cases: the keyword "y" (initials), the two characters 一心, and the search button's handler
// with the empty keyword, which every record contains. Ours and the repaint alternate, round by
// round; each round times a batch of runs and reports the time of one. Goal: within 2.5 times the
// repaint, as on Linux. A last line times the list's scroll bar redrawn alone, a part of each case
// that the repaint leaves out.
//
//   keystroke_bench.exe [ROUNDS [RUNS_PER_ROUND]]     (defaults 15 and 20)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/win32/rounds.h"
#include "features/features.h"
#include "store/database.h"
#include "store/embedded_database.h"
#include "ui/win32/control_ids.h"
#include "ui/win32/main_window.h"

namespace chengyu {
namespace {

struct Case {
    const char* what;
    std::string keyword;  // GBK
    bool search;          // the search button's handler, else the keyword box's
};

// Delivers what is queued (the window's first paint, focus changes) before a round starts.
void pumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

template <typename Run>
double millisecondsPerRun(int runs, Run&& run) {
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        run();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    return spent.count() / runs;
}

int run(int rounds, int runs) {
    IdiomTable table;
    loadIdiomDatabase(table, embeddedDatabase());
    MainWindow window;
    DictionaryFeatures features(window, table);
    if (!window.create()) {
        std::fprintf(stderr, "keystroke_bench: the window cannot be created (is there a display?)\n");
        return 1;
    }
    window.showCentred();
    pumpMessages();
    const HWND list = window.control(kIdiomListId);

    const Case cases[] = {
        {"\"y\"", "y", false},
        {"\"\xE4\xB8\x80\xE5\xBF\x83\"", "\xD2\xBB\xD0\xC4", false},  // "一心" (UTF-8 label, GBK keyword)
        {"search, every record", "", true},
    };
    std::printf(
        "One keystroke in the window: handler + refill + paint, against a plain repaint of the same list;\n"
        "%d database records, %d interleaved rounds of %d runs each, time of one run\n\n",
        table.count(), rounds, runs);
    bench::printHeader("ours: median (range)", "repaint: median (range)");
    for (const Case& c : cases) {
        // The keyword goes in without an event: each run below is then one search of it.
        window.setEvents(nullptr);
        window.setBoxText(Box::keyword, c.keyword);
        window.setEvents(&features);
        auto keystroke = [&] {
            if (c.search) {
                features.onSearchClicked();
            } else {
                features.onKeywordChanged();
            }
            pumpMessages();
            ::RedrawWindow(window.handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        };
        auto repaint = [&] {
            ::InvalidateRect(list, nullptr, TRUE);
            ::UpdateWindow(list);
        };
        keystroke();
        pumpMessages();
        bench::Rounds ours, plain;
        for (int round = 0; round < rounds; ++round) {
            ours.add(millisecondsPerRun(runs, keystroke));
            plain.add(millisecondsPerRun(runs, repaint));
            pumpMessages();
        }
        bench::printRow(c.what, std::to_string(window.listItemCount()) + " entries", ours, plain, 2.5);
    }

    // The list's scroll bar redrawn alone, with the values it has: what each keystroke above pays for
    // the scroll bar that its new number of entries changes. The repaint leaves the scroll bar out.
    auto scrollBar = [&] {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        ::GetScrollInfo(list, SB_VERT, &info);
        ::SetScrollInfo(list, SB_VERT, &info, TRUE);
    };
    auto repaint = [&] {
        ::InvalidateRect(list, nullptr, TRUE);
        ::UpdateWindow(list);
    };
    bench::Rounds bar, plain;
    for (int round = 0; round < rounds; ++round) {
        bar.add(millisecondsPerRun(runs, scrollBar));
        plain.add(millisecondsPerRun(runs, repaint));
        pumpMessages();
    }
    bench::printPartRow("the scroll bar alone", std::to_string(window.listItemCount()) + " entries", bar,
                        plain);
    return 0;
}

}  // namespace
}  // namespace chengyu

int main(int argc, char** argv) {
    ::SetConsoleOutputCP(CP_UTF8);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
    if (rounds < 1 || runs < 1) {
        std::fprintf(stderr, "usage: keystroke_bench [ROUNDS [RUNS_PER_ROUND]]\n");
        return 2;
    }
    return chengyu::run(rounds, runs);
}
