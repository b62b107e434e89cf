// Text helpers on UTF-8 std::string: splitting, first valid value, file names, bidi isolation, data
// URLs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tw {

// The pieces between runs of ",", " " and ";" (empty pieces dropped) when there are two or
// more; otherwise the text itself, unchanged. Callers test which alternative they got.
std::variant<std::vector<std::string>, std::string> splitByMultipleSeparators(
    std::string_view text);

// Surrounding white space removed (Unicode white space).
std::string trimmed(std::string_view text);
bool isBlank(std::string_view text);

// The first of text, then fallbacks in order, that is present and not blank, trimmed; "" when none.
std::string takeFirstValid(const std::optional<std::string>& text,
                           const std::vector<std::optional<std::string>>& fallbacks = {});

// The text before the last "." when that dot is not the first character; otherwise the text.
std::string fileStem(std::string_view text);
// The last non-empty path segment of the text read as a URL (decoded); "" when none.
std::string urlFileName(std::string_view text);

// Wrapped in U+2066 LEFT-TO-RIGHT ISOLATE and U+2069 POP DIRECTIONAL ISOLATE.
std::string ltr(std::string_view text);
// A two-letter country code as its flag (regional indicators); any other text unchanged.
std::string countryFlagEmoji(std::string_view code);

// The bytes after the first "base64,"; none when nothing follows or they do not decode
// (logged "invalid base64 data <error>" at debug level).
std::optional<std::string> getBase64(std::string_view text);
// A data URL of type image/svg+xml, or a URL or path whose path ends in ".svg".
bool isSvg(std::string_view text);

}  // namespace tw
