// Glyph notation: the text form in which the client's glyph tables are written, one glyph per
// `glyph` line followed by one shape per line.
//
//   glyph clock                      (add `mirrored` to flip it in right-to-left text)
//   circle body 12 12 8.8            (cx cy r; add `filled` after the role to fill it)
//   poly detail 12,7.2 12,12,0.6 15.2,14   (x,y[,roundness]; `closed`/`filled` after the role)
//   box body 3 4 21 20 3             (left top right bottom radius)
//   oval detail 8.2 3.2 15.8 20.8    (left top right bottom)
//   arc line 12 12 8 0 1.57          (cx cy r start sweep, radians clockwise)
//   link line 12 5.2 5.2 17.6 2.4    (x1 y1 x2 y2 node radius)
//   path body "M3 3L21 21Z"          (SVG path data)
//   same ntp clock                   (a second name for an earlier glyph)
//
// Blank lines and lines starting with # are ignored.
#pragma once

#include <QString>
#include <map>
#include <variant>

#include "ui/glyph/glyph_shape.h"

namespace tw::ui {

struct GlyphNotationError {
  int line = 0;  // 1-based
  QString message;
};

using GlyphTable = std::map<QString, Glyph>;

std::variant<GlyphTable, GlyphNotationError> parseGlyphNotation(const QString& text);

}  // namespace tw::ui
