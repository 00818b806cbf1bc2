#pragma once

#include "base/ContentKind.h"
#include "detection/Color.h"
#include "detection/URL.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <variant>

namespace clipmara {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

// What a copied text was recognised as, with the recognised value.
class DetectedContent {
public:
    using Case = ContentKind;

    struct Url {
        URL url;
    };
    struct Email {
        std::string address;
    };
    struct Phone {
        std::string number;
    };  // as the detector grouped it
    struct Datetime {
        TimePoint date;
        std::string text;
    };  // text: what was copied
    // hex: "#" and 3, 6 or 8 upper-case digits; alpha: as written in a copied rgba() when below 1.
    struct Color {
        RGBA color;
        std::string hex;
        std::string alpha = {};
    };
    struct ImageUrl {
        URL url;
    };
    struct MathExpression {
        std::string expression;
        double value = 0;
    };
    struct GeoCoordinate {
        double latitude = 0;
        double longitude = 0;
    };
    struct RichHTML {
        std::string plainText;
        std::string htmlData;
    };  // htmlData: the raw bytes
    struct JsonContent {
        std::string json;
    };

    // The alternatives stand in tag order, so index() is the case.
    using Payload = std::variant<Url, Email, Phone, Datetime, Color, ImageUrl, MathExpression, GeoCoordinate, RichHTML,
        JsonContent>;

    static DetectedContent url(URL url) { return DetectedContent(Url{std::move(url)}); }
    static DetectedContent email(std::string address) { return DetectedContent(Email{std::move(address)}); }
    static DetectedContent phone(std::string number) { return DetectedContent(Phone{std::move(number)}); }
    static DetectedContent datetime(TimePoint date, std::string text)
    {
        return DetectedContent(Datetime{date, std::move(text)});
    }
    static DetectedContent color(RGBA color, std::string hex, std::string alpha = {})
    {
        return DetectedContent(Color{color, std::move(hex), std::move(alpha)});
    }
    static DetectedContent imageURL(URL url) { return DetectedContent(ImageUrl{std::move(url)}); }
    static DetectedContent mathExpression(std::string expression, double value)
    {
        return DetectedContent(MathExpression{std::move(expression), value});
    }
    static DetectedContent geoCoordinate(double latitude, double longitude)
    {
        return DetectedContent(GeoCoordinate{latitude, longitude});
    }
    static DetectedContent richHTML(std::string plainText, std::string htmlData)
    {
        return DetectedContent(RichHTML{std::move(plainText), std::move(htmlData)});
    }
    static DetectedContent jsonContent(std::string json) { return DetectedContent(JsonContent{std::move(json)}); }

    Case kind() const { return static_cast<Case>(value.index()); }
    const Payload& payload() const { return value; }
    // The payload when the content is of that case, else null.
    template <typename T> const T* as() const { return std::get_if<T>(&value); }

    // The localized name of the kind of content, in the current language.
    std::string displayType() const;
    // A short rendering of the payload.
    std::string previewText() const;
    // Whether `previewText` keeps only the beginning of a longer text (a view then marks the cut).
    bool previewIsCut() const;
    std::string iconName() const;
    // The key of displayType's label table ("url", "math" …).
    std::string_view typeKey() const;

    static std::string formatNumber(double value);

private:
    explicit DetectedContent(Payload payload) : value(std::move(payload)) { }
    Payload value;
};

}  // namespace clipmara
