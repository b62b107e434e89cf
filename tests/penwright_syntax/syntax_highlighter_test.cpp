// The highlighter's cache and limits, its background pre-highlight, a failing tokenizer, and the
// editor's highlight theme.

#include <atomic>
#include <numeric>

#include "penwright/syntax/highlight_theme.h"
#include "penwright/syntax/syntax_highlighter.h"
#include "../penwright/penwright_fixture.h"

namespace tw::penwright {
namespace {

// Checks how SyntaxHighlighter turns a line's text into format ranges and keeps them in a cache
// keyed by that text. lineSpan computes and stores on the first request, while hasLineSpan and
// formats with false only look. preHighlightLines fills the same cache ahead of time, at once for
// little text and through a worker for much, where storing waits for the scheduler to run. dispose
// empties the cache and keeps a late worker result out of it. The last two tests need no
// highlighter and check the theme maps alone.
class SyntaxHighlighterTest : public test::NativeTest {
 protected:
  // The foreground passed here becomes root's colour, so text that no token covers is expected in
  // #111111.
  HighlightTheme theme =
      editorHighlightTheme(false, SyntaxLanguage::yaml, QColor("#111111"), QColor("#FFFFFF"));
};

// Gives an invalid colour when no range covers the position, so a hole in the ranges fails the
// comparison instead of passing as plain text.
QColor colorAt(const QList<QTextLayout::FormatRange>& formats, int at) {
  for (const auto& f : formats)
    if (at >= f.start && at < f.start + f.length) return f.format.foreground().color();
  return {};
}

TEST_F(SyntaxHighlighterTest, ColoursFromTheThemeAndCoversTheWholeLine) {
  SyntaxHighlighter h(SyntaxLanguage::yaml, theme);
  const QString line = QStringLiteral("port: 7890 # c");
  const auto formats = h.formats(line, true);
  // Keys take "name" (attr is overridden), numbers and comments their own, the gaps root's.
  EXPECT_EQ(colorAt(formats, 0), QColor("#E45649"));
  // Offsets in the line: "port" is 0 to 3, the colon 4, "7890" 6 to 9, and the comment starts at
  // 11.
  EXPECT_EQ(colorAt(formats, 4), QColor("#111111"));
  EXPECT_EQ(colorAt(formats, 6), QColor("#986801"));
  EXPECT_EQ(colorAt(formats, 11), QColor("#A0A1A7"));
  const auto comment =
      std::find_if(formats.begin(), formats.end(), [](const auto& f) { return f.start == 11; });
  ASSERT_NE(comment, formats.end());
  EXPECT_TRUE(comment->format.fontItalic());
  // Each range must start where the one before ended, so there is no gap and no overlap, and the
  // lengths add up to the 14 units of the line.
  int covered = 0;
  for (const auto& f : formats) {
    EXPECT_EQ(f.start, covered);
    covered += f.length;
  }
  EXPECT_EQ(covered, line.size());
}

TEST_F(SyntaxHighlighterTest, EmptyAndOverlongLinesArePlain) {
  SyntaxHighlighter h(SyntaxLanguage::json, theme);
  // A null span is still a cached answer: the empty text gets an entry, which is what lets
  // hasLineSpan tell "checked, nothing to colour" from "not looked at yet".
  EXPECT_EQ(h.lineSpan(QString()), nullptr);
  EXPECT_TRUE(h.hasLineSpan(QString()));                                // checked once, never again
  const QString longLine = QStringLiteral("\"k\": 1, ").repeated(625);  // 5000 units
  ASSERT_GT(longLine.size(), SyntaxHighlighter::kMaxLineLength);
  // A line over the limit counts as settled without being stored: hasLineSpan is true before any
  // request, the span is null, and the cache size below leaves it out.
  EXPECT_TRUE(h.hasLineSpan(longLine));
  EXPECT_EQ(h.lineSpan(longLine), nullptr);
  EXPECT_TRUE(h.formats(longLine, true).isEmpty());
  // One unit short of the limit in spaces plus the "1" makes exactly kMaxLineLength, so the limit
  // itself is still coloured.
  const QString atLimit = QString(SyntaxHighlighter::kMaxLineLength - 1, QLatin1Char(' ')) + "1";
  EXPECT_NE(h.lineSpan(atLimit), nullptr);
  EXPECT_EQ(h.cacheSize(), 2u);  // the empty text and the one at the limit
}

TEST_F(SyntaxHighlighterTest, CacheIsByTextAndEmptiedWholeWhenFull) {
  std::atomic<int> calls{0};
  SyntaxHighlighter h(
      [&](QStringView s) {
        ++calls;
        return tokenizeYamlLine(s);
      },
      theme);
  EXPECT_FALSE(h.hasLineSpan(QStringLiteral("a: 1")));
  // Not asked to colour now: nothing is computed.
  EXPECT_TRUE(h.formats(QStringLiteral("a: 1"), false).isEmpty());
  EXPECT_EQ(calls, 0);
  const auto first = h.lineSpan(QStringLiteral("a: 1"));
  EXPECT_EQ(h.lineSpan(QStringLiteral("a: 1")), first);  // equal texts share one entry
  EXPECT_FALSE(h.formats(QStringLiteral("a: 1"), false).isEmpty());
  EXPECT_EQ(calls, 1);
  // "a: 1" and the numbers 1 to 7999 make 8000 entries, which still fit. The next new text drops
  // them all and is then stored alone, so the size falls to 1 and "a: 1" has to be computed again.
  for (int i = 1; i < 8000; ++i) h.lineSpan(QString::number(i));
  EXPECT_EQ(h.cacheSize(), 8000u);
  h.lineSpan(QStringLiteral("one more"));
  EXPECT_EQ(h.cacheSize(), 1u);
  EXPECT_FALSE(h.hasLineSpan(QStringLiteral("a: 1")));
  h.dispose();
  EXPECT_EQ(h.cacheSize(), 0u);
}

TEST_F(SyntaxHighlighterTest, FailingTokenizerGivesThePlainLine) {
  // A base style passed in takes the place of the theme's root colour, so the plain line is
  // #123456 and not #111111.
  const SyntaxStyle base{QColor("#123456"), {}, std::nullopt, std::nullopt};
  SyntaxHighlighter h([](QStringView) -> SyntaxTokens { throw std::runtime_error("bad"); }, theme,
                      base);
  const auto span = h.lineSpan(QStringLiteral("key: value"));
  // The exception stays inside lineSpan. The result is a real span, not null, with no tokens and
  // one range over all 10 units of the text.
  ASSERT_NE(span, nullptr);
  EXPECT_TRUE(span->tokens.empty());
  ASSERT_EQ(span->formats.size(), 1);
  EXPECT_EQ(span->formats[0].start, 0);
  EXPECT_EQ(span->formats[0].length, 10);
  EXPECT_EQ(span->formats[0].format.foreground().color(), QColor("#123456"));
  EXPECT_EQ(h.plainColor(), QColor("#123456"));
}

TEST_F(SyntaxHighlighterTest, TokensOutsideTheLineAreClamped) {
  SyntaxHighlighter h(
      [](QStringView) {
        // On the 4 units of "abcd" the first token runs past the end, the second starts before the
        // first, and the third ends at -3, before the line begins. The ranges must still join up
        // and total 4.
        return SyntaxTokens{{2, 100, scope::string}, {1, 1, scope::number}, {-5, 2, scope::meta}};
      },
      theme);
  const auto span = h.lineSpan(QStringLiteral("abcd"));
  int covered = 0;
  for (const auto& f : span->formats) {
    EXPECT_EQ(f.start, covered);
    covered += f.length;
  }
  EXPECT_EQ(covered, 4);
}

TEST_F(SyntaxHighlighterTest, SmallPreHighlightRunsNowLargeOnAWorker) {
  // Atomic because the large batch calls the tokenizer on a worker thread.
  std::atomic<int> calls{0};
  SyntaxHighlighter h(
      [&](QStringView s) {
        ++calls;
        return tokenizeYamlLine(s);
      },
      theme);
  int ready = 0;
  h.setSpansReady([&] { ++ready; });
  QStringList lines;
  for (int i = 0; i < 10; ++i) lines << QStringLiteral("key%1: %1").arg(i % 5);  // 5 distinct
  std::vector<int> all(10);
  std::iota(all.begin(), all.end(), 0);
  const auto text = [&](int l) { return lines[l]; };

  auto small = h.preHighlightLines(all, text);
  EXPECT_TRUE(small.isReady());
  // Ten lines hold five different texts, and each text is tokenized once. The work is done before
  // the call returns, so the ready callback is not used.
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(h.preHighlightPending());

  // 40 distinct lines of 60 characters: 2400, past the worker threshold.
  QStringList big;
  for (int i = 0; i < 40; ++i)
    big << QStringLiteral("name%1: ").arg(i, 3, 10, QLatin1Char('0')) + QString(51, 'x');
  std::vector<int> bigLines(40);
  std::iota(bigLines.begin(), bigLines.end(), 0);
  const auto bigText = [&](int l) { return big[l]; };
  calls = 0;
  auto first = h.preHighlightLines(bigLines, bigText);
  auto second = h.preHighlightLines(bigLines, bigText);  // a paint pass while it runs
  EXPECT_TRUE(h.preHighlightPending());
  // Holds even if the worker has already finished, since its results enter the cache only when
  // await runs the scheduler.
  EXPECT_FALSE(h.hasLineSpan(big[0]));
  await(first);
  // The second request adds no work of its own and completes along with the batch already running.
  EXPECT_TRUE(second.isReady());
  EXPECT_FALSE(h.preHighlightPending());
  EXPECT_EQ(calls, 40);  // one batch, not two
  EXPECT_EQ(ready, 1);
  for (const QString& t : big) EXPECT_TRUE(h.hasLineSpan(t));
}

TEST_F(SyntaxHighlighterTest, DisposedWhileAWorkerRunsStoresNothing) {
  SyntaxHighlighter h(SyntaxLanguage::yaml, theme);
  int ready = 0;
  h.setSpansReady([&] { ++ready; });
  QStringList big;
  for (int i = 0; i < 50; ++i) big << QStringLiteral("k%1: ").arg(i) + QString(60, 'v');
  std::vector<int> lines(50);
  std::iota(lines.begin(), lines.end(), 0);
  auto pending = h.preHighlightLines(lines, [&](int l) { return big[l]; });
  // Disposing comes before the scheduler has run, so the batch is still open. Its future must
  // complete all the same, or await would throw, but the result is dropped and the ready callback
  // stays silent.
  h.dispose();
  await(pending);
  EXPECT_EQ(h.cacheSize(), 0u);
  EXPECT_EQ(ready, 0);
}

TEST(HighlightTheme, EditorOverridesAndBrightness) {
  const QColor fg("#EEEEEE"), bg("#202020");
  const auto dark = editorHighlightTheme(true, SyntaxLanguage::yaml, fg, bg);
  const auto light = editorHighlightTheme(false, SyntaxLanguage::yaml, fg, bg);
  EXPECT_EQ(dark.at("string").color, QColor("#98C379"));
  EXPECT_EQ(light.at("string").color, QColor("#50A14F"));
  // Aliases are compared with the entry they take their style from, not with a fixed colour, so a
  // change to the base entry needs no edit here.
  EXPECT_EQ(dark.at("attr"), dark.at("name"));
  EXPECT_EQ(dark.at("property"), dark.at("name"));
  EXPECT_EQ(dark.at("title.function"), dark.at("title"));
  EXPECT_EQ(light.at("title.class"), light.at("title.class_"));
  EXPECT_EQ(light.at("title.class.inherited"), light.at("title.class_"));
  EXPECT_EQ(light.at("variable.language"), light.at("built_in"));
  EXPECT_EQ(dark.at("root").color, fg);
  EXPECT_EQ(dark.at("root").background, bg);
  // italic is optional, and an unset value counts as not italic.
  EXPECT_TRUE(dark.at("comment").italic.value_or(false));
  // JSON alone takes literal's colour for keywords.
  EXPECT_EQ(dark.at("keyword").color, QColor("#C678DD"));
  const auto json = editorHighlightTheme(true, SyntaxLanguage::json, fg, bg);
  EXPECT_EQ(json.at("keyword"), json.at("literal"));
  // Every scope a tokenizer produces has a style in both tables.
  for (const char* s :
       {scope::comment, scope::string, scope::number, scope::literal, scope::keyword, scope::attr,
        scope::bullet, scope::meta, scope::type, scope::variable, scope::regexp, scope::subst,
        scope::builtIn, scope::variableLanguage, scope::titleFunction, scope::titleClass,
        scope::property})
    for (const auto* t : {&dark, &light}) EXPECT_TRUE(t->at(QLatin1String(s)).color.isValid()) << s;
}

TEST(HighlightTheme, TagFallsBackToSelectorTagThenName) {
  // The theme grows from the weakest source to the strongest, and each addition must win over the
  // one before. This also needs resolveHighlightTheme to leave t alone: a "tag" written back by
  // the first call would beat "selector-tag" in the second.
  HighlightTheme t;
  t["name"].color = QColor("#010101");
  EXPECT_EQ(resolveHighlightTheme(t).at("tag").color, QColor("#010101"));
  t["selector-tag"].color = QColor("#020202");
  EXPECT_EQ(resolveHighlightTheme(t).at("tag").color, QColor("#020202"));
  t["tag"].color = QColor("#030303");
  EXPECT_EQ(resolveHighlightTheme(t).at("tag").color, QColor("#030303"));
  // With no source at all, "tag" stays absent instead of being added with an invalid colour.
  EXPECT_FALSE(resolveHighlightTheme({}).contains("tag"));
}

}  // namespace
}  // namespace tw::penwright
