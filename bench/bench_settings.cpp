// Cost of one durable write of the settings store as the number of keys grows: it
// must stay about n log n (80k keys well under a second per write).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

void BM_SettingsWrite(benchmark::State& state) {
    std::string tmpl = (fs::temp_directory_path() / "tp-bench-settings-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const int n = int(state.range(0));
    {
        // The file is prepared as text, so that filling it does not cost n writes.
        std::ofstream out(fs::path(tmpl) / "settings.json");
        out << "{\"ints\": {";
        for (int i = 0; i < n; ++i) out << (i ? "," : "") << "\"key" << i << "\": " << i;
        out << "}, \"strings\": {\"CurrentPlayerName\": \"tide\"}}";
    }
    {
        tp::SettingsStore store(tmpl);
        int i = 0;
        for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("key0", ++i));
    }
    state.SetComplexityN(n);
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}
BENCHMARK(BM_SettingsWrite)->Arg(10000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
