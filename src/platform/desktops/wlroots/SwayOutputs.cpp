#include "platform/desktops/wlroots/SwayOutputs.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace clipmara::SwayOutputs {

namespace {

using nlohmann::json;

std::optional<ScreenRect> rectOf(const json& node)
{
    const auto rect = node.find("rect");
    if (rect == node.end() || !rect->is_object())
        return std::nullopt;
    ScreenRect result;
    double* fields[] = {&result.x, &result.y, &result.width, &result.height};
    const char* names[] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const auto value = rect->find(names[i]);
        if (value == rect->end() || !value->is_number())
            return std::nullopt;
        *fields[i] = value->get<double>();
    }
    if (result.width <= 0 || result.height <= 0)
        return std::nullopt;
    return result;
}

std::string textOf(const json& node, const char* key)
{
    const auto value = node.find(key);
    return value != node.end() && value->is_string() ? value->get<std::string>() : std::string();
}

bool flagOf(const json& node, const char* key)
{
    const auto value = node.find(key);
    return value != node.end() && value->is_boolean() && value->get<bool>();
}

// The parts of `output` that `inner` leaves uncovered on each side.
void addBands(const ScreenRect& output, const ScreenRect& inner, std::vector<ScreenRect>& docks)
{
    const double top = inner.y - output.y;
    const double bottom = (output.y + output.height) - (inner.y + inner.height);
    const double left = inner.x - output.x;
    const double right = (output.x + output.width) - (inner.x + inner.width);
    if (top > 0)
        docks.push_back({output.x, output.y, output.width, top});
    if (bottom > 0)
        docks.push_back({output.x, inner.y + inner.height, output.width, bottom});
    if (left > 0)
        docks.push_back({output.x, output.y, left, output.height});
    if (right > 0)
        docks.push_back({inner.x + inner.width, output.y, right, output.height});
}

}  // namespace

WorkArea::Facts facts(std::string_view outputs, std::string_view workspaces)
{
    WorkArea::Facts result;
    const json outputList = json::parse(outputs, nullptr, false);
    const json workspaceList = json::parse(workspaces, nullptr, false);
    if (!outputList.is_array() || !workspaceList.is_array())
        return result;
    int active = 0;
    std::optional<ScreenRect> onlyWorkspace;
    for (const json& output : outputList) {
        if (!output.is_object() || !flagOf(output, "active"))
            continue;
        const std::optional<ScreenRect> outputRect = rectOf(output);
        const std::string name = textOf(output, "name");
        if (!outputRect || name.empty())
            continue;
        ++active;
        for (const json& workspace : workspaceList) {
            if (!workspace.is_object() || !flagOf(workspace, "visible") || textOf(workspace, "output") != name)
                continue;
            if (const std::optional<ScreenRect> inner = rectOf(workspace)) {
                addBands(*outputRect, *inner, result.docks);
                onlyWorkspace = inner;
            }
            break;
        }
    }
    if (active == 1)
        result.workArea = onlyWorkspace;
    return result;
}

}  // namespace clipmara::SwayOutputs
