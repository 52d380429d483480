// What the window computes per keystroke (the input check) and per Enter (the score), on the
// texts a user types; on x86-64 also the same work in the x87 unit (x87_bench.cpp).
#include "scoring/number_text.h"
#include "scoring/score.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void readLength(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::StrToFloat("100,5", ","));
}
BENCHMARK(readLength);

void readLongText(benchmark::State &state) {
    const std::string text = "0," + std::string(static_cast<std::size_t>(state.range(0)), '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::StrToFloat(text, ","));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(readLongText)->Arg(1000)->Arg(1 << 20);

void checkKeystroke(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::check("120", "100,5", ","));
}
BENCHMARK(checkKeystroke);

void checkRejectedText(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::check("120", "abc", ","));
}
BENCHMARK(checkRejectedText);

void scoreJump(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::score("101,5", "120", "18", "18,5", "17,5", ","));
}
BENCHMARK(scoreJump);

void writePoints(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::FloatToStrF(86.25, ","));
}
BENCHMARK(writePoints);

} // namespace
