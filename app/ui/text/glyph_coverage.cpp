/*
 * Shapes a text with QTextLayout and inspects the glyph runs that come back, in two passes over
 * the same runs. The first looks for missing glyphs and, only on a hit, lays out single characters
 * to find which ones lack a glyph. The second runs for fonts of DemiBold weight or more and lists
 * the faces whose style name does not read as bold.
 */
#include "ui/text/glyph_coverage.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

#include "ui/text/emoji_font.h"

namespace tw::ui {

namespace {

QList<QGlyphRun> runsOf(const QString& text, const QFont& font) {
  QString line = text;
  // QTextLayout breaks lines at the line separator character, not at a newline.
  line.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(line, font);
  layout.beginLayout();
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  return layout.glyphRuns();
}

// Glyph index 0 is .notdef, what a face yields for a character it lacks.
bool hasEmptyBox(const QList<QGlyphRun>& runs) {
  for (const QGlyphRun& run : runs)
    for (quint32 glyph : run.glyphIndexes())
      if (glyph == 0) return true;
  return false;
}

bool drawsNothingByDesign(char32_t c) {
  if (c >= 0xFE00 && c <= 0xFE0F) return true;  // variation selectors
  if (c >= 0xE0100 && c <= 0xE01EF) return true;
  switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool isBoldStyle(const QString& styleName) {
  // Unanchored, so "SemiBold Italic" matches through "semi"; "Medium" counts as bold too.
  static const QRegularExpression bold(QStringLiteral("bold|black|heavy|semi|demi|medium"),
                                       QRegularExpression::CaseInsensitiveOption);
  return bold.match(styleName).hasMatch();
}

GlyphCoverage glyphCoverage(const QString& text, const QFont& font) {
  GlyphCoverage coverage;
  const QList<QGlyphRun> runs = runsOf(text, font);
  // The whole line shapes as the view draws it; only when it shows a box is each character
  // looked at alone, to name the ones no face has.
  if (hasEmptyBox(runs)) {
    // UCS-4 joins surrogate pairs, so a character beyond the BMP is tested whole.
    for (char32_t c : text.toUcs4()) {
      if (drawsNothingByDesign(c)) continue;
      const QString one = QString::fromUcs4(&c, 1);
      // The lookup comes first, so a character already reported is not laid out again.
      if (!coverage.missing.contains(one) && hasEmptyBox(runsOf(one, font)))
        coverage.missing += one;
    }
  }
  if (font.weight() >= QFont::DemiBold) {
    for (const QGlyphRun& run : runs) {
      const QRawFont face = run.rawFont();
      if (run.glyphIndexes().isEmpty() || isBoldStyle(face.styleName())) continue;
      // Colour emoji come in one weight by design.
      if (face.familyName() == emojiFontFamily() || face.familyName().contains(u"Emoji")) continue;
      const QString name = face.familyName() + u' ' + face.styleName();
      if (!coverage.regularFaces.contains(name)) coverage.regularFaces << name;
    }
  }
  return coverage;
}

}  // namespace tw::ui
