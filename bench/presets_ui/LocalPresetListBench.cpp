// How long the window takes to read the local preset list and fill its box,
// for lists a person keeps and lists no person writes.

#include "presets/LocalPresetFile.h"
#include "presets/LocalPresetLibrary.h"
#include "presets/ui/LocalPresetPanel.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

// The benchmarks cast their range argument, 0 to 3, straight to this type. A new or reordered kind
// needs DenseRange and labelOf checked along with it.
enum class ListKind { entries16000, entries200000, randomBytes3MiB, sparse2GiB };

const char* labelOf(ListKind kind)
{
    switch (kind) {
    case ListKind::entries16000:
        return "16,000 entries";
    case ListKind::entries200000:
        return "200,000 entries";
    case ListKind::randomBytes3MiB:
        return "3 MiB of random bytes";
    case ListKind::sparse2GiB:
        return "2 GiB sparse file";
    }
    return "";
}

// A scratch folder holding one stored preset and a list of the given kind.
class ListFolder {
public:
    // The random suffix keeps runs at the same time out of each other's folders. The preset is
    // written before the list whose entries name it.
    explicit ListFolder(ListKind kind)
        : root(fs::temp_directory_path() / ("calyra-list-bench-" + std::to_string(std::random_device()())))
    {
        fs::create_directories(root);
        calyra::LocalPreset preset;
        preset.name = "Clean";
        calyra::LocalPresetFile::write(root / "clean.vlmpreset", preset);
        write(kind);
    }
    ~ListFolder()
    {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor. Leftovers are then ignored.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path list() const { return root / "presets.lst"; }
    std::unique_ptr<calyra::LocalPresetLibrary> library() const
    {
        return std::make_unique<calyra::LocalPresetLibrary>(list(), root / "stored");
    }

private:
    void write(ListKind kind) const
    {
        std::ofstream file(list(), std::ios::binary);
        // Every entry is this same path, so the long lists repeat one existing preset and need no
        // further files.
        const std::string line = (root / "clean.vlmpreset").string() + "\n";
        switch (kind) {
        case ListKind::entries16000:
        case ListKind::entries200000:
            for (int count = kind == ListKind::entries16000 ? 16000 : 200000; count > 0; --count)
                file << line;
            break;
        case ListKind::randomBytes3MiB: {
            // The fixed seed gives the same 3,145,728 bytes on every run, so timings of different
            // runs compare like with like. The braces around this case are needed because later
            // labels may not jump past an initialised variable.
            std::mt19937 random(21);
            for (int count = 0; count < 3 * 1024 * 1024; ++count)
                file.put(static_cast<char>(random() & 0xFF));
            break;
        }
        case ListKind::sparse2GiB:
            // Opening the stream has created the file, and closing it first leaves resize_file to
            // extend it with zeros. The ull suffix matters: 2 * 1024 * 1024 * 1024 is
            // 2,147,483,648, one more than a 32-bit int holds.
            file.close();
            fs::resize_file(list(), 2ull * 1024 * 1024 * 1024);
            break;
        }
    }

    fs::path root;
};

// Folder and library are made once, outside the loop, so only scan is timed, again and again on
// the same library object.
void BM_ReadLocalPresetList(benchmark::State& state)
{
    const ListFolder folder(static_cast<ListKind>(state.range(0)));
    const std::unique_ptr<calyra::LocalPresetLibrary> library = folder.library();
    state.SetLabel(labelOf(static_cast<ListKind>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(library->scan());
}
BENCHMARK(BM_ReadLocalPresetList)->ArgName("list")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The panel as the editor view builds it: the list read, the box filled and
// the log told.
void BM_FillLocalPresetPanel(benchmark::State& state)
{
    // The folder is written outside the timed loop, but each iteration includes building and
    // destroying a panel and its library, so no pass starts from a panel already filled.
    const ListFolder folder(static_cast<ListKind>(state.range(0)));
    state.SetLabel(labelOf(static_cast<ListKind>(state.range(0))));
    for (auto _ : state) {
        calyra::LocalPresetPanel panel;
        // Set before setLibrary, so that the handler is in place for lines logged while the list
        // is read.
        panel.onLogLine = [](const std::string& line) { benchmark::DoNotOptimize(line); };
        panel.setLibrary(folder.library());
    }
}
BENCHMARK(BM_FillLocalPresetPanel)->ArgName("list")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
