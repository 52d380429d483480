// What the window computes per keystroke (the input check) and per Enter (the score), on the
// texts a user types, in the program's engine and in each engine by name: "x87" (on x86-64 only)
// and "portable".
#include "scoring/number_text.h"
#include "scoring/portable_engine.h"
#include "scoring/score.h"
#include "scoring/score_steps.h"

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

// The same work in each engine by name.
template <class Engine> void readLengthIn(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::readTextWith<Engine>("100,5", ","));
}
template <class Engine> void readLongTextIn(benchmark::State &state) {
    const std::string text = "0," + std::string(1000, '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::readTextWith<Engine>(text, ","));
}
template <class Engine> void checkKeystrokeIn(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::checkWith<Engine>("120", "100,5", ","));
}
template <class Engine> void scoreJumpIn(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            scoring::scoreWith<Engine>("101,5", "120", "18", "18,5", "17,5", ","));
}

#if FELVORA_HARDWARE_EXTENDED
BENCHMARK(readLengthIn<scoring::HardwareEngine>)->Name("x87/readLength");
BENCHMARK(readLongTextIn<scoring::HardwareEngine>)->Name("x87/readLongText/1000");
BENCHMARK(checkKeystrokeIn<scoring::HardwareEngine>)->Name("x87/checkKeystroke");
BENCHMARK(scoreJumpIn<scoring::HardwareEngine>)->Name("x87/scoreJump");
#endif
BENCHMARK(readLengthIn<scoring::PortableEngine>)->Name("portable/readLength");
BENCHMARK(readLongTextIn<scoring::PortableEngine>)->Name("portable/readLongText/1000");
BENCHMARK(checkKeystrokeIn<scoring::PortableEngine>)->Name("portable/checkKeystroke");
BENCHMARK(scoreJumpIn<scoring::PortableEngine>)->Name("portable/scoreJump");

} // namespace
