// paintGlyph: draws a glyph at a fill value: strokes thicken from 1.8 to 2.2, bodies fill from
// their outline inwards, details shrink away below half fill and return as cut-outs above it.
#pragma once

#include <QColor>
#include <QSizeF>

#include "ui/glyph/glyph_shape.h"

class QPainter;

namespace tw::ui {

inline constexpr double kGlyphGrid = 24;
inline constexpr double kGlyphThinStroke = 1.8;
inline constexpr double kGlyphThickStroke = 2.2;

struct GlyphPhase {
  double weight = kGlyphThinStroke;  // width of line strokes
  bool upper = false;                // details are cut out rather than drawn
  double detail = 1;                 // how much of the details shows, 0..1
  bool layer = false;                // the glyph is composited once, at the colour's alpha
};
// What a fill value and a colour's alpha make of the passes.
GlyphPhase glyphPhase(double fill, double alpha);

// How wide the rim of a body is stroked inside its outline (the clip keeps the inner half), for a
// body whose bounds' shortest side is `side`.
double glyphFillStrokeWidth(double side, double fill);

// Paints into the square of side min(size) at the painter's origin (a wider area is not
// centred); the grid is scaled uniformly by that side / 24.
void paintGlyph(QPainter& painter, QSizeF size, const Glyph& glyph, double fill,
                const QColor& color);

}  // namespace tw::ui
