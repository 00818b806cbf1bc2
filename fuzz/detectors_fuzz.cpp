#include "detection/DetectorRegistry.h"
#include "detectors/StartupDetectors.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Arbitrary bytes through the whole start-up chain. The first byte picks whether the copy also
// carries an HTML flavour (the same bytes), so the rich-HTML detector and the plain chain both run,
// and the locale: day before month and German numbers, or month before day and American ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const clipmara::DetectorRegistry german(
        clipmara::makeStartupDetectors(clipmara::DetectionLocale::named("de_DE")));
    static const clipmara::DetectorRegistry american(
        clipmara::makeStartupDetectors(clipmara::DetectionLocale::named("en_US")));
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool withHTML = (data[0] & 1) != 0;
    const auto& registry = (data[0] & 2) != 0 ? american : german;
    registry.detect(text, withHTML ? std::optional<std::string_view>(text) : std::nullopt);
    return 0;
}
