// TextStyle: a value record of the text properties the toolkit reads (families, size, height
// factor, weight, spacing, colour, font features), compared and hashed by value.
#pragma once

#include <QFont>
#include <QStringList>
#include <optional>

#include "ui/theme/color/color_math.h"

namespace tw::ui {

struct TextStyle {
  QStringList families;     // the family, then its fallbacks
  double size = 14;         // logical pixels before the text scale
  double heightFactor = 0;  // line height / size; 0 is the font's own
  int weight = 400;         // 100..900
  double letterSpacing = 0;
  std::optional<color::Argb> color;
  QStringList features;  // OpenType features set to 1, e.g. "tnum"

  double lineHeight() const { return heightFactor > 0 ? heightFactor * size : 0; }
  bool operator==(const TextStyle&) const = default;
};

size_t qHash(const TextStyle& style, size_t seed = 0);

// The QFont of a style at a text scale (the pixel size is scaled, families in order).
QFont fontOf(const TextStyle& style, double textScale = 1.0);

// The monospaced asset font, tabular figures, and the lighter (60 %) colour.
TextStyle toJetBrainsMono(TextStyle style);
TextStyle toTabular(TextStyle style);
TextStyle toLighter(TextStyle style);

}  // namespace tw::ui
