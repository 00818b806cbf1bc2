#include "platform/clipboard/ClipboardChoice.h"
#include "platform/clipboard/ClipboardMime.h"
#include "platform/wayland/OfferReader.h"
#include "platform/wayland/PipeReader.h"
#include "platform/wayland/PipeWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

using namespace clipmara;
using namespace std::chrono_literals;

namespace {

void processEventsUntil(const std::function<bool()>& done, int milliseconds = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Pipe {
    int read = -1, write = -1;
    Pipe()
    {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0)
            read = ends[0], write = ends[1];
    }
};

TEST(ClipboardMime, ChoosesTheBestPlainTextTypeOffered)
{
    const std::vector<std::pair<std::vector<std::string>, std::optional<std::string>>> cases{
        {{"TEXT", "STRING", "UTF8_STRING", "text/plain", "text/plain;charset=utf-8"}, "text/plain;charset=utf-8"},
        {{"text/html", "text/plain; charset=UTF-8", "text/plain"}, "text/plain; charset=UTF-8"},
        {{"STRING", "text/plain"}, "text/plain"},
        {{"TEXT", "STRING", "UTF8_STRING"}, "UTF8_STRING"},
        {{"TEXT", "STRING"}, "STRING"},
        {{"image/png", "text/html", "text/uri-list"}, std::nullopt},
        {{"string", "text/plain;charset=utf-16"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [offered, expected] : cases)
        EXPECT_EQ(ClipboardMime::textType(offered), expected) << ::testing::PrintToString(offered);
}

TEST(ClipboardMime, DecodesLatin1StringsAndRefusesBrokenUtf8)
{
    EXPECT_EQ(ClipboardMime::decodeText("STRING", "caf\xe9"), "caf\xc3\xa9");
    EXPECT_EQ(
        ClipboardMime::decodeText("text/plain;charset=utf-8", "caf\xc3\xa9 \xe4\xbd\xa0"), "caf\xc3\xa9 \xe4\xbd\xa0");
    EXPECT_EQ(ClipboardMime::decodeText("UTF8_STRING",
                  "a\xff"
                  "b"),
        std::nullopt);
    EXPECT_EQ(ClipboardMime::decodeText("COMPOUND_TEXT",
                  "Gr\xfc\xdf"
                  "e"),
        "Gr\xc3\xbc\xc3\x9f"
        "e");
    EXPECT_EQ(ClipboardMime::decodeText("text/plain", ""), "");
}

TEST(ClipboardMime, ReadsTheSecretHintAndKnowsCopiesOfFilesAndImages)
{
    EXPECT_TRUE(ClipboardMime::saysSecret("secret"));
    EXPECT_TRUE(ClipboardMime::saysSecret(" secret\n"));
    EXPECT_TRUE(ClipboardMime::saysSecret(std::string_view("secret\0", 7)));
    EXPECT_FALSE(ClipboardMime::saysSecret("public"));
    EXPECT_FALSE(ClipboardMime::saysSecret("secrets"));
    EXPECT_FALSE(ClipboardMime::saysSecret(""));

    EXPECT_TRUE(ClipboardMime::carriesFilesOrImage({"text/uri-list", "x-special/gnome-copied-files", "text/plain"}));
    EXPECT_TRUE(ClipboardMime::carriesFilesOrImage({"x-special/gnome-copied-files"}));
    EXPECT_TRUE(ClipboardMime::carriesFilesOrImage({"text/html", "image/png"}));
    EXPECT_FALSE(ClipboardMime::carriesFilesOrImage({"text/plain", "text/html", "TEXT", "imagery/none"}));
}

TEST(ClipboardChoice, TriesWaylandOnlyWhereItCanBeAndSaysWhatWasChosen)
{
    struct Case {
        ClipboardChoice::Situation situation;
        bool tryWayland;
        std::optional<std::string_view> protocol;
        std::string_view failure;
        std::string line;
    };
    const std::string x11 = "clipboard: X11";
    const std::vector<Case> cases{
        {{std::nullopt, "wayland-1"}, true, "zwlr_data_control_manager_v1", "",
            "clipboard: Wayland data-control (zwlr_data_control_manager_v1)"},
        {{std::nullopt, "wayland-0"}, true, std::nullopt, "the Wayland compositor offers no data-control protocol",
            x11 + " (the Wayland compositor offers no data-control protocol)"},
        {{std::nullopt, std::nullopt}, false, std::nullopt, "", x11 + " (not a Wayland session)"},
        {{std::nullopt, ""}, false, std::nullopt, "", x11 + " (not a Wayland session)"},
        {{"x11", "wayland-1"}, false, std::nullopt, "", x11 + ", forced by CLIPMARA_CLIPBOARD"},
        {{"wayland", std::nullopt}, true, "ext_data_control_manager_v1", "",
            "clipboard: Wayland data-control (ext_data_control_manager_v1), forced by CLIPMARA_CLIPBOARD"},
        {{"wayland", std::nullopt}, true, std::nullopt, "cannot connect to the Wayland display wayland-0",
            x11 + " (cannot connect to the Wayland display wayland-0)"},
        {{"gtk", std::nullopt}, false, std::nullopt, "",
            x11 + " (not a Wayland session); CLIPMARA_CLIPBOARD=gtk ignored (use wayland or x11)"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ClipboardChoice::tryWayland(each.situation), each.tryWayland) << each.line;
        EXPECT_EQ(ClipboardChoice::report(each.situation, each.protocol, each.failure), each.line);
    }
}

struct ReadResult {
    std::optional<PipeReader::Outcome> outcome;
    QByteArray bytes;
};

ReadResult readPipe(int fd, std::size_t limit, std::chrono::milliseconds timeout)
{
    ReadResult result;
    PipeReader reader(fd, limit, timeout, [&result](PipeReader::Outcome outcome, const QByteArray& bytes) {
        result.outcome = outcome;
        result.bytes = bytes;
    });
    processEventsUntil([&result] { return result.outcome.has_value(); });
    return result;
}

TEST(PipeReader, ReadsToTheEndWithinItsBounds)
{
    Pipe complete;
    ASSERT_EQ(::write(complete.write, "hello", 5), 5);
    ::close(complete.write);
    const ReadResult done = readPipe(complete.read, 64, 2s);
    EXPECT_EQ(done.outcome, PipeReader::Outcome::complete);
    EXPECT_EQ(done.bytes, "hello");

    Pipe empty;
    ::close(empty.write);
    EXPECT_EQ(readPipe(empty.read, 64, 2s).outcome, PipeReader::Outcome::complete);

    Pipe tooLarge;
    ASSERT_EQ(::write(tooLarge.write, "0123456789", 10), 10);
    const ReadResult large = readPipe(tooLarge.read, 9, 2s);
    EXPECT_EQ(large.outcome, PipeReader::Outcome::tooLarge);
    EXPECT_TRUE(large.bytes.isEmpty());
    ::close(tooLarge.write);

    // A writer that keeps its end open and says nothing more.
    Pipe silent;
    ASSERT_EQ(::write(silent.write, "partial", 7), 7);
    const ReadResult stalled = readPipe(silent.read, 64, 100ms);
    EXPECT_EQ(stalled.outcome, PipeReader::Outcome::timedOut);
    EXPECT_TRUE(stalled.bytes.isEmpty());
    ::close(silent.write);
}

TEST(PipeWriter, ServesAReaderSlowerThanTheIdleTimeoutWholeAndSurvivesOneThatLeaves)
{
    // Each piece comes after a pause shorter than the idle timeout; all of them take longer.
    Pipe slow;
    ::fcntl(slow.read, F_SETFL, O_NONBLOCK);
    const QByteArray text(512 << 10, 'y');
    // The timeout leaves room for a loaded machine (sanitizers, parallel tests) between two reads.
    new PipeWriter(slow.write, text, 1s);
    QByteArray received;
    bool ended = false;
    QElapsedTimer clock;
    clock.start();
    while (!ended && clock.elapsed() < 10000) {
        processEventsUntil([] { return false; }, 100);
        char buffer[16 << 10];
        const ssize_t got = ::read(slow.read, buffer, sizeof buffer);
        if (got > 0)
            received.append(buffer, got);
        ended = got == 0;
    }
    EXPECT_TRUE(ended);
    EXPECT_GT(clock.elapsed(), 1500);
    EXPECT_EQ(received.size(), text.size());

    Pipe pipe;
    const QByteArray big(1 << 20, 'x');  // more than a pipe holds at once
    new PipeWriter(pipe.write, big, 2s);
    const ReadResult read = readPipe(pipe.read, 2 << 20, 5s);
    EXPECT_EQ(read.outcome, PipeReader::Outcome::complete);
    EXPECT_EQ(read.bytes.size(), big.size());

    Pipe abandoned;
    ::close(abandoned.read);
    QPointer<PipeWriter> writer = new PipeWriter(abandoned.write, big, 2s);
    processEventsUntil([&writer] { return writer.isNull(); });
    EXPECT_TRUE(writer.isNull());
}

// An offer whose owner answers each type from a table: bytes, or silence with the pipe held open.
struct FakeOffer {
    using Answers = std::map<std::string, std::optional<std::string>>;
    Answers answers;
    std::vector<std::string> requested;
    std::vector<int> held;

    explicit FakeOffer(Answers answers = {}) : answers(std::move(answers)) { }

    ~FakeOffer()
    {
        for (const int fd : held)
            ::close(fd);
    }

    std::vector<std::string> types() const
    {
        std::vector<std::string> out;
        for (const auto& [type, answer] : answers)
            out.push_back(type);
        return out;
    }

    SelectionContent read(OfferReader::Limits limits = {})
    {
        std::optional<SelectionContent> result;
        OfferReader reader(
            types(),
            [this](const std::string& type, int fd) {
                requested.push_back(type);
                const int mine = ::dup(fd);
                const auto& answer = answers.at(type);
                if (!answer) {
                    held.push_back(mine);
                    return;
                }
                [[maybe_unused]] const auto put = ::write(mine, answer->data(), answer->size());
                ::close(mine);
            },
            limits, [&result](SelectionContent content) { result = std::move(content); });
        reader.start();
        processEventsUntil([&result] { return result.has_value(); });
        EXPECT_TRUE(result.has_value());
        return result.value_or(SelectionContent{});
    }
};

TEST(OfferReader, ReadsTextAndHtmlTogether)
{
    FakeOffer offer({{"text/plain;charset=utf-8", "Hello world"}, {"text/plain", "wrong one"},
        {"text/html", std::string("\xff\xfe<\0b\0>\0", 8)}});
    const SelectionContent content = offer.read();
    EXPECT_EQ(content.text, "Hello world");
    EXPECT_EQ(content.html, "<b>");
    EXPECT_FALSE(content.secret);
    EXPECT_TRUE(content.present);
}

TEST(OfferReader, NeverFetchesTheTextOfASecretCopy)
{
    FakeOffer secret({{"x-kde-passwordManagerHint", "secret"}, {"text/plain", "hunter2"}, {"text/html", "<b>x</b>"}});
    const SelectionContent content = secret.read();
    EXPECT_TRUE(content.secret);
    EXPECT_FALSE(content.text);
    EXPECT_EQ(secret.requested, std::vector<std::string>{"x-kde-passwordManagerHint"});

    FakeOffer marked({{"x-kde-passwordManagerHint", "public"}, {"text/plain", "visible"}});
    EXPECT_EQ(marked.read().text, "visible");

    // A hint that never answers is not taken as harmless.
    FakeOffer silent({{"x-kde-passwordManagerHint", std::nullopt}, {"text/plain", "maybe a password"}});
    const SelectionContent doubtful = silent.read({100ms, 1024});
    EXPECT_TRUE(doubtful.secret);
    EXPECT_FALSE(doubtful.text);
}

TEST(OfferReader, GivesUpACopyWhoseFlavoursDoNotArriveInTimeOrInSize)
{
    FakeOffer stalled({{"text/plain", std::nullopt}, {"text/html", "<p>fine</p>"}});
    const SelectionContent content = stalled.read({100ms, 1024});
    EXPECT_TRUE(content.givenUp);
    EXPECT_FALSE(content.text);
    EXPECT_TRUE(content.present);

    FakeOffer huge(FakeOffer::Answers{{"UTF8_STRING", std::string(2048, 'x')}});
    const SelectionContent tooLarge = huge.read({2s, 1024});
    EXPECT_TRUE(tooLarge.givenUp);
    EXPECT_FALSE(tooLarge.text);

    FakeOffer empty(FakeOffer::Answers{{"STRING", ""}});
    const SelectionContent nothingInIt = empty.read();
    EXPECT_EQ(nothingInIt.text, "");
    EXPECT_FALSE(nothingInIt.givenUp);

    FakeOffer image(FakeOffer::Answers{{"image/png", "\x89PNG"}});
    const SelectionContent picture = image.read();
    EXPECT_FALSE(picture.text);
    EXPECT_TRUE(picture.present);
    EXPECT_TRUE(picture.carriesFilesOrImage);
    EXPECT_TRUE(image.requested.empty());

    FakeOffer nothing;
    EXPECT_FALSE(nothing.read().present);
}

TEST(OfferReader, DrainedAtQuitLetsAnOwnerStillWritingFinishAndWaitsNoLongerThanTheRead)
{
    // Cut off halfway, an owner that does not ignore SIGPIPE dies (wl-copy does), and the copy with it.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const std::string text(1 << 20, 'x');  // more than a pipe holds: the owner is still writing
    int ownerEnd = -1;
    bool settled = false;
    auto reader = std::make_unique<OfferReader>(
        std::vector<std::string>{"text/plain"}, [&ownerEnd](const std::string&, int fd) { ownerEnd = ::dup(fd); },
        OfferReader::Limits{20s, 64}, [&settled](const SelectionContent&) { settled = true; });
    reader->start();
    std::size_t written = 0;
    std::thread owner([&] {
        while (written < text.size()) {
            const ssize_t put = ::write(ownerEnd, text.data() + written, text.size() - written);
            if (put <= 0)
                break;
            written += static_cast<std::size_t>(put);
        }
        ::close(ownerEnd);
    });
    OfferReader::drain({reader.get()});
    reader.reset();
    owner.join();
    EXPECT_EQ(written, text.size());
    EXPECT_FALSE(settled);

    // An owner that keeps its end open and says nothing holds the quit up for the read's time only.
    FakeOffer silent({{"text/plain", std::nullopt}});
    OfferReader stalled(
        silent.types(), [&silent](const std::string&, int fd) { silent.held.push_back(::dup(fd)); },
        OfferReader::Limits{100ms, 64}, [&settled](const SelectionContent&) { settled = true; });
    stalled.start();
    OfferReader::drain({&stalled});
    EXPECT_FALSE(settled);
    std::signal(SIGPIPE, previous);
}

}  // namespace
