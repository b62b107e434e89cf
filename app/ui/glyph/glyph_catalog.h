// The client's constant glyphs by name, read once from their notation; and the computed glyphs
// (play/pause, sidebar toggle) that morph with a value.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ui/glyph/glyph_notation.h"

namespace tw::ui {

// One notation file of the catalog, as compiled in (app/ui/glyph/data/*.glyphs).
struct GlyphCatalogFile {
  QString name;
  QString text;
};
std::vector<GlyphCatalogFile> glyphCatalogFiles();
// The files' glyphs as one table; a file's error names the file, and a name defined twice fails.
std::variant<GlyphTable, GlyphNotationError> mergeGlyphCatalog(
    const std::vector<GlyphCatalogFile>& files);
const GlyphTable& glyphCatalog();
// Null when there is no glyph of that name.
const Glyph* glyphNamed(const QString& name);
QStringList glyphNames();

// A vertex at the point turned by `angle` (radians) about the grid centre, with roundness 1.2.
GlyphVertex turnedGlyphVertex(QPointF point, double angle);
// The play triangle at t = 0, two bars at t = 1 (horizontal; a quarter turn stands them up).
Glyph playPauseGlyph(double t, double turn);
// The sidebar toggle: a window whose divider moves from 8.5 to 11.5 with the value.
Glyph sidebarGlyph(double value);

// A catalog glyph, or a computed one for "playPause" and "sidebar"; null for an unknown name.
// `value` and `turn` only matter to the computed ones.
std::optional<Glyph> glyphFor(const QString& name, double value = 0, double turn = 0);

}  // namespace tw::ui
