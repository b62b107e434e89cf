// One-pass substitution: repeated and reordered arguments, text forms of numbers, argument faults.
#include "l10n/message_render.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tw::l10n;

namespace {

Segment lit(std::u16string_view t) { return {Segment::Kind::Literal, 0, t, nullptr}; }
Segment arg(std::uint8_t i) { return {Segment::Kind::Argument, i, {}, nullptr}; }

QString render(const std::vector<Segment>& segs, std::vector<MessageArg> args,
               const char* locale = "en") {
  Message m{true,
            static_cast<std::uint8_t>(args.size()),
            {segs.data(), static_cast<std::uint16_t>(segs.size())}};
  return renderMessage(m, args, locale);
}

}  // namespace

TEST(MessageRender, PutsArgumentsWhereTheTextNamesThem) {
  // "{1} dials through {0}, back to {1}": reordered and repeated.
  std::vector<Segment> segs{arg(1), lit(u" dials through "), arg(0), lit(u", back to "), arg(1)};
  EXPECT_EQ(render(segs, {"B", "A"}), "A dials through B, back to A");
  // An empty argument leaves the neighbouring pieces side by side.
  EXPECT_EQ(render(segs, {"", "A"}), "A dials through , back to A");
  // A text that looks like a placeholder is inserted as it is, never substituted again.
  EXPECT_EQ(render(segs, {"{1}", "{0}"}), "{0} dials through {1}, back to {0}");
}

TEST(MessageRender, NumbersInPlainDecimal) {
  std::vector<Segment> segs{lit(u"["), arg(0), lit(u"]")};
  struct Case {
    MessageArg value;
    const char* expected;
  } cases[] = {
      {1000000, "[1000000]"},
      {-42, "[-42]"},
      {std::int64_t{9007199254740993}, "[9007199254740993]"},
      {3.0, "[3]"},
      {2.5, "[2.5]"},
      {-0.25, "[-0.25]"},
      {QString("8.5"), "[8.5]"},
  };
  for (const auto& c : cases) EXPECT_EQ(render(segs, {c.value}), c.expected);
}

TEST(MessageRender, MissingOrWrongArgumentsFailClearly) {
  std::vector<Segment> two{arg(0), arg(1)};
  EXPECT_THROW(render(two, {"only one"}), MessageArgumentError);

  Segment form = lit(u"x");
  PluralBlock block;
  block.present = 1u << static_cast<unsigned>(PluralCategory::Other);
  block.forms[static_cast<std::size_t>(PluralCategory::Other)] = {&form, 1};
  std::vector<Segment> plural{{Segment::Kind::Plural, 0, {}, &block}};
  EXPECT_THROW(render(plural, {"three"}), MessageArgumentError);
  EXPECT_EQ(render(plural, {3}), "x");
}
