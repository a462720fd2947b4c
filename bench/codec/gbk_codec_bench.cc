// SPDX-FileCopyrightText: 2026 The chengyu authors
// SPDX-License-Identifier: MIT

// GBK decoding as the list rows and the content box use it, beside glibc iconv as the baseline.

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

#include "text/gbk_codec.h"

namespace {

// A content-box sized text: an idiom entry of mixed Chinese and ASCII, repeated.
std::string sampleText(int repeats) {
    // 一心一意：(yī xīn yī yì)\r\n【出处】 ～\r\n
    const std::string entry =
        "\xD2\xBB\xD0\xC4\xD2\xBB\xD2\xE2\xA3\xBA(y\xA8\xA9 x\xA8\xA9"
        "n y\xA8\xA9 y\xA8\xAC)\r\n"
        "\xA1\xBE\xB3\xF6\xB4\xA6\xA1\xBF \xA1\xAB\r\n";
    std::string text;
    for (int i = 0; i < repeats; ++i) {
        text += entry;
    }
    return text;
}

void BM_GbkToUtf16(benchmark::State& state) {
    // The argument registered below, 1 or 100, sets how many copies of the sample entry make up
    // the text.
    const std::string text = sampleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(chengyu::gbkToUtf16(text));
    }
    // Throughput is counted in GBK input bytes, so the decoders here report rates on the same
    // measure.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GbkToUtf16)->Arg(1)->Arg(100);

void BM_IconvCp936ToUtf16(benchmark::State& state) {
    const std::string text = sampleText(static_cast<int>(state.range(0)));
    // The converter is opened once, outside the timed loop, and closed after it.
    iconv_t cd = iconv_open("UTF-16LE", "CP936");
    for (auto _ : state) {
        std::u16string out(text.size(), u'\0');
        // Calling iconv with all null pointers puts the converter back in its initial state, so
        // each iteration starts clean.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* outPtr = reinterpret_cast<char*>(out.data());
        // iconv counts the room left in bytes, so the buffer's char16_t count is doubled.
        std::size_t outLeft = out.size() * 2;
        iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // The unused room is dropped: with 8 units given (16 bytes) and 4 bytes left, the string
        // shrinks to 6 units.
        out.resize(out.size() - outLeft / 2);
        benchmark::DoNotOptimize(out);
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_IconvCp936ToUtf16)->Arg(1)->Arg(100);

void BM_GbkToUtf8(benchmark::State& state) {
    const std::string text = sampleText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(chengyu::gbkToUtf8(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GbkToUtf8)->Arg(1)->Arg(100);

void BM_Utf16ToGbk(benchmark::State& state) {
    // The text is decoded once before the loop, so only the encode is timed; this benchmark sets
    // no byte count.
    const std::u16string text = chengyu::gbkToUtf16(sampleText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(chengyu::utf16ToGbk(text));
    }
}
BENCHMARK(BM_Utf16ToGbk)->Arg(1)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
