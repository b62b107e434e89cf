// TextInputLimits: input filters for text fields (length caps, digits only, no commas).
#pragma once

#include <QString>

#include <vector>

namespace tw {

// One filter step; applied to the whole new text of a field after each edit or paste.
struct InputFormatter {
  enum class Kind { maxLength, digitsOnly, noCommas };
  Kind kind = Kind::maxLength;
  int maxLength = 0;  // for maxLength: user-visible characters (grapheme clusters)
  QString apply(const QString& text) const;
  bool operator==(const InputFormatter&) const = default;
};

using InputFormatters = std::vector<InputFormatter>;

// The formatters in order over the text.
QString applyFormatters(const InputFormatters& formatters, const QString& text);

struct TextInputLimits {
  // Cuts the text to n characters, typed or pasted.
  static InputFormatters limit(int n) { return {{InputFormatter::Kind::maxLength, n}}; }
  // Digits 0-9 only, at most n of them.
  static InputFormatters digitsOnly(int n) {
    return {{InputFormatter::Kind::digitsOnly, 0}, {InputFormatter::Kind::maxLength, n}};
  }
  // Commas dropped (a policy name is listed in comma-separated texts), at most n characters.
  static InputFormatters policyName(int n) {
    return {{InputFormatter::Kind::noCommas, 0}, {InputFormatter::Kind::maxLength, n}};
  }
};

}  // namespace tw
