#include "detection/DetectorRegistry.h"
#include "detectors/StartupDetectors.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace clipmara;

namespace {

// A function-local static is built on the first call. The benchmarks call this ahead of their
// timed loops, so building the detectors is not measured.
const DetectorRegistry& chain()
{
    static const DetectorRegistry registry(makeStartupDetectors());
    return registry;
}

// The example texts of the detectors' documentation, recognised or not.
const std::vector<std::string> exampleTexts = {
    "a.b-c@mail.example.com",
    "a@b.c",
    "user@host",
    "a@example.com\n",
    "https://example.com/pic.png",
    "http://localhost:8080/x",
    "http://localhost/pic.png",
    "ftp://files.example.org/a.JPG",
    "file:///tmp/a.heic",
    "https://cdn.example.com/a.png?w=200",
    "img/a.webp?x=1",
    "www.example.com",
    "WWW.example.com",
    " www.example.com",
    "HTTPS://Example.com",
    "+86 138-1234-5678",
    "8613812345678",
    "138 1234 5678",
    "12345678901",
    "1381234567",
    "138\t1234\t5678",
    "(+86)13812345678",
    "#fff",
    "#ff8800",
    "#ff880080",
    "#ff88",
    "ff8800",
    "#ggg",
    " #fff",
    "#fff\n",
    "rgb(1,2,3)\n",
    "rgb(255, 136, 0)",
    "rgb (255,136,0)",
    "rgba(255, 136, 0, 0.5)",
    "RGB(1,2,3)",
    "rgb(256,0,0)",
    "rgb(1,2)",
    "rgb(007,8,9)",
    "2025-01-05 14:30:00",
    "2025-01-05 14:30",
    "2025/01/05 14:30",
    "2025-01-05",
    "2025/01/05",
    "2025\u5E741\u67085\u65E5 14:30",
    "2025\u5E741\u67085\u65E5",
    "1\u67085\u65E5 14:30",
    "01-05 14:30",
    "14:30",
    "Jan 5, 2025",
    "5.1.2025",
    "2025-01-05T14:30:00Z",
    "\u4E0B\u53483\u70B9",
    "2025-13-40 10:00",
    "25:00",
    "39.9042, 116.4074",
    "39.9042 116.4074",
    "116.4074, 39.9042",
    "-33.8688, 151.2093",
    "39.9042 -116.4074",
    "100, 100",
    "1,000",
    "12 34",
    "39.9N, 116.4E",
    "39.9 n 116.4 e",
    "39.9\u00B0N 116.4\u00B0E",
    "33.9S, 151.2E",
    "Meet at 39.9N, 116.4E today",
    "95N, 10E",
    "39\u00B054'26\"N, 116\u00B023'29\"E",
    "33\u00B052'4\"S 151\u00B012'26\"E",
    "39\u00B054\u203226\u2033N, 116\u00B023\u203229\u2033E",
    "1, 2, 3",
    "  {\"a\": [1, 2]}\n",
    "{}",
    "[]",
    "{",
    "[",
    "[1, 2,]",
    "{'a': 1}",
    "[1,2}",
    "42",
    "true",
    "\"text\"",
    "1,200 * 3.5 + 80",
    "(17 - 5) \u00F7 4",
    "2+3*4",
    "(2+3)*4",
    "2^10",
    "2**3",
    "2^-1",
    "-2^2",
    "1,000 + 2,500",
    "7 % 3",
    "10 / 4",
    "1/0",
    "5%0",
    "2^3^2",
    "2(3)",
    "5---3",
    "1e5+1",
    "(1+2",
    "-50",
    "3.14",
    "42",
    "2024-01-05",
    "2024/01/05",
    "3\u00D74",
    "123\u00D7456",
    "100 \u2212 30",
    "\uFF081+2\uFF09*3",
    "1+2\n",
    "100+200\n",
    "10^400",
    "0^0",
    "12:30",
    "12:30+1",
    "1.2.3+1",
    "12x34+56",
    "  1 + 1 ",
    "+1-415-555-2671",
    "(415) 555-2671",
    "010-12345678",
    "978-3-16-148410-0",
    "19.99 - 5.50",
    "1,5 + 2,5",
    "rgba(255, 0, 0, 0.5)",
};

const std::string typicalSentence =
    "Thanks for the notes from this morning, I have gone through all of them and I think we can ship the new "
    "onboarding flow "
    "next week once the copy has been reviewed.";  // about 200 characters, recognised as nothing

// Repeats the six sentences in turn and cuts the result to exactly the requested size; zero gives
// an empty string. The sentences are plain ASCII, so cutting at a byte count cannot split a
// character.
std::string prose(std::size_t bytes)
{
    static const std::vector<std::string> sentences = {
        "The committee met again on Thursday to go over the budget for the coming year. ",
        "Nobody expected the discussion to take three hours, but it did, and most of it was about parking. ",
        "She said, quite reasonably, that the old figures were no longer useful; the new ones were late. ",
        "In the end they agreed to revisit it in spring, after the survey results are in. ",
        "Room 4 was booked from 9 until 11, which left about 2 hours for questions and 20 minutes for lunch. ",
        "Some of us stayed behind for coffee (it was terrible) and talked about the weather instead! ",
    };
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += sentences[i % sentences.size()];
    text.resize(bytes);
    return text;
}

void walk(benchmark::State& state, const std::string& text, std::optional<std::string_view> html)
{
    const auto& registry = chain();
    for (auto _ : state)
        benchmark::DoNotOptimize(registry.detect(text, html));
    // Iterations times text size is the total of bytes handled, from which the library reports a
    // rate that can be compared between texts of different length.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The benchmark argument is the detector's index in the registry; the label puts its identifier in
// the report beside that number.
void oneDetectorOnProse(benchmark::State& state)
{
    const auto& detector = chain().detectors()[static_cast<std::size_t>(state.range(0))];
    const std::string text = prose(1 << 20);
    state.SetLabel(detector->identifier());
    for (auto _ : state)
        benchmark::DoNotOptimize(detector->detect(text, std::nullopt));
}

const bool registered = [] {
    for (const auto& text : exampleTexts)
        benchmark::RegisterBenchmark(("walk/example/" + text).c_str(), walk, text, std::nullopt);
    benchmark::RegisterBenchmark("walk/sentence200", walk, typicalSentence, std::nullopt);
    benchmark::RegisterBenchmark(
        "walk/sentence200+html", walk, typicalSentence, std::string_view("<p>Thanks for the notes</p>"));
    static const std::string megabyte = prose(1 << 20);
    benchmark::RegisterBenchmark("walk/prose1MB", walk, megabyte, std::nullopt)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("detector/prose1MB", oneDetectorOnProse)
        ->DenseRange(0, 9)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
