// A large text's bytes, encoded straight into pages of their own on the way to the rope: the
// same bytes as joining its "\r\n" and encoding it in Qt, and the document built from them.

#include <QStringEncoder>

#include "editing_fixture.h"
#include "penwright/document.h"
#include "penwright/document_bytes.h"
#include "penwright/thresholds.h"

namespace tw::penwright {
namespace {

using test::NativeBase;

QByteArray bytesOf(const DocumentBytes& b) {
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

TEST(DocumentBytes, MatchTheTextWithJoinedLineBreaksEncodedByQt) {
  const QChar high(0xD83D), low(0xDE00);
  const QString pages(3 * 4096 + 7, QLatin1Char('p'));
  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"empty", QString()},
      {"ascii", QStringLiteral("mode: rule\n")},
      {"break pairs at both ends and a lone return", QStringLiteral("\r\na\rb\r\r\nc\n\r\n")},
      {"only break pairs", QStringLiteral("\r\n\r\n\r\n")},
      {"two, three and four byte scalars", QStringLiteral("é\r\n中\r\n\U0001F600\r\n")},
      {"a lone high surrogate before a break pair", QString(high) + QStringLiteral("\r\nx")},
      {"a lone low surrogate after one", QStringLiteral("x\r\n") + QString(low)},
      {"a lone surrogate at the very end", QStringLiteral("x") + QString(high)},
      {"pages of text, the last one part written",
       pages + QStringLiteral("\r\n\U0001F600") + pages},
      // The worst case is three bytes a unit: every page of room is written.
      {"three bytes for every unit", QString(5000, QChar(0x4E2D))},
  };
  for (const auto& c : cases) {
    const auto encoded = DocumentBytes::encode(c.text);
    EXPECT_EQ(bytesOf(*encoded), normalizeLineBreaks(c.text).toUtf8()) << c.what;
  }
}

using DocumentBytesTest = NativeBase;

TEST_F(DocumentBytesTest, ALargeTextBecomesADocumentWithItsScalarsAndJoinedBreaks) {
  QString text;
  while (text.size() < kBackgroundTextSize + 64) text += QStringLiteral("  - é,\U0001F600\r\n");
  text += QStringLiteral("end\r");
  auto doc = await(PenwrightDocument::fromText(text));
  ASSERT_FALSE(doc->text);  // it went through the bytes
  const QString joined = normalizeLineBreaks(text);
  EXPECT_EQ(doc->rope->getText(), joined);
  EXPECT_EQ(doc->rope->lineCount(), static_cast<int>(joined.count(QLatin1Char('\n'))) + 1);
  doc->dispose();
}

}  // namespace
}  // namespace tw::penwright
