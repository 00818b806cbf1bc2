// The history window with a full history (5000 entries): opening it, and one search keystroke from
// the key to the repainted list. Runs offscreen; painting is forced synchronously so it is counted.
#include "app/ClipboardWriter.h"
#include "app/HistoryWindowModel.h"
#include "history/HistoryStore.h"
#include "fakes/ManualScheduler.h"
#include "fakes/MemoryClipboard.h"
#include "ui/history/HistoryListModel.h"
#include "ui/history/HistoryView.h"
#include "platform/qt/SettingsPreferences.h"
#include "ui/history/HistoryWindowController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

using namespace clipmara;

namespace {

// What people copy: links, sentences in several languages, colours, now and then a long text.
std::vector<HistoryEntry> realisticHistory(std::size_t count)
{
    static const char* words[] = {"the", "meeting", "moved", "to", "Thursday", "please", "review", "budget", "draft",
        "and", "send", "comments", "before", "noon", "Clipboard", "history", "keeps", "everything", "naïve", "café",
        "会议", "改到", "星期四", "の", "資料", "Größe", "déjà"};
    static const char* hosts[] = {"github.com", "example.com", "docs.python.org", "en.wikipedia.org"};
    static const char* types[] = {"URL", "Email", "Color", "Math", "Date"};
    std::mt19937 random(7);
    auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
    std::vector<HistoryEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text;
        std::optional<std::string> type;
        const auto kind = random() % 10;
        if (kind < 3) {
            text = std::string("https://") + pick(hosts) + "/" + pick(words) + "/" + std::to_string(random() % 100000);
            type = "URL";
        } else {
            const std::size_t length = kind == 9 ? 400 : 4 + random() % 20;
            for (std::size_t w = 0; w < length; ++w)
                text += std::string(w ? " " : "") + pick(words);
            if (kind == 8)
                type = pick(types);
        }
        const bool fulfilled = type && random() % 2;
        entries.push_back(HistoryEntry::make(text, kind % 3 == 0 ? "plainText" : "cuewise", type,
            fulfilled ? std::optional<std::string>("Open in Browser") : std::nullopt, fulfilled,
            8.0e8 - double(count - i) * 60));
    }
    return entries;
}

struct Fixture {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "clipmara-history-bench";
    ManualScheduler scheduler;
    MemoryClipboard clipboard{scheduler};
    ClipboardWriter writer{clipboard};
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<HistoryWindowModel> window;
    std::unique_ptr<SettingsPreferences> settings;

    Fixture()
    {
        std::filesystem::create_directories(folder);
        store = std::make_unique<HistoryStore>(HistoryLocation{folder / "history.json", false});
        store->setEntries(realisticHistory(HistoryStore::maxEntries));
        // Nowhere to paste: the benchmarks never paste.
        window = std::make_unique<HistoryWindowModel>(*store, writer);
        settings = std::make_unique<SettingsPreferences>(QString::fromStdString((folder / "Clipmara.ini").string()));
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

void BM_OpenHistoryWindow(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        HistoryWindowController controller(*fixture.window, *fixture.settings);
        controller.show();
        QCoreApplication::processEvents();
        controller.window()->repaint();
        benchmark::DoNotOptimize(controller.window()->model().rowCount());
        state.PauseTiming();
        controller.closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["entries"] = double(fixture.store->entries().size());
}
BENCHMARK(BM_OpenHistoryWindow)->Unit(benchmark::kMillisecond)->Iterations(30);

// Alternately types the letters of a word and erases them: every keystroke filters all 5000
// entries, resets the list and repaints it.
void BM_SearchKeystroke(benchmark::State& state)
{
    Fixture fixture;
    HistoryWindowController controller(*fixture.window, *fixture.settings);
    controller.show();
    QCoreApplication::processEvents();
    HistoryView& view = *controller.window();
    const std::string word = state.range(0) == 0 ? "draft" : "会议";
    const QString letters = QString::fromStdString(word);
    std::size_t step = 0;
    for (auto _ : state) {
        const auto position = step % (2 * letters.size());
        if (position < std::size_t(letters.size())) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letters.mid(qsizetype(position), 1));
            QApplication::sendEvent(view.searchField(), &press);
        } else
            QTest::keyClick(view.searchField(), Qt::Key_Backspace);
        view.repaint();
        benchmark::DoNotOptimize(view.model().rowCount());
        ++step;
    }
}
BENCHMARK(BM_SearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The platform is chosen while QApplication is constructed, so the variable has to be set
    // before that. A value already present is kept, which lets the benchmark run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Comes first because widgets need an application object. It also takes Qt's own options out
    // of argc and argv, leaving the rest to the benchmark library.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
