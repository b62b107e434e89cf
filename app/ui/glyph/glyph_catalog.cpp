/*
 * Loads the glyph notation compiled in as resources, merges it into one table and looks glyphs up
 * by name, with two glyphs computed on demand beside it. The first use of the table drives the
 * whole load, and later calls share the result through a function-local static. An error in one
 * file empties the whole table, not just that file's part. glyphNamed points into the shared
 * table, while glyphFor hands out a copy the caller may change.
 */
#include "ui/glyph/glyph_catalog.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "ui/motion/lerp.h"

namespace tw::ui {

namespace {

// Each feature keeps its glyphs in a notation file of its own beside the others; they are
// compiled in as resources.
const QString kCatalogDir = QStringLiteral(":/qt/qml/Tarnwick/Ui/glyphs");

}  // namespace

// The files come sorted by name, so the merge order, and with it the file blamed for a duplicate
// glyph, does not vary between runs.
std::vector<GlyphCatalogFile> glyphCatalogFiles() {
  std::vector<GlyphCatalogFile> files;
  const QStringList names =
      QDir(kCatalogDir).entryList({QStringLiteral("*.glyphs")}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile file(kCatalogDir + u'/' + name);
    if (!file.open(QIODevice::ReadOnly)) continue;
    files.push_back({name, QString::fromUtf8(file.readAll())});
  }
  return files;
}

std::variant<GlyphTable, GlyphNotationError> mergeGlyphCatalog(
    const std::vector<GlyphCatalogFile>& files) {
  GlyphTable merged;
  for (const GlyphCatalogFile& file : files) {
    auto parsed = parseGlyphNotation(file.text);
    if (auto* error = std::get_if<GlyphNotationError>(&parsed))
      return GlyphNotationError{error->line, file.name + QStringLiteral(": ") + error->message};
    for (auto& [name, glyph] : std::get<GlyphTable>(parsed)) {
      // Two features defining one name would draw whichever came last: refuse it.
      if (!merged.emplace(name, std::move(glyph)).second)
        return GlyphNotationError{
            0, file.name + QStringLiteral(": glyph ") + name + QStringLiteral(" is defined twice")};
    }
  }
  return merged;
}

// Filled on the first call; C++ makes concurrent first callers wait for it. The table is const
// from then on, which keeps pointers from glyphNamed valid.
const GlyphTable& glyphCatalog() {
  static const GlyphTable table = [] {
    auto merged = mergeGlyphCatalog(glyphCatalogFiles());
    if (auto* error = std::get_if<GlyphNotationError>(&merged)) {
      qCritical("glyph catalog line %d: %s", error->line, qPrintable(error->message));
      // With an empty table the catalog names are unknown, but the computed glyphs still draw
      // because they do not read it.
      return GlyphTable{};
    }
    return std::get<GlyphTable>(std::move(merged));
  }();
  return table;
}

const Glyph* glyphNamed(const QString& name) {
  const GlyphTable& table = glyphCatalog();
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

QStringList glyphNames() {
  QStringList names;
  for (const auto& entry : glyphCatalog()) names << entry.first;
  names << QStringLiteral("playPause") << QStringLiteral("sidebar");
  return names;
}

// With y pointing down, a positive angle turns clockwise: (18, 12) turned by pi/2 lands on (12,
// 18). Angle 0 returns the point itself, free of rounding from the subtraction and addition of 12.
GlyphVertex turnedGlyphVertex(QPointF point, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = point.x() - 12, dy = point.y() - 12;
  if (angle == 0) return {point.x(), point.y(), 1.2};
  return {12 + dx * c - dy * s, 12 + dx * s + dy * c, 1.2};
}

Glyph playPauseGlyph(double t, double turn) {
  t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
  // Blends the two lists point by point, then turns the result. The loop is bounded by `from`
  // alone, so both lists must have the same length.
  auto vertices = [&](std::initializer_list<QPointF> from, std::initializer_list<QPointF> to) {
    std::vector<GlyphVertex> out;
    auto a = from.begin();
    auto b = to.begin();
    for (; a != from.end(); ++a, ++b)
      out.push_back(
          turnedGlyphVertex(QPointF(lerp(a->x(), b->x(), t), lerp(a->y(), b->y(), t)), turn));
    return out;
  };
  Glyph g;
  // At rest the play sign is one triangle. Beyond that it is split along y = 12 into two halves,
  // each with a doubled vertex at the tip so that four corners can spread into a bar. At t = 0.5
  // the top left corner is at (7.1, 6.25).
  if (t == 0) {
    g.shapes.push_back(GlyphShape::polyline(
        GlyphRole::body,
        vertices({{8.3, 5.6}, {18.8, 12.0}, {8.3, 18.4}}, {{8.3, 5.6}, {18.8, 12.0}, {8.3, 18.4}}),
        true));
    return g;
  }
  g.shapes.push_back(
      GlyphShape::polyline(GlyphRole::body,
                           vertices({{8.3, 5.6}, {18.8, 12.0}, {18.8, 12.0}, {8.3, 12.0}},
                                    {{5.9, 6.9}, {18.1, 6.9}, {18.1, 9.1}, {5.9, 9.1}}),
                           true));
  g.shapes.push_back(
      GlyphShape::polyline(GlyphRole::body,
                           vertices({{8.3, 12.0}, {18.8, 12.0}, {18.8, 12.0}, {8.3, 18.4}},
                                    {{5.9, 14.9}, {18.1, 14.9}, {18.1, 17.1}, {5.9, 17.1}}),
                           true));
  return g;
}

Glyph sidebarGlyph(double value) {
  const double v = std::isfinite(value) ? value : 0;
  const double x = lerp(8.5, 11.5, v);
  Glyph g;
  g.mirrored = true;
  g.shapes.push_back(GlyphShape::box(GlyphRole::body, 3, 4.5, 21, 19.5, 3.5));
  g.shapes.push_back(GlyphShape::polyline(GlyphRole::detail, {{x, 4.5, 0}, {x, 19.5, 0}}));
  for (double y : {8.5, 11.0, 13.5})
    g.shapes.push_back(GlyphShape::polyline(GlyphRole::detail, {{5.5, y, 0}, {x - 2.5, y, 0}}));
  return g;
}

// The computed names are tested first, so a table entry called playPause or sidebar would not be
// reached here.
std::optional<Glyph> glyphFor(const QString& name, double value, double turn) {
  if (name == u"playPause") return playPauseGlyph(value, turn);
  if (name == u"sidebar") return sidebarGlyph(value);
  if (const Glyph* g = glyphNamed(name)) return *g;
  return std::nullopt;
}

}  // namespace tw::ui
