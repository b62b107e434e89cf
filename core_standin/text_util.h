// Small text helpers of the stand-in: ASCII case, base64 in both alphabets, percent coding, ISO
// time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// ASCII white space off both ends; other bytes (UTF-8 included) are kept.
std::string trimAscii(std::string_view text);
// 0-15 for a hexadecimal digit of either case, -1 for anything else.
int hexDigitValue(char c);

std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

// Standard alphabet with padding, or the URL alphabet without it.
std::string base64Encode(std::string_view bytes, bool urlSafe = false);
// Accepts both alphabets, missing padding and line breaks; none when anything else appears.
std::optional<std::string> base64Decode(std::string_view text);

// Everything outside the unreserved set as %XX.
std::string percentEncode(std::string_view text);
// %XX sequences decoded; a malformed one stays as it is. `plusIsSpace` for query values.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);

// Pieces between separators, empty ones dropped.
std::vector<std::string> splitText(std::string_view text, std::string_view separators);

// The current time as "2026-01-02T03:04:05Z".
std::string isoNow();
std::int64_t nowMs();

}  // namespace standin
