#include "detection/DetectedContent.h"
#include "base/Graphemes.h"
#include "base/Regex.h"

#include <benchmark/benchmark.h>

using namespace clipmara;

static void graphemePrefixOfLongText(benchmark::State& state)
{
    // Both lengths, 100 and 1048576, exceed the 80 asked for, so extra time at the larger one
    // points to work on text beyond the prefix.
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(Graphemes::prefix(text, 80));
}
BENCHMARK(graphemePrefixOfLongText)->Arg(100)->Arg(1 << 20);

static void anchoredRegexOnProse(benchmark::State& state)
{
    const Regex email("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$");
    const std::string text = "The quick brown fox jumps over the lazy dog, then takes a long nap in the afternoon sun.";
    for (auto _ : state)
        benchmark::DoNotOptimize(email.matches(text));
}
BENCHMARK(anchoredRegexOnProse);

static void jsonPreview(benchmark::State& state)
{
    const auto content =
        DetectedContent::jsonContent(R"({"name":"Clipmara","tags":["a","b","c"],"size":{"w":280,"h":196}})");
    for (auto _ : state)
        benchmark::DoNotOptimize(content.previewText());
}
BENCHMARK(jsonPreview);
