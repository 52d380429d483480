// What the typing check asks of the code page for every character typed or pasted into a field.
#include "text/cp1250.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void canEncodeTypedText(benchmark::State &state) {
    // Plain digits, accented letters and characters from the upper half of the table.
    const std::u16string text = u"Kritický bod můstku: 120,5 € – ů ž Ł";
    for (auto _ : state) {
        int encodable = 0;
        for (const char16_t c : text)
            encodable += text::cp1250::canEncode(c) ? 1 : 0;
        benchmark::DoNotOptimize(encodable);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(canEncodeTypedText);

} // namespace
