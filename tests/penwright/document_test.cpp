// Ropes and documents over the native library: the thresholds for workers and uploads, line
// breaks, open errors, and the lazy line view.

#include <QFile>

#include "penwright/document.h"
#include "penwright/document_lines.h"
#include "penwright/errors.h"
#include "penwright/thresholds.h"
#include "penwright_fixture.h"

namespace tw::penwright {
namespace {

using test::NativeTest;
using DocumentTest = NativeTest;

// The bytes are copied into shared, constant storage, so they outlive the string they came from.
Bytes bytesOf(const std::string& s) {
  return std::make_shared<const std::vector<std::uint8_t>>(s.begin(), s.end());
}

TEST(UploadPlan, OneCallUpToTheLimitThenChunks) {
  using Plan = std::vector<std::pair<std::size_t, std::size_t>>;
  // An empty plan means a single call. In the other plans each pair is an offset and a length: one
  // byte over the limit gives a full chunk and a chunk of 1, and an exact multiple of the chunk
  // size leaves no empty chunk at the end.
  EXPECT_EQ(uploadPlan(kSingleCallBytes), Plan{});
  EXPECT_EQ(uploadPlan(kSingleCallBytes + 1),
            (Plan{{0, kUploadChunkBytes}, {kUploadChunkBytes, 1}}));
  EXPECT_EQ(uploadPlan(3 * kUploadChunkBytes).size(), 3u);
}

TEST_F(DocumentTest, BytesAroundTheUploadLimitKeepEveryScalar) {
  // A four-byte character cut by the chunk boundary on the upload road.
  for (const std::size_t total : {kSingleCallBytes, kSingleCallBytes + 2, kSingleCallBytes + 5}) {
    std::string text(total, 'b');
    // Above the chunk size the character starts two bytes before the boundary, so each chunk gets
    // half of it. In a text that fits one chunk it takes the last four bytes.
    const std::size_t at = total > kUploadChunkBytes ? kUploadChunkBytes - 2 : total - 4;
    text.replace(at, 4, "\U0001F600");
    auto rope = await(Rope::fromUtf8(bytesOf(text)));
    // Four bytes become one scalar, hence 3 fewer than the byte count. The bytes before it are
    // ASCII, so its byte position also serves as its scalar offset below.
    EXPECT_EQ(rope->length(), static_cast<int>(total) - 3) << total;
    EXPECT_EQ(rope->substring(static_cast<int>(at), static_cast<int>(at) + 1),
              QStringLiteral("\U0001F600"))
        << total;
  }
}

TEST_F(DocumentTest, BadBytesFailAsAFormatErrorOnBothRoads) {
  for (const std::size_t total : {std::size_t{8}, kSingleCallBytes + 8}) {
    std::string text(total, 'a');
    // In UTF-8 this byte opens a two-byte sequence, and here nothing follows it. In the longer
    // text it falls into the last chunk.
    text[total - 1] = '\xC3';
    auto built = Rope::fromUtf8(bytesOf(text));
    scheduler.runUntilIdle();
    ASSERT_TRUE(built.hasError()) << total;
    EXPECT_THROW(built.value(), FormatError) << total;
  }
}

TEST_F(DocumentTest, ShortTextsAreNormalisedAndKeptLargeOnesGoThroughBytes) {
  auto small = await(PenwrightDocument::fromText(QStringLiteral("a\r\nb\rc")));
  ASSERT_TRUE(small->text);
  // Only the \r\n pair turns into \n; the lone \r stays in the text.
  EXPECT_EQ(*small->text, QStringLiteral("a\nb\rc"));
  EXPECT_EQ(small->rope->getText(), QStringLiteral("a\nb\rc"));

  auto below =
      await(PenwrightDocument::fromText(QString(kBackgroundTextSize - 1, QLatin1Char('x'))));
  EXPECT_TRUE(below->text);
  // The limit is compared with the size before line breaks are normalised. This text has exactly
  // kBackgroundTextSize units, but one fewer once \r\n is \n; measured then, it would keep its
  // text as the one above does.
  auto at = await(PenwrightDocument::fromText(QString(kBackgroundTextSize - 2, QLatin1Char('x')) +
                                              QStringLiteral("\r\n")));
  EXPECT_FALSE(at->text);
  EXPECT_EQ(at->rope->length(), kBackgroundTextSize - 1);
  EXPECT_EQ(at->rope->lineCount(), 2);
}

TEST_F(DocumentTest, OpenErrorsByKind) {
  auto missing = PenwrightDocument::openFile(QString::fromStdString(testing::TempDir()) +
                                             QStringLiteral("/no-such.yaml"));
  scheduler.runUntilIdle();
  ASSERT_TRUE(missing.hasError());
  try {
    missing.value();
    FAIL();
  } catch (const PathNotFoundError& e) {
    EXPECT_EQ(e.osErrorCode, -1);
    EXPECT_STREQ(e.what(), "");
  }
  const QString bad = QString::fromStdString(testing::TempDir()) + QStringLiteral("/bad.yaml");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // This byte never occurs in UTF-8, so the file can be opened but not decoded. Closing it writes
  // the byte out before the document reads the file.
  f.write("\xFE");
  f.close();
  auto notText = PenwrightDocument::openFile(bad);
  scheduler.runUntilIdle();
  EXPECT_THROW(notText.value(), FormatError);
}

TEST_F(DocumentTest, TheRopeCachesAndSnapshotsStayApart) {
  auto rope = Rope::create(QStringLiteral("k: \U0001F600\nv"));
  EXPECT_EQ(rope->length(), 6);
  EXPECT_EQ(rope->lineCount(), 2);
  auto snap = rope->snapshot();
  // Splits the first line before the emoji, giving "k: ", the emoji and "v". The lengths read
  // above filled the cache, so a stale value would show below.
  rope->insert(3, QStringLiteral("\n"));
  EXPECT_EQ(rope->length(), 7);  // the cache was cleared by the edit
  EXPECT_EQ(rope->lineCount(), 3);
  EXPECT_EQ(snap->getText(), QStringLiteral("k: \U0001F600\nv"));
  // Compares the rope as it would read with the 1 scalar at offset 3 replaced by nothing, which
  // undoes the insert.
  EXPECT_TRUE(rope->sameText(*snap, 3, 1, QString()));
  EXPECT_EQ(rope->getLineAtOffset(4), 1);
  EXPECT_EQ(rope->getLineStartOffset(2), 6);
}

TEST_F(DocumentTest, LinesAreFetchedByChunkOf256) {
  QString text;
  for (int i = 0; i < 300; ++i) text += QStringLiteral("line %1\n").arg(i);
  auto doc = await(PenwrightDocument::fromText(text));
  PenwrightController controller;
  controller.load(*doc);
  DocumentLines lines(controller);
  EXPECT_EQ(lines.length(), 301);
  EXPECT_EQ(lines[255], QStringLiteral("line 255"));
  EXPECT_EQ(lines.fetchedChunks(), 1);
  EXPECT_EQ(lines[256], QStringLiteral("line 256"));
  EXPECT_EQ(lines.fetchedChunks(), 2);
  EXPECT_EQ(lines[300], QString());  // the short last chunk
  EXPECT_THROW(lines[301], std::out_of_range);
}

// A walk down and then up a long document: every line reads as the controller's own lines (a
// carriage return kept, characters outside the BMP, a line in the typing buffer, the empty last
// line), and the spans grow as the walk goes on, so 40,000 lines take a few native reads.
TEST_F(DocumentTest, LinesWalkedReadInGrowingSpans) {
  QString text;
  for (int i = 0; i < 40000; ++i) {
    if (i % 1000 == 7)
      text += QStringLiteral("  - k\u00e9y: \U0001F600 %1\r\n").arg(i);
    else if (i % 1000 == 9)
      text += QStringLiteral("\n");
    else
      text += QStringLiteral("  - DOMAIN,site%1.org\n").arg(i);
  }
  auto doc = await(PenwrightDocument::fromText(text));
  PenwrightController controller;
  controller.load(*doc);
  const int typed = 20000;
  const int at = controller.getLineStartOffset(typed) + 4;
  // The clock must not move between here and the walks, or the flush would empty the buffer and no
  // line would be read from it.
  controller.handleInsertion(at, QStringLiteral("\U0001F600"), TextSelection::collapsed(at + 1));
  ASSERT_EQ(controller.bufferedLine(), typed);
  const int count = controller.lineCount();
  const QStringList expected = controller.getLinesRange(0, count);

  DocumentLines down(controller);
  for (int n = 0; n < count; ++n) ASSERT_EQ(down.view(n), expected[n]) << n;
  // Fixed chunks of 256 would take 157 reads for these 40,001 lines, so the limit of ten holds
  // only if the spans grow.
  EXPECT_LE(down.fetchedChunks(), 10);
  // A new view has fetched nothing yet, so the upward walk has to grow its spans towards the start
  // by itself.
  DocumentLines up(controller);
  for (int n = count - 1; n >= 0; --n) ASSERT_EQ(up.view(n), expected[n]) << n;
  EXPECT_LE(up.fetchedChunks(), 10);
  EXPECT_EQ(up[typed], expected[typed]);
  EXPECT_TRUE(up[typed].contains(QStringLiteral("\U0001F600")));
  EXPECT_EQ(up[count - 1], QString());
}

}  // namespace
}  // namespace tw::penwright
