#include "app/ClipboardWriter.h"
#include "app/HistoryWindowModel.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "history/HistoryFile.h"
#include "history/HistoryStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <new>
#include <random>
#include <sys/resource.h>

using namespace clipmara;

// The replaced operators pair malloc with free; GCC cannot see that through the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Live heap bytes, so the memory a loaded history takes can be compared with its file.
static std::atomic<long long> liveBytes{0};

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    liveBytes += static_cast<long long>(::malloc_usable_size(block));
    return block;
}
void operator delete(void* block) noexcept
{
    if (block != nullptr)
        liveBytes -= static_cast<long long>(::malloc_usable_size(block));
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

// What people copy: mostly links and sentences, some of them not English, now and then a long text.
std::vector<HistoryEntry> realisticHistory(std::size_t count)
{
    static const char* words[] = {"the", "meeting", "moved", "to", "Thursday", "please", "review", "budget", "draft",
        "and", "send", "comments", "before", "noon", "Clipboard", "history", "keeps", "everything", "you", "copy",
        "privately", "naïve", "café", "会议", "改到", "星期四", "の", "資料", "Größe", "déjà"};
    static const char* hosts[] = {
        "github.com", "example.com", "docs.python.org", "en.wikipedia.org", "news.ycombinator.com", "www.google.com"};
    std::mt19937 random(42);
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    std::vector<HistoryEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text;
        std::optional<std::string> type;
        std::optional<std::string> action;
        const unsigned kind = random() % 1000;
        if (kind < 450) {
            text = std::string("https://") + pick(hosts) + "/";
            for (unsigned part = 0, parts = 1 + random() % 4; part < parts; ++part)
                text +=
                    std::string(pick(words)) + (part + 1 < parts ? "/" : "?id=" + std::to_string(random() % 100000));
            type = "URL";
            if (random() % 3 == 0)
                action = "Open in Browser";
        } else if (kind < 998) {
            for (unsigned word = 0, length = 8 + random() % 40; word < length; ++word)
                text += std::string(pick(words)) + (word + 1 < length ? " " : ".");
        } else {
            while (text.size() < 10000)
                text += std::string(pick(words)) + (random() % 12 == 0 ? ".\n" : " ");
        }
        entries.push_back(
            HistoryEntry::make(std::move(text), type ? "cuewise" : (random() % 2 ? "plainText" : "cuewise"), type,
                action, action.has_value(), 700000000.0 + static_cast<double>(i) * 37.123));
    }
    return entries;
}

class HistoryFolder {
public:
    explicit HistoryFolder(std::size_t count)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "clipmara-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters inside the buffer itself, which is why the pattern
        // is a mutable local string, and returns a pointer into it that root copies.
        root = ::mkdtemp(pattern.data());
        file = root / "Clipmara" / "history.json";
        std::filesystem::create_directories(file.parent_path());
        bytes = *HistoryFile::encode(realisticHistory(count));
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before a store opens it.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    ~HistoryFolder() { std::filesystem::remove_all(root); }

    std::filesystem::path root;
    std::filesystem::path file;
    std::string bytes;
};

void sizes(benchmark::internal::Benchmark* benchmark)
{
    for (int count : {500, 1000, 2000, 5000})
        benchmark->Arg(count);
    benchmark->Unit(benchmark::kMillisecond);
}

}  // namespace

// A fold: the whole file encoded and written durably (temporary file, fsync, rename, directory fsync).
static void save(benchmark::State& state)
{
    HistoryFolder folder(static_cast<std::size_t>(state.range(0)));
    HistoryStore store(HistoryLocation{folder.file, false});
    for (auto _ : state) {
        store.addEntry("one more", PasteMode::cuewise, std::nullopt);
        store.flush();
    }
    state.counters["fileKB"] = static_cast<double>(folder.bytes.size()) / 1024;
}
BENCHMARK(save)->Apply(sizes);

// Encoding alone, to show what the disk adds.
static void encode(benchmark::State& state)
{
    const auto entries = realisticHistory(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(HistoryFile::encode(entries));
}
BENCHMARK(encode)->Apply(sizes);

// What the start does: read, decode and prepare the search forms.
static void load(benchmark::State& state)
{
    HistoryFolder folder(static_cast<std::size_t>(state.range(0)));
    double ratio = 0;
    for (auto _ : state) {
        // The difference is taken while the store is alive and so covers what it holds after
        // loading. For a 2 MB file, 5 MB of new live heap gives 2.5. The value reported is that of
        // the last iteration. The store is also destroyed inside the loop, so its teardown is part
        // of the time.
        const long long before = liveBytes;
        HistoryStore store(HistoryLocation{folder.file, false});
        ratio = static_cast<double>(liveBytes - before) / static_cast<double>(folder.bytes.size());
        benchmark::DoNotOptimize(store.entries().data());
    }
    state.counters["fileKB"] = static_cast<double>(folder.bytes.size()) / 1024;
    state.counters["memoryPerFileByte"] = ratio;
}
BENCHMARK(load)->Apply(sizes);

// What the history window asks on every keystroke.
static void filteredEntriesWithSearch(benchmark::State& state)
{
    HistoryFolder folder(static_cast<std::size_t>(state.range(0)));
    HistoryStore store(HistoryLocation{folder.file, false});
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    HistoryWindowModel window(store, writer);
    window.setSearchText("  Budget ");
    std::size_t found = 0;
    for (auto _ : state)
        found = window.filteredEntries().size();
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(filteredEntriesWithSearch)->Apply(sizes);

static void filteredEntriesWithSearchAndFilters(benchmark::State& state)
{
    HistoryFolder folder(static_cast<std::size_t>(state.range(0)));
    HistoryStore store(HistoryLocation{folder.file, false});
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    HistoryWindowModel window(store, writer);
    window.setSearchText("Größe");
    window.setFilterMode(FilterMode::unrecognized);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.filteredEntries());
}
BENCHMARK(filteredEntriesWithSearchAndFilters)->Apply(sizes);

static void allDetectedTypes(benchmark::State& state)
{
    HistoryFolder folder(static_cast<std::size_t>(state.range(0)));
    HistoryStore store(HistoryLocation{folder.file, false});
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    const HistoryWindowModel window(store, writer);
    for (auto _ : state)
        benchmark::DoNotOptimize(window.allDetectedTypes());
}
BENCHMARK(allDetectedTypes)->Apply(sizes);

// What a copy costs the calling thread (the interface) with a full history and one huge copy in it;
// with `toDisk`, until the save is on disk too.
static void addEntryWithAHugeCopy(benchmark::State& state, bool toDisk)
{
    HistoryFolder folder(HistoryStore::maxEntries - 1);
    HistoryStore store(HistoryLocation{folder.file, false});
    store.addEntry(std::string(std::max<std::size_t>(1, static_cast<std::size_t>(state.range(0)) << 20), 'x'),
        PasteMode::plainText, std::nullopt);
    store.flush();
    std::size_t copy = 0;
    for (auto _ : state) {
        store.addEntry("copy " + std::to_string(++copy), PasteMode::cuewise, std::nullopt);
        if (toDisk)
            store.waitUntilSaved();
    }
    store.flush();
    std::size_t largest = 0;
    for (const HistoryEntry& entry : store.entries())
        largest = std::max(largest, entry.text().size());
    state.counters["largestStoredMB"] = static_cast<double>(largest) / (1 << 20);
}
BENCHMARK_CAPTURE(addEntryWithAHugeCopy, callingThread, false)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(addEntryWithAHugeCopy, untilOnDisk, true)
    ->Arg(0)
    ->Arg(100)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// The copy itself: recording a 100 MB text (cut to its stored size) on the calling thread.
static void addHugeCopy(benchmark::State& state)
{
    HistoryFolder folder(HistoryStore::maxEntries - 1);
    HistoryStore store(HistoryLocation{folder.file, false});
    for (auto _ : state) {
        // Filling 100 MB takes time of its own, so it is done with the clock stopped; the move
        // below then avoids copying the buffer into the argument.
        state.PauseTiming();
        std::string copied(std::size_t{100} << 20, 'x');
        state.ResumeTiming();
        store.addEntry(std::move(copied), PasteMode::plainText, std::nullopt);
    }
    store.flush();
}
BENCHMARK(addHugeCopy)->Iterations(10)->Unit(benchmark::kMillisecond);

// What the heap keeps of 20 copies of 6 MB in a full history (their long texts are held on disk),
// and what recording them and saving the history with them costs.
static void largeCopiesHeld(benchmark::State& state)
{
    HistoryFolder folder(HistoryStore::maxEntries - 20);
    HistoryStore store(HistoryLocation{folder.file, false});
    const long long before = liveBytes;
    for (auto _ : state) {
        for (char copy = 0; copy < 20; ++copy)
            store.addEntry(
                std::string(std::size_t{6} << 20, static_cast<char>('a' + copy)), PasteMode::cuewise, std::nullopt);
        store.flush();
    }
    state.counters["heapMB"] = static_cast<double>(liveBytes - before) / (1 << 20);
}
BENCHMARK(largeCopiesHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {

// What this process has had written to disk (pages it dirtied) and handed to write(), from /proc/self/io.
struct DiskWrites {
    double bytes = 0;
    double handed = 0;
};

DiskWrites diskWrites()
{
    DiskWrites writes;
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
        if (name == "write_bytes:")
            writes.bytes = value;
        else if (name == "wchar:")
            writes.handed = value;
    }
    return writes;
}

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// A copy of about 1 KB, different each time (in lower case: its search form is itself).
std::string smallCopy(std::size_t copy)
{
    std::string text = "copy " + std::to_string(copy) + " ";
    while (text.size() < 1000)
        text += "the meeting moved to thursday, please review the draft ";
    text.resize(1000);
    return text;
}

}  // namespace

// Bytes written to disk, fsyncs included, by copies of 1 KB into a full history that holds 20 texts of
// 4 MiB (an 80 MB file), each copy waited for until it is on disk; and the CPU each costs, background included.
static void copiesIntoALargeHistory(benchmark::State& state)
{
    HistoryFolder folder(0);
    {
        std::vector<HistoryEntry> entries = realisticHistory(HistoryStore::maxEntries - 20);
        for (char text = 0; text < 20; ++text)
            entries.push_back(HistoryEntry::make(std::string(std::size_t{4} << 20, static_cast<char>('a' + text)),
                "cuewise", std::nullopt, std::nullopt, false, 800000000.0 + text));
        std::ofstream(folder.file, std::ios::binary | std::ios::trunc) << *HistoryFile::encode(entries);
    }
    const double fileMB = static_cast<double>(std::filesystem::file_size(folder.file)) / (1 << 20);
    HistoryStore store(HistoryLocation{folder.file, false});
    const auto copies = static_cast<std::size_t>(state.range(0));
    DiskWrites before{};
    double cpuBefore = 0;
    for (auto _ : state) {
        before = diskWrites();
        cpuBefore = cpuSeconds();
        for (std::size_t copy = 0; copy < copies; ++copy) {
            store.addEntry(smallCopy(copy), PasteMode::cuewise, std::nullopt);
            store.waitUntilSaved();
        }
    }
    const DiskWrites after = diskWrites();
    state.counters["fileMB"] = fileMB;
    state.counters["writtenMB"] = (after.bytes - before.bytes) / 1e6;
    state.counters["handedToWriteMB"] = (after.handed - before.handed) / 1e6;
    state.counters["cpuMsPerCopy"] = (cpuSeconds() - cpuBefore) * 1000 / static_cast<double>(copies);
}
BENCHMARK(copiesIntoALargeHistory)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// Resident memory after 2000 copies of 1 KB into an empty history, against the start with it empty.
static void residentAfterSmallCopies(benchmark::State& state)
{
    HistoryFolder folder(0);
    std::filesystem::remove(folder.file);
    HistoryStore store(HistoryLocation{folder.file, false});
    ::malloc_trim(0);
    const double start = residentMB();
    const long long heapStart = liveBytes;
    for (auto _ : state) {
        for (std::size_t copy = 0; copy < 2000; ++copy) {
            store.addEntry(smallCopy(copy), PasteMode::cuewise, std::nullopt);
            if (copy % 50 == 0)
                store.waitUntilSaved();
        }
        store.waitUntilSaved();
    }
    state.counters["residentGrowthMB"] = residentMB() - start;
    state.counters["heapGrowthMB"] = static_cast<double>(liveBytes - heapStart) / (1 << 20);
}
BENCHMARK(residentAfterSmallCopies)->Iterations(1)->Unit(benchmark::kMillisecond);
