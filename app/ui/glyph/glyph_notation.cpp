/*
 * Turns glyph notation into a table of glyphs, or into the first error with its line. Each line is
 * split into words; a `glyph` line opens an entry, and the shape lines after it are added to that
 * entry. The helpers report trouble by throwing Fail, which parseGlyphNotation catches and pairs
 * with the line number, so no exception of that type leaves this code. Shapes are checked as they
 * are read, and glyphs without shapes are caught once all lines are done.
 */
#include "ui/glyph/glyph_notation.h"

#include <QStringList>
#include <cmath>
#include <optional>

#include "ui/geometry/svg_path_parser.h"

namespace tw::ui {

namespace {

// Carries only the message, since the helpers that throw it do not know which line they are
// working on.
struct Fail {
  QString message;
};

std::optional<GlyphRole> roleOf(const QString& word) {
  if (word == u"body") return GlyphRole::body;
  if (word == u"detail") return GlyphRole::detail;
  if (word == u"line") return GlyphRole::line;
  return std::nullopt;
}

double number(const QString& word) {
  bool ok = false;
  const double v = word.toDouble(&ok);
  if (!ok || !std::isfinite(v)) throw Fail{QStringLiteral("'%1' is not a number").arg(word)};
  return v;
}

// Splits on spaces, keeping a double-quoted run as one word.
QStringList wordsOf(const QString& line) {
  // `inWord` is kept apart from `current` so that an empty pair of quotes still counts as a word.
  // The quotes themselves are dropped: path body "M3 3L21 21Z" gives three words, the last one
  // with its space intact.
  QStringList words;
  QString current;
  bool quoted = false, inWord = false;
  for (QChar ch : line) {
    if (ch == u'"') {
      quoted = !quoted;
      inWord = true;
      continue;
    }
    if (!quoted && ch.isSpace()) {
      if (inWord) words << current;
      current.clear();
      inWord = false;
      continue;
    }
    current += ch;
    inWord = true;
  }
  if (quoted) throw Fail{QStringLiteral("a quoted path is not closed")};
  if (inWord) words << current;
  return words;
}

// Expects at least one word. The order is kind, role, flags, then arguments, and whatever follows
// the last flag counts as an argument.
GlyphShape glyphShapeOf(const QStringList& words) {
  const QString& kind = words[0];
  if (words.size() < 2) throw Fail{QStringLiteral("'%1' needs a role").arg(kind)};
  const auto role = roleOf(words[1]);
  if (!role) throw Fail{QStringLiteral("'%1' is not a role").arg(words[1])};
  int i = 2;
  bool filled = false, closed = false;
  // The flags may come in either order, and the first word that is neither ends them.
  while (i < words.size() && (words[i] == u"filled" || words[i] == u"closed")) {
    (words[i] == u"filled" ? filled : closed) = true;
    ++i;
  }
  const QStringList args = words.mid(i);
  // Must run before the arguments are indexed, as it is what guarantees that args[0] to args[n -
  // 1] exist.
  auto expect = [&](qsizetype n) {
    if (args.size() != n)
      throw Fail{QStringLiteral("'%1' takes %2 numbers, not %3").arg(kind).arg(n).arg(args.size())};
  };
  auto flagsAllowed = [&](bool allowClosed) {
    if (closed && !allowClosed) throw Fail{QStringLiteral("only a poly can be closed")};
  };
  if (kind == u"poly") {
    std::vector<GlyphVertex> vertices;
    // A vertex is one word, so its commas must not be followed by spaces. "12,12,0.6" has
    // roundness 0.6, and "12,7.2" gets 0.
    for (const QString& a : args) {
      const QStringList parts = a.split(u',');
      if (parts.size() < 2 || parts.size() > 3)
        throw Fail{QStringLiteral("'%1' is not a vertex x,y[,roundness]").arg(a)};
      vertices.push_back(
          {number(parts[0]), number(parts[1]), parts.size() == 3 ? number(parts[2]) : 0.0});
    }
    // Checked before the vertices are moved into the shape, and with `closed`, since the flag is
    // part of what is judged.
    if (const auto problem = polylineProblem(vertices, closed))
      throw Fail{QString::fromStdString(*problem)};
    return GlyphShape::polyline(*role, std::move(vertices), closed, filled);
  }
  // The kinds below have no use for `closed`, so one check here covers them all.
  flagsAllowed(false);
  if (kind == u"box") {
    expect(5);
    return GlyphShape::box(*role, number(args[0]), number(args[1]), number(args[2]),
                           number(args[3]), number(args[4]), filled);
  }
  if (kind == u"circle") {
    expect(3);
    return GlyphShape::circle(*role, number(args[0]), number(args[1]), number(args[2]), filled);
  }
  if (kind == u"oval") {
    expect(4);
    return GlyphShape::oval(*role, number(args[0]), number(args[1]), number(args[2]),
                            number(args[3]), filled);
  }
  if (kind == u"arc") {
    expect(5);
    if (filled) throw Fail{QStringLiteral("an arc cannot be filled")};
    return GlyphShape::arc(*role, number(args[0]), number(args[1]), number(args[2]),
                           number(args[3]), number(args[4]));
  }
  if (kind == u"link") {
    expect(5);
    if (filled) throw Fail{QStringLiteral("a link cannot be filled")};
    const QPointF from(number(args[0]), number(args[1])), to(number(args[2]), number(args[3]));
    // The outline of a link runs along the direction between its ends, which equal points do not
    // have.
    if (from == to) throw Fail{QStringLiteral("a link needs two different points")};
    return GlyphShape::link(*role, from, to, number(args[4]));
  }
  if (kind == u"path") {
    if (args.size() != 1) throw Fail{QStringLiteral("'path' takes one quoted path")};
    SvgPathError error;
    // Parsed here rather than when painting, so bad path data is reported with its offset while
    // the table is being read, and painting reuses the result.
    const auto parsed = svgPathToPainterPath(args[0].toStdString(), &error);
    if (!parsed)
      throw Fail{QStringLiteral("path data at %1: %2")
                     .arg(error.offset)
                     .arg(QString::fromStdString(error.message))};
    return GlyphShape::path(*role, *parsed, filled);
  }
  throw Fail{QStringLiteral("'%1' is not a shape").arg(kind)};
}

}  // namespace

std::variant<GlyphTable, GlyphNotationError> parseGlyphNotation(const QString& text) {
  GlyphTable table;
  // Points at the glyph being filled. This relies on std::map, whose entries stay in place when
  // others are added.
  Glyph* current = nullptr;
  const QStringList lines = text.split(u'\n');
  for (qsizetype n = 0; n < lines.size(); ++n) {
    // Trimming also removes the carriage return left by CRLF line ends. After the skip below the
    // line has some visible character, so wordsOf yields at least one word and words[0] exists.
    const QString line = lines[n].trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    try {
      const QStringList words = wordsOf(line);
      if (words[0] == u"glyph" || words[0] == u"same") {
        const qsizetype want = words[0] == u"glyph" ? 2 : 3;
        if (words.size() < 2) throw Fail{QStringLiteral("a glyph needs a name")};
        if (table.contains(words[1]))
          throw Fail{QStringLiteral("glyph '%1' is defined twice").arg(words[1])};
        if (words[0] == u"same") {
          if (words.size() != want) throw Fail{QStringLiteral("'same' takes a name and a glyph")};
          // The lookup sees only earlier lines, so an alias cannot name itself or a later glyph.
          const auto source = table.find(words[2]);
          if (source == table.end())
            throw Fail{QStringLiteral("glyph '%1' is not defined above").arg(words[2])};
          table.emplace(words[1], source->second);
          // The alias is a separate copy, `mirrored` included. Clearing `current` makes a shape
          // line after it an error, so neither the alias nor its source can gain shapes from there
          // and drift apart.
          current = nullptr;
          continue;
        }
        if (words.size() > 3 || (words.size() == 3 && words[2] != u"mirrored"))
          throw Fail{QStringLiteral("a glyph line takes a name and 'mirrored'")};
        current = &table[words[1]];
        current->mirrored = words.size() == 3;
        continue;
      }
      if (!current) throw Fail{QStringLiteral("a shape outside a glyph")};
      current->shapes.push_back(glyphShapeOf(words));
    } catch (const Fail& fail) {
      return GlyphNotationError{static_cast<int>(n + 1), fail.message};
    }
  }
  for (const auto& [name, glyph] : table) {
    if (glyph.shapes.empty())
      return GlyphNotationError{0, QStringLiteral("glyph '%1' has no shapes").arg(name)};
  }
  return table;
}

}  // namespace tw::ui
