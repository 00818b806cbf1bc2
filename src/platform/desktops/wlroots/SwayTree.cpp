#include "platform/desktops/wlroots/SwayTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace clipmara::SwayTree {

namespace {

// Views carry the process they belong to; containers, workspaces and outputs do not.
bool isView(const QJsonObject& node)
{
    return node.value(QLatin1String("pid")).toInteger(0) > 0;
}

FocusedWindow windowOf(const QJsonObject& node)
{
    // Native windows name their app id; X11 windows through Xwayland have a WM_CLASS instead.
    QString appId = node.value(QLatin1String("app_id")).toString();
    if (appId.isEmpty())
        appId = node.value(QLatin1String("window_properties")).toObject().value(QLatin1String("class")).toString();
    return {std::to_string(node.value(QLatin1String("id")).toInteger()), node.value(QLatin1String("pid")).toInteger(),
        appId.toStdString()};
}

std::vector<QJsonObject> children(const QJsonObject& node)
{
    std::vector<QJsonObject> all;
    for (const char* key : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(key)).toArray())
            all.push_back(child.toObject());
    return all;
}

// Children most recently focused first, as the node's focus list orders them; those it does not
// list come after, in tree order.
std::vector<QJsonObject> inFocusOrder(const QJsonObject& node)
{
    std::vector<QJsonObject> all = children(node);
    const QJsonArray focus = node.value(QLatin1String("focus")).toArray();
    const auto rank = [&focus](const QJsonObject& child) {
        const qint64 id = child.value(QLatin1String("id")).toInteger();
        for (qsizetype i = 0; i < focus.size(); ++i)
            if (focus.at(i).toInteger() == id)
                return i;
        return focus.size();
    };
    std::stable_sort(
        all.begin(), all.end(), [&rank](const QJsonObject& a, const QJsonObject& b) { return rank(a) < rank(b); });
    return all;
}

std::optional<QJsonObject> findFocused(const QJsonObject& node)
{
    if (node.value(QLatin1String("focused")).toBool())
        return node;
    for (const QJsonObject& child : children(node))
        if (auto found = findFocused(child))
            return found;
    return std::nullopt;
}

bool isScratchpad(const QJsonObject& node)
{
    return node.value(QLatin1String("name")).toString().startsWith(QLatin1String("__i3"));
}

std::optional<QJsonObject> firstOther(const QJsonObject& node, std::int64_t ownPid)
{
    if (isScratchpad(node))
        return std::nullopt;
    if (isView(node))
        return node.value(QLatin1String("pid")).toInteger() == ownPid ? std::nullopt : std::optional(node);
    for (const QJsonObject& child : inFocusOrder(node))
        if (auto found = firstOther(child, ownPid))
            return found;
    return std::nullopt;
}

std::optional<QJsonObject> rootOf(const QByteArray& tree)
{
    const QJsonDocument document = QJsonDocument::fromJson(tree);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

}  // namespace

std::optional<FocusedWindow> focused(const QByteArray& tree)
{
    const auto root = rootOf(tree);
    const auto node = root ? findFocused(*root) : std::nullopt;
    if (!node || !isView(*node))
        return std::nullopt;
    return windowOf(*node);
}

std::optional<FocusedWindow> lastFocusedOther(const QByteArray& tree, std::int64_t ownPid)
{
    const auto root = rootOf(tree);
    const auto node = root ? firstOther(*root, ownPid) : std::nullopt;
    if (!node)
        return std::nullopt;
    return windowOf(*node);
}

}  // namespace clipmara::SwayTree
