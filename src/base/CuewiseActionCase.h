#pragma once

#include <array>
#include <cstdint>

namespace clipmara::CuewiseActions {

// The actions the panel can offer, in their fixed order: the cases of CuewiseAction, kept here so
// that the text tables below detection can be indexed by them.
enum Case : std::uint8_t {
    openBrowser,
    openMail,
    callPhone,
    addToCalendar,
    copyColorHex,
    copyColorRGB,
    copyResult,
    openMapLocation,
    convertToMarkdown,
    convertToPlainText,
    formatJSON,
    minifyJSON,
    openRepo,
};

inline constexpr std::array allCases{openBrowser, openMail, callPhone, addToCalendar, copyColorHex, copyColorRGB,
    copyResult, openMapLocation, convertToMarkdown, convertToPlainText, formatJSON, minifyJSON, openRepo};

}  // namespace clipmara::CuewiseActions
