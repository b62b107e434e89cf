#include "ui/glyph/glyph_catalog.h"

#include <QDebug>
#include <algorithm>
#include <cmath>

namespace tw::ui {

namespace {

// The glyphs defined next to the views that use them, gathered here as data.
const char kCatalog[] = R"(
# Empty-state pictures
glyph archive
  box body 3 3.5 21 8.5 1.8
  box body 4.5 10.8 19.5 20.5 2.2
  poly detail 10,14.2 14,14.2
glyph terminal
  box body 3 4.5 21 19.5 3.5
  poly detail 7.3,9.3 9.9,11.9,0.4 7.3,14.5
  poly detail 12.2,14.5 16.2,14.5
glyph globe
  circle body 12 12 8.8
  oval detail 8.2 3.2 15.8 20.8
  poly detail 3.2,12 20.8,12
glyph document
  poly body closed 5,3,2.5 13.5,3,1 19,8.5,1 19,21,2.5 5,21,2.5
  poly detail 13.5,3.2 13.5,8.5,1.5 18.8,8.5
  poly detail 8.5,12.5 15.5,12.5
  poly detail 8.5,16 13,16
glyph code
  poly line 7.5,7.5 3,12,0.5 7.5,16.5
  poly line 16.5,7.5 21,12,0.5 16.5,16.5
  poly line 13.8,5 10.2,19
glyph list mirrored
  box body 3 4 21 20 3
  circle detail filled 7 8 1.1
  poly detail 10.8,8 17.2,8
  circle detail filled 7 12 1.1
  poly detail 10.8,12 17.2,12
  circle detail filled 7 16 1.1
  poly detail 10.8,16 17.2,16
glyph nodes
  circle body 12 5.2 2.4
  circle body 5.2 17.6 2.4
  circle body 18.8 17.6 2.4
  link line 12 5.2 5.2 17.6 2.4
  link line 12 5.2 18.8 17.6 2.4
  link line 5.2 17.6 18.8 17.6 2.4
glyph clock
  circle body 12 12 8.8
  poly detail 12,7.2 12,12,0.6 15.2,14
glyph servers
  box body 3.5 3.5 20.5 10.5 2.5
  box body 3.5 13.5 20.5 20.5 2.5
  circle detail filled 7.2 7 1.1
  circle detail filled 7.2 17 1.1
glyph eye
  path body "M3.01 11.32A10.08 10.08 0 0 1 20.99 11.32A1.5 1.5 0 0 1 20.99 12.68A10.08 10.08 0 0 1 3.01 12.68A1.5 1.5 0 0 1 3.01 11.32Z"
  circle detail 12 12 2.8
glyph shield
  poly body closed 12,2.9,1.5 19.6,5.5,2 19.6,12.5,5 12,21.1,2.5 4.4,12.5,5 4.4,5.5,2
  circle detail filled 12 10.2 1.6
  poly detail 12,11 12,14.6
glyph wifi
  path line "M3.32 9.56 A13.5 13.5 0 0 1 20.68 9.56"
  path line "M6.54 13.39 A8.5 8.5 0 0 1 17.46 13.39"
  circle line filled 12 18.6 1.7
glyph picture
  box body 3 3 21 21 5
  poly detail 5.6,16.8 9.6,12.8,0.8 12.8,16,0.8 14.6,14.2,0.8 18.4,18
  circle detail filled 15.2 8.8 1.5
glyph letter
  poly line 5.2,19.6 12,4.4,0.6 18.8,19.6
  poly line 7.7,14 16.3,14
glyph alert
  circle body 12 12 8.8
  poly detail 12,7.3 12,12.2
  circle detail filled 12 16.5 1.4
glyph search
  circle line 10.3 10.3 6.9
  poly line 15.18,15.18 20.6,20.6

# Marks of the small controls
glyph check
  poly line 4.8,12.5 9.6,17.3 19.4,6.7
glyph cross
  poly line 6,6 18,18
  poly line 18,6 6,18
glyph clear
  circle body 12 12 8.8
  poly detail 9.3,9.3 14.7,14.7
  poly detail 14.7,9.3 9.3,14.7
glyph chevronDown
  poly line 5.5,8.75 12,15.25,0.4 18.5,8.75
glyph chevronRight
  poly line 8.75,5.5 15.25,12 8.75,18.5
glyph upDown
  poly line 7.5,9.5 12,5,0.4 16.5,9.5
  poly line 7.5,14.5 12,19,0.4 16.5,14.5
glyph sort mirrored
  poly line 4,7 20,7
  poly line 4,12 15,12
  poly line 4,17 10,17
glyph handle
  poly line 4,7 20,7
  poly line 4,12 20,12
  poly line 4,17 20,17
)";

double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

const QString& glyphCatalogNotation() {
  static const QString text = QString::fromUtf8(kCatalog);
  return text;
}

const GlyphTable& glyphCatalog() {
  static const GlyphTable table = [] {
    auto parsed = parseGlyphNotation(glyphCatalogNotation());
    if (auto* error = std::get_if<GlyphNotationError>(&parsed)) {
      qCritical("glyph catalog line %d: %s", error->line, qPrintable(error->message));
      return GlyphTable{};
    }
    return std::get<GlyphTable>(std::move(parsed));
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

GlyphVertex turnedGlyphVertex(QPointF point, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = point.x() - 12, dy = point.y() - 12;
  if (angle == 0) return {point.x(), point.y(), 1.2};
  return {12 + dx * c - dy * s, 12 + dx * s + dy * c, 1.2};
}

Glyph playPauseGlyph(double t, double turn) {
  t = std::isfinite(t) ? std::clamp(t, 0.0, 1.0) : 0.0;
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

std::optional<Glyph> glyphFor(const QString& name, double value, double turn) {
  if (name == u"playPause") return playPauseGlyph(value, turn);
  if (name == u"sidebar") return sidebarGlyph(value);
  if (const Glyph* g = glyphNamed(name)) return *g;
  return std::nullopt;
}

}  // namespace tw::ui
