// The keystroke check, the score and the reading of scoring_bench.cpp done in the x87 unit, the
// engine the portable one is held to, for comparison.
#include "scoring/number_text.h"
#include "scoring/score_steps.h"
#include "scoring/x87/hardware_engine.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using scoring::HardwareEngine;

void x87ReadLength(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::StrToFloat<HardwareEngine>("100,5", ","));
}
BENCHMARK(x87ReadLength)->Name("x87/readLength");

void x87ReadLongText(benchmark::State &state) {
    const std::string text = "0," + std::string(1000, '3');
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::StrToFloat<HardwareEngine>(text, ","));
}
BENCHMARK(x87ReadLongText)->Name("x87/readLongText/1000");

void x87CheckKeystroke(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(scoring::checkWith<HardwareEngine>("120", "100,5", ","));
}
BENCHMARK(x87CheckKeystroke)->Name("x87/checkKeystroke");

void x87ScoreJump(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            scoring::scoreWith<HardwareEngine>("101,5", "120", "18", "18,5", "17,5", ","));
}
BENCHMARK(x87ScoreJump)->Name("x87/scoreJump");

} // namespace
