// Scalar and UTF-16 offsets, with pairs outside the Basic Multilingual Plane and lone halves.

#include <gtest/gtest.h>

#include "penwright/text_offsets.h"

namespace tw::penwright {
namespace {

// The pair fills units 1 and 2, so "b" is scalar 2 but unit 3.
const QString kEmoji = QStringLiteral("a\U0001F600b");  // four units, three scalars
// The "x" is no low half, so the high half before it pairs with nothing and counts as a scalar of
// its own.
const QString kLoneHigh = QString(QChar(0xD83D)) + QStringLiteral("x");

TEST(TextOffsets, ConversionsAcrossASurrogatePair) {
  struct Case {
    const char* what;
    QString text;
    int scalar;
    int utf16;
  };
  const Case toUtf16[] = {
      {"before the pair", kEmoji, 1, 1},
      {"after the pair", kEmoji, 2, 3},
      {"at the end", kEmoji, 3, 4},
      {"past the end", kEmoji, 5, 4},
      {"a lone high half is one scalar", kLoneHigh, 1, 1},
  };
  for (const auto& c : toUtf16)
    EXPECT_EQ(TextOffsets::toUtf16Offset(c.text, c.scalar), c.utf16) << c.what;

  // A unit offset inside the pair counts the whole pair: unit 2 gives scalar 2, which converts
  // back to unit 3. A round trip therefore need not end where it began.
  const Case toScalar[] = {
      {"between the halves counts the pair once", kEmoji, 2, 2},
      {"after the pair", kEmoji, 2, 3},
      {"at the end", kEmoji, 3, 4},
      {"a lone high half", kLoneHigh, 1, 1},
  };
  for (const auto& c : toScalar)
    EXPECT_EQ(TextOffsets::toScalarOffset(c.text, c.utf16), c.scalar) << c.what;

  // Walks scalars from a unit offset: one step from unit 1 crosses the pair to 3, and ten steps
  // stop at the end, 4.
  EXPECT_EQ(TextOffsets::utf16After(kEmoji, 1, 1), 3);
  EXPECT_EQ(TextOffsets::utf16After(kEmoji, 1, 10), 4);
  EXPECT_EQ(TextOffsets::scalarLength(kEmoji), 3);
  EXPECT_EQ(TextOffsets::scalarSubstring(kEmoji, 1, 2), QStringLiteral("\U0001F600"));
  EXPECT_EQ(TextOffsets::scalarSubstring(kEmoji, 1), QStringLiteral("\U0001F600b"));
}

TEST(TextOffsets, RangesInOnePassAndBehindTheLastBoundary) {
  const QString text = QStringLiteral("\U0001F600a\U0001F680b");  // units 0-1, 2, 3-4, 5
  // The result is flat, a start and an end for each range: unit 3 has two scalars before it and
  // unit 6 has four.
  EXPECT_EQ(TextOffsets::toScalarRanges(text, {{0, 2}, {3, 6}}),
            (std::vector<std::int32_t>{0, 1, 2, 4}));
  // A range that starts before the previous one's end restarts from the text's start.
  EXPECT_EQ(TextOffsets::toScalarRanges(text, {{5, 6}, {2, 3}}),
            (std::vector<std::int32_t>{3, 4, 1, 2}));
}

}  // namespace
}  // namespace tw::penwright
