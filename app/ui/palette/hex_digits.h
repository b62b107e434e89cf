// The hex colour field's rules: what an edit may leave in the field, when the text is a colour,
// and when a colour from elsewhere replaces what the user is typing.
#pragma once

#include <QString>
#include <optional>

#include "ui/theme/color/color_math.h"

namespace tw::ui::palette {

inline constexpr int kHexDigits = 6;

// Hex digits only, at most six, upper case ("#12abEF" gives "12ABEF").
QString filteredHexDigits(const QString& text);
// Exactly six digits give the opaque colour they spell; anything else none.
std::optional<color::Argb> parseHexDigits(const QString& text);
// RRGGBB of a colour, alpha dropped.
QString hexDigitsOf(color::Argb color);
// Whether a new outer colour replaces the field's text: not when the colour stays, nor when
// the text already spells it (the change came from this field's typing).
bool replacesFieldText(color::Argb previous, color::Argb next, const QString& fieldText);

}  // namespace tw::ui::palette
