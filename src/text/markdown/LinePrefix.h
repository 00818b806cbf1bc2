#pragma once

#include "text/markdown/Markers.h"

#include <cstddef>
#include <string>

namespace clipmara {

// The steps that begin every line inside the open lists and quotes, outermost first: an
// indentStep a list, a quoteStep a quote, padSteps after the indentStep of a wide item marker.
class LinePrefix {
public:
    // Deeper lists and quotes are not written: they keep the prefix of this depth.
    static constexpr std::size_t maxLevels = 8;

    const std::string& steps() const { return prefix; }
    std::size_t size() const { return prefix.size(); }
    bool has(char step) const { return prefix.find(step) != std::string::npos; }
    bool endsWith(char step) const { return prefix.ends_with(step); }

    void push(char step, std::size_t count = 1) { prefix.append(count, step); }
    void pop() { prefix.pop_back(); }
    void dropPadding();
    // Pops back to before the last step of this kind; how many list steps went with it.
    std::size_t closeLast(char step);

    // How many of the first `size` steps are written: those of the outermost lists and quotes up
    // to a fixed depth, each list with its padding, so that output stays linear in the input.
    std::size_t written(std::size_t size) const;
    bool isWhole() const { return written(prefix.size()) == prefix.size(); }
    // Appends the written steps, without the last `dropped` ones (a list item's own marker).
    void writeTo(std::string& out, std::size_t dropped = 0) const;
    // The written steps as the text they stand for.
    std::string literal() const;

private:
    std::string prefix;
};

}  // namespace clipmara
