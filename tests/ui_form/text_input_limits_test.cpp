/*
 * Checks that each input limit filters first and cuts to length afterwards, counting visible
 * characters rather than UTF-16 units.
 */
#include "ui/form/text_input_limits.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(TextInputLimits, LengthDigitsAndPolicyNames) {
  EXPECT_EQ(applyFormatters(TextInputLimits::limit(3), QStringLiteral("abcdef")),
            QStringLiteral("abc"));
  EXPECT_EQ(applyFormatters(TextInputLimits::limit(3), QStringLiteral("ab")), QStringLiteral("ab"));
  // An emoji and a letter with a combining accent count as one character each.
  EXPECT_EQ(applyFormatters(TextInputLimits::limit(2), QString::fromUtf8("\U0001F600e\u0301x")),
            QString::fromUtf8("\U0001F600e\u0301"));
  // Cutting to four before filtering would leave only "12".
  EXPECT_EQ(applyFormatters(TextInputLimits::digitsOnly(4), QStringLiteral("1a2b345")),
            QStringLiteral("1234"));
  EXPECT_EQ(applyFormatters(TextInputLimits::policyName(5), QStringLiteral("a,b,cdefg")),
            QStringLiteral("abcde"));
  // A limit of zero empties the text; it does not mean unlimited.
  EXPECT_EQ(applyFormatters(TextInputLimits::limit(0), QStringLiteral("a")), QString());
}

}  // namespace
}  // namespace tw
