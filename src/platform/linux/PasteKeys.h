#pragma once

#include <string_view>

namespace clipmara::PasteKeys {

// Terminals take Ctrl+V as a control character; they paste with Ctrl+Shift+V.
enum class Chord { ctrlV, ctrlShiftV };

// The chord for a window whose WM_CLASS holds the instance and class names.
Chord forWindowClass(std::string_view instance, std::string_view className);
// The chord for a Wayland window with the app id (its desktop entry's name, as "org.gnome.Terminal").
Chord forAppId(std::string_view appId);

}  // namespace clipmara::PasteKeys
