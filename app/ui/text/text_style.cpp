/*
 * Turns a TextStyle into a QFont at a given scale, hashes it for lookups, and offers small edits
 * that take a style by value and return the changed copy.
 */
#include "ui/text/text_style.h"

#include <QHash>
#include <cmath>

#include "ui/theme/color/color_extensions.h"

namespace tw::ui {

// A field added to TextStyle enters the defaulted == by itself, but enters the hash only when
// listed here.
size_t qHash(const TextStyle& s, size_t seed) {
  return qHashMulti(seed, s.families, s.size, s.heightFactor, s.weight, s.letterSpacing,
                    s.color.value_or(0), s.color.has_value(), s.features);
}

QFont fontOf(const TextStyle& style, double textScale) {
  QFont font;
  if (!style.families.isEmpty()) font.setFamilies(style.families);
  // Pixel sizes are whole and must be positive: 13 at scale 1.25 is 16.25, so 16.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size * textScale))));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(style.weight, 100, 900)));
  font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing * textScale);
  // Exact pixel sizes: measured heights must match what a Text item lays out.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

TextStyle toJetBrainsMono(TextStyle style) {
  style.families = QStringList{QStringLiteral("JetBrainsMono")};
  return style;
}

TextStyle toTabular(TextStyle style) {
  style.features = QStringList{QStringLiteral("tnum")};
  return style;
}

TextStyle toLighter(TextStyle style) {
  // A style without a colour stays without one.
  if (style.color) style.color = color::withOpacity(*style.color, 0.60);
  return style;
}

}  // namespace tw::ui
