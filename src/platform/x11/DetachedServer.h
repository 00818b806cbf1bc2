#pragma once

#include "platform/clipboard/ClipboardBackend.h"

#include <QByteArray>

#include <string>
#include <vector>

// The process that keeps a text we offered pasteable after Clipmara has quit:
// `clipmara --serve-clipboard <backend> [arguments…]` with the text on its standard input.
namespace clipmara::DetachedServer {

inline constexpr const char* option = "--serve-clipboard";

// Starts our own executable in the serving mode, detached (a session of its own, no inherited file
// descriptors), with `text` on its standard input; nothing waits for it. False when it cannot start.
bool start(ClipboardBackend backend, const QByteArray& text, const std::vector<std::string>& arguments);

// The whole of standard input, up to `limit` bytes; nothing more is read.
QByteArray readStandardInput(std::size_t limit);

// The X11 serving mode: takes CLIPBOARD, unless another program copied since `argv[3]` (the time of
// the change handed over), serves it until another program takes it, and returns the exit status.
int serveX11(int argc, char** argv);

}  // namespace clipmara::DetachedServer
