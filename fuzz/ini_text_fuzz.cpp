// The INI reader and writer on any file bytes: reading never crashes; a value written reads
// back; every line that was not the key's survives unchanged and in order.
#include "finding.h"
#include "settings/ini_text.h"
#include "text/cp1250.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // as the reader sees the line
        out.push_back(line);
        begin = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const char *const keys[] = {"lev\xFD okraj okna", "horn\xED okraj okna",
                                       "kritick\xFD bod", "d\xE9lka"};
    const std::string section = input.ConsumeBool() ? "nastaven\xED" : "NASTAVEN\xED";
    const std::string key = keys[input.ConsumeIntegralInRange(0, 3)];
    const std::string value = input.ConsumeRandomLengthString(64);
    const std::string file = input.ConsumeRemainingBytesAsString();

    for (const char *k : keys)
        (void)settings::ini_text::find(file, section, k);
    (void)text::cp1250::toUtf8(file);

    const std::string updated = settings::ini_text::withValue(file, section, key, value);
    std::string expected = value;
    for (char &c : expected)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (settings::ini_text::find(updated, section, key) != expected)
        finding("the value written does not read back");

    // Either the key's line was replaced, or one line was inserted (the key into its section),
    // or two were appended (the section and the key); every other line is as it was.
    const auto before = lines(file);
    const auto after = lines(updated);
    std::size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same])
        ++same;
    const auto restEqual = [&](std::size_t from, std::size_t shift) {
        for (std::size_t i = from; i < before.size(); ++i)
            if (before[i] != after[i + shift])
                return false;
        return true;
    };
    bool ok = false;
    if (after.size() == before.size())
        ok = same == before.size() || restEqual(same + 1, 0);
    else if (after.size() == before.size() + 1)
        ok = restEqual(same, 1);
    else if (after.size() == before.size() + 2)
        ok = same == before.size();
    if (!ok)
        finding("a line that was not the key's changed");
    return 0;
}
