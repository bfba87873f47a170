// One slider move as the options sheet makes it: the sound store gets a new volume and is flushed to
// the save file on disk, on the main thread. Each iteration stores a different value, so every flush
// really writes. The "median_us" counter is the median of the iterations' flush times (the machine
// is shared, so the median says more than the mean).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "services/save/Save.h"

namespace {

using namespace vantrel;
namespace fs = std::filesystem;

// A folder on the disk the build is on (the system's temporary folder may be in memory, where a
// sync costs nothing), removed afterwards.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        std::string pattern = (fs::current_path() / "vantrel-save-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_SaveFlushOfASliderMove(benchmark::State& state) {
    BenchFolder folder;
    Save save(folder.path);
    save.SaveSoundFXVol(0.8);
    save.SaveAmbientVol(0.6);

    std::vector<double> micros;
    long move = 0;
    for (auto _ : state) {
        const double volume = double(move++ % 1000) / 1000.0;
        const auto start = std::chrono::steady_clock::now();
        save.SaveMusicVol(volume);
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (micros.empty()) return;
    std::nth_element(micros.begin(), micros.begin() + micros.size() / 2, micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(BM_SaveFlushOfASliderMove)->Iterations(300);

} // namespace
