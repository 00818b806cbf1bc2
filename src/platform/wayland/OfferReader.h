#pragma once

#include <QObject>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

// What one clipboard offer holds, as far as Clipmara reads it.
struct SelectionContent {
    std::optional<std::string> text;
    std::optional<std::string> html;  // UTF-8
    bool secret = false;
    bool givenUp = false;  // a flavour could not be read whole (no answer, no end, too large) or decoded
    bool present = false;  // the clipboard holds something, text or not
    bool carriesFilesOrImage = false;
};

// Reads what Clipmara needs from one offer in the event loop: the secret hint first (a secret copy's
// text is never fetched), then the text and the HTML side by side, all within one time budget and a
// size bound per type. A read that fails or runs out gives the whole copy up; a hint that cannot be
// read counts as secret, so a doubtful copy is never kept.
class OfferReader final : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds timeout{2000};
        std::size_t bytes = 64u << 20;
    };
    // Asks the offer's owner to write one type into the fd (the write end; the caller keeps it only
    // for the duration of the call).
    using Receive = std::function<void(const std::string& type, int fd)>;
    using Done = std::function<void(SelectionContent)>;

    OfferReader(std::vector<std::string> offered, Receive receive, Limits limits, Done done, QObject* parent = nullptr);

    // Starts the reads; `done` follows from the event loop, once.
    void start();

    // Lets the owners finish writing what these readers asked for, within each read's time, and
    // throws it away; `done` is not called. For the reads still running at quit: an owner whose pipe
    // is closed halfway may die of SIGPIPE (wl-copy does), and the clipboard goes empty with it.
    static void drain(const std::vector<OfferReader*>& readers);

private:
    void readHint();
    void readFlavours();
    // Starts one read; `use` gets the bytes, or nothing when the read failed.
    bool read(const std::string& type, std::size_t limit, std::function<void(std::optional<QByteArray>)> use);
    void settle();
    std::chrono::milliseconds remaining() const;

    std::vector<std::string> offered;
    Receive receive;
    Limits limits;
    Done done;
    SelectionContent content;
    std::chrono::steady_clock::time_point deadline;
    int running = 0;
};

}  // namespace clipmara
