// Records copies into the history at the folder given, one after the other, and says on standard
// output the number of each once it is saved; now and then a long one, now and then a fold. Killed
// by the test at a random moment.
#include "history/HistoryStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    using namespace clipmara;
    HistoryStore store(HistoryLocation{std::filesystem::path(argv[1]) / "history.json", false});
    const std::string prefix = argv[2];
    for (int copy = 0;; ++copy) {
        std::string text = prefix + std::to_string(copy);
        if (copy % 5 == 4)
            text.append(std::size_t{256} << 10, 'L');
        store.addEntry(text, PasteMode::cuewise, std::nullopt);
        if (copy % 40 == 39)
            store.flush();
        else
            store.waitUntilSaved();
        std::printf("%d\n", copy);
        std::fflush(stdout);
    }
}
