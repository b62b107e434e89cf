// Glyph coverage: whether a text in a font (with its fallbacks and fontconfig's) draws every
// character, and whether bold text comes from a bold face rather than a smeared regular one.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tw::ui {

struct GlyphCoverage {
  QString missing;           // the characters drawn as an empty box, once each, in text order
  QStringList regularFaces;  // "family style" of faces that drew bold text in a regular style
  bool drawsAll() const { return missing.isEmpty() && regularFaces.isEmpty(); }
};

// Spaces, controls and format characters (joiners, direction marks, variation selectors) draw
// nothing by design and never count as missing.
GlyphCoverage glyphCoverage(const QString& text, const QFont& font);

// Whether a face's style name is a bold one (semibold, bold, black and their kin).
bool isBoldStyle(const QString& styleName);

}  // namespace tw::ui
