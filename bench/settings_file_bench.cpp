// Loading and saving the settings file as the window does (four reads when it is created, one
// save of four keys when it is closed) for files of 1, 10 and 100 MB: the time must grow
// linearly with the size, and a close must need memory of about the file's size. The files lie in
// the system's temporary directory, so a save includes its fsync there.
#include "settings/felvora_settings.h"
#include "settings/ini_file.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
namespace felvora = settings::felvora;

namespace {

// Every large buffer freshly mapped, as at the program's start: otherwise the C library keeps
// buffers of up to 32 MB for reuse, and the smaller files would skip the page faults that the
// largest one pays.
const int freshMemory = mallopt(M_MMAP_THRESHOLD, 128 * 1024);

// A folder of its own with a settings file of `megabytes` MB: another program's sections first,
// the window's own section at the end, where a reader finds it last.
class SettingsFile {
public:
    explicit SettingsFile(std::int64_t megabytes) {
        std::string pattern = (fs::temp_directory_path() / "felvora-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        path_ = felvora::filePath(dir_);
        const std::string line = "kl\xED\xE8 s hodnotou=0123456789 abcdefghij\r\n";
        std::string text;
        text.reserve(static_cast<std::size_t>(megabytes) << 20);
        for (int section = 0; text.size() < (static_cast<std::size_t>(megabytes) << 20);
             ++section) {
            text += "[Jin\xE9 " + std::to_string(section) + "]\r\n";
            for (int i = 0; i < 1000; ++i)
                text += line;
        }
        text += "[nastaven\xED]\r\nlev\xFD okraj okna=312\r\nhorn\xED okraj okna=-40\r\n"
                "kritick\xFD bod=116\r\nd\xE9lka=98,5\r\n";
        std::ofstream(path_, std::ios::binary) << text;
        size_ = static_cast<std::int64_t>(text.size());
    }
    ~SettingsFile() { fs::remove_all(dir_); }
    const fs::path &path() const { return path_; }
    std::int64_t size() const { return size_; }

private:
    fs::path dir_;
    fs::path path_;
    std::int64_t size_ = 0;
};

void load(benchmark::State &state) {
    const SettingsFile file(state.range(0));
    for (auto _ : state) {
        const settings::TIniFile ini(file.path());
        benchmark::DoNotOptimize(
            ini.ReadInteger(felvora::section, felvora::leftKey, felvora::leftDefault));
        benchmark::DoNotOptimize(
            ini.ReadInteger(felvora::section, felvora::topKey, felvora::topDefault));
        benchmark::DoNotOptimize(
            ini.ReadString(felvora::section, felvora::kpointKey, felvora::kpointDefault));
        benchmark::DoNotOptimize(
            ini.ReadString(felvora::section, felvora::lengthKey, felvora::lengthDefault));
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(load)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory from now on, in MiB: the kernel's high-water mark is reset here.
class PeakMemory {
public:
    PeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
    double mebibytes() const {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmHWM:"))
                return std::stod(line.substr(6)) / 1024;
        return 0;
    }
};

// One close: the four keys in one save, as the window saves them.
void close(benchmark::State &state) {
    const SettingsFile file(state.range(0));
    settings::TIniFile ini(file.path());
    int round = 0;
    const PeakMemory peak;
    for (auto _ : state) {
        ++round;
        const std::string left = std::to_string(round), top = std::to_string(-round),
                          kpoint = std::to_string(round % 200), length = std::to_string(round * 7);
        ini.WriteStrings(felvora::section, {{felvora::leftKey, left},
                                            {felvora::topKey, top},
                                            {felvora::kpointKey, kpoint},
                                            {felvora::lengthKey, length}});
    }
    state.SetBytesProcessed(state.iterations() * file.size());
    state.counters["peak_MiB"] = peak.mebibytes();
    state.counters["file_MiB"] = static_cast<double>(file.size()) / (1 << 20);
}
BENCHMARK(close)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
