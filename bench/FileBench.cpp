// Saving and opening a vehicle file of designs of 1000, 20,000 and 100,000
// components (engine, records, compression, tree), beside the bare floor of
// the same work: zlib's uncompress of the body and splitting it into lines
// for opening, zlib's compress of the body and writing the file for saving.
// Both should grow with the design as their floors do.

#include "MemoryDesignTree.h"
#include "NullProgress.h"
#include "engine/DesignEngine.h"
#include "files/Catalogue.h"
#include "files/RecordLines.h"
#include "files/VehicleFile.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace corvanta;
namespace fs = std::filesystem;

// A body with turrets, each holding a mix of equipment: n components in all.
void buildDesign(DesignEngine& e, MemoryDesignTree& tree, int n) {
    auto add = [&](int16_t kind, const std::string& key, const std::string& parent,
                   const std::string& text, int16_t image) {
        e.AddComponent(kind, key, parent, image, text, false);
        tree.addNode(parent, key, text, image);
    };
    add(1, "1_", "", "Body", 44);
    const int16_t equipment[] = {316, 323, 1000, 1100};
    std::string turret;
    for (int key = 2; key <= n; ++key) {
        const std::string k = std::to_string(key) + "_";
        if ((key - 2) % 20 == 0) {
            turret = k;
            add(14, k, "1_", "turret", 24);
        } else {
            add(equipment[key % 4], k, turret, "part", 58);
            e.components().Item(k).set("Comment", Value("note on " + k));
        }
    }
    e.RecalculateVehicle();
}

// A folder of this run's own in the temporary folder, so that runs side by
// side never share a file; removed when the run ends.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "corvanta-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("corvanta-bench: no temporary folder");
            std::exit(1);
        }
        m_path = pattern;
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

std::string path(const std::string& name) {
    static const RunFolder folder;
    return (folder.path() / name).string();
}

std::string samplePath(int n) {
    return path("sample_" + std::to_string(n) + ".veh");
}

std::string readBytes(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A saved design of n components and its uncompressed body.
struct Sample {
    std::string file;
    std::string body;
    explicit Sample(int n) {
        DesignEngine engine;
        MemoryDesignTree tree;
        buildDesign(engine, tree, n);
        NullProgress progress;
        SaveVehicleFile(samplePath(n), engine, tree, progress);
        file = readBytes(samplePath(n));
        const uint32_t stated = uint8_t(file[13]) | uint8_t(file[14]) << 8 |
                                uint8_t(file[15]) << 16 | uint32_t(uint8_t(file[16])) << 24;
        body.resize(stated);
        uLongf len = stated;
        uncompress(reinterpret_cast<Bytef*>(body.data()), &len,
                   reinterpret_cast<const Bytef*>(file.data() + 17), file.size() - 17);
    }
};

const Sample& sample(int n) {
    static std::map<int, std::unique_ptr<Sample>> samples;
    std::unique_ptr<Sample>& s = samples[n];
    if (!s)
        s = std::make_unique<Sample>(n);
    return *s;
}

void counters(benchmark::State& state, const Sample& s) {
    state.counters["components"] = static_cast<double>(state.range(0));
    state.counters["body_bytes"] = static_cast<double>(s.body.size());
    state.counters["file_bytes"] = static_cast<double>(s.file.size());
}

void BM_SaveVehicleFile(benchmark::State& state) {
    DesignEngine engine;
    MemoryDesignTree tree;
    buildDesign(engine, tree, static_cast<int>(state.range(0)));
    NullProgress progress;
    const std::string p = path("save.veh");
    for (auto _ : state)
        SaveVehicleFile(p, engine, tree, progress);
    counters(state, sample(static_cast<int>(state.range(0))));
}

void BM_SaveFloor_CompressAndWrite(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    const std::string p = path("floor.veh");
    std::vector<Bytef> out(compressBound(s.body.size()));
    for (auto _ : state) {
        uLongf len = static_cast<uLongf>(out.size());
        compress(out.data(), &len, reinterpret_cast<const Bytef*>(s.body.data()), s.body.size());
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(len));
    }
    counters(state, s);
}

void BM_OpenVehicleFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Sample& s = sample(n);
    NullProgress progress;
    for (auto _ : state) {
        DesignEngine engine;
        MemoryDesignTree tree;
        if (!ReadVehicleFile(samplePath(n), engine, tree, progress))
            state.SkipWithError("the design did not open");
        benchmark::DoNotOptimize(tree.nodeCount());
    }
    counters(state, s);
}

void BM_OpenFloor_UncompressAndSplit(benchmark::State& state) {
    const Sample& s = sample(static_cast<int>(state.range(0)));
    std::string body(s.body.size(), '\0');
    for (auto _ : state) {
        uLongf len = static_cast<uLongf>(body.size());
        uncompress(reinterpret_cast<Bytef*>(body.data()), &len,
                   reinterpret_cast<const Bytef*>(s.file.data() + 17), s.file.size() - 17);
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = body.find('\xFE', start)) != std::string::npos;
             start = end + 1)
            lines.emplace_back(body, start, end - start);
        lines.emplace_back(body, start);
        benchmark::DoNotOptimize(lines.data());
    }
    counters(state, s);
}

// A sub-category list of `bytes` bytes, mostly runs of blank lines (each an
// empty entry) between a few names: reading must stay linear in the file
// however long the runs are.
std::string blankRunFile(const std::string& name, std::size_t bytes, const std::string& entry) {
    const std::string p = path(name + "_" + std::to_string(bytes) + ".txt");
    if (!fs::exists(p)) {
        std::string text;
        while (text.size() + entry.size() < bytes) {
            text += entry;
            text.append(std::min<std::size_t>(64 * 1024, bytes - text.size() - entry.size()), '\n');
        }
        std::ofstream(p, std::ios::binary) << text;
    }
    return p;
}

void BM_ReadSubCategoryList_BlankRuns(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) * 1024;
    const std::string p = blankRunFile("list", bytes, "Light Armor\r\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(readSubCategoryList(p).size());
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_SaveVehicleFile)->Apply(sizes);
BENCHMARK(BM_SaveFloor_CompressAndWrite)->Apply(sizes);
BENCHMARK(BM_OpenVehicleFile)->Apply(sizes);
BENCHMARK(BM_OpenFloor_UncompressAndSplit)->Apply(sizes);
// 256 KiB and the readers' 2 MiB bound.
BENCHMARK(BM_ReadSubCategoryList_BlankRuns)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Figures on the development machine (means of three runs, RelWithDebInfo;
// the 100,000-component body is 54 MB):
//
//   benchmark                        1000     20,000    100,000   100,000:20,000
//   SaveVehicleFile               10.8 ms     262 ms    1371 ms   5.2
//   SaveFloor_CompressAndWrite     2.5 ms    45.5 ms     227 ms   5.0
//   OpenVehicleFile                4.7 ms     143 ms    1085 ms   7.6
//   OpenFloor_UncompressAndSplit   0.9 ms    34.4 ms     215 ms   6.3
//
// Opening stays at about five times its floor at every size; both grow
// faster than the design from 20,000 components on because their memory no
// longer fits the caches (each iteration also frees the design it opened).
