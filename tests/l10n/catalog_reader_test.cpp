// Parsing of catalog texts and the check's verdicts on small hand-made catalogs.
#include "catalog_reader.h"

#include <gtest/gtest.h>

using namespace tw::l10n::tool;

namespace {

// Declares four keys with arities 0, 1, 2 and 0. "spare" is the only one with asked set to false,
// which lets the checks tell a rule about asked keys from the stricter rule for English.
Format smallFormat() {
  Format f;
  f.languages = {{"en", {Category::One, Category::Other}}, {"zh_CN", {Category::Other}}};
  auto add = [&](std::string key, std::vector<Param> params, bool asked = true) {
    // The size is read before the push, so each key is indexed by the slot it is about to take:
    // alpha 0, count 1, pair 2, spare 3. The next statement moves the key away, so the index entry
    // has to come first.
    f.index[key] = f.keys.size();
    f.keys.push_back({std::move(key), asked, std::move(params), 0});
  };
  add("alpha", {});
  add("count", {{"count", ArgType::Integer}});
  add("pair", {{"a", ArgType::Text}, {"b", ArgType::Text}});
  add("spare", {}, false);
  return f;
}

Catalog catalog(std::string locale, std::vector<std::pair<std::string, std::string>> lines) {
  // Built once and used only to look up arities. Tests hand checkCatalog their own smallFormat(),
  // which has the same contents, so the two agree.
  static const Format format = smallFormat();
  Catalog c;
  c.locale = std::move(locale);
  int n = 0;
  for (auto& [key, text] : lines) {
    Entry e;
    e.key = key;
    e.segments = parseText(text);
    auto it = format.index.find(key);
    // A key the format lacks gets arity 0 instead of a read through end(), so an unknown key can
    // still be put into a catalog and reported by the check.
    e.arity =
        it == format.index.end() ? 0 : static_cast<int>(format.keys[it->second].params.size());
    // Lines count from 1 in the order given. Nothing is sorted or merged here, because the
    // out-of-order and duplicate cases need their entries kept as written.
    e.line = ++n;
    c.entries.push_back(std::move(e));
  }
  return c;
}

}  // namespace

TEST(CatalogText, ParsesLiteralsEscapesArgumentsAndPlurals) {
  Segments s = parseText("a\\{b\\}\\n{1} and {0,plural,one{{0} day}other{{0} days}}");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].text, "a{b}\n");
  EXPECT_EQ(s[1].kind, Segment::Kind::Argument);
  EXPECT_EQ(s[1].arg, 1);
  EXPECT_EQ(s[2].text, " and ");
  ASSERT_EQ(s[3].kind, Segment::Kind::Plural);
  EXPECT_TRUE(s[3].plural->forms[static_cast<int>(Category::One)].has_value());
  EXPECT_FALSE(s[3].plural->forms[static_cast<int>(Category::Few)].has_value());
  // The result is in ascending order without repeats: {1} comes first in the text, and 0 occurs as
  // the plural's argument and again inside both forms, yet the list is 0, 1.
  EXPECT_EQ(referencedArgs(s), (std::vector<int>{0, 1}));
}

TEST(CatalogText, RejectsMalformedTexts) {
  // Besides unbalanced braces, this covers a plural without an other form, an unknown category, a
  // category given twice, a backslash with nothing after it, an unknown escape and a block type
  // other than plural.
  for (const char* bad :
       {"{", "}", "{x}", "{0", "{0,plural,one{a}}", "{0,plural,lots{a}other{b}}",
        "{0,plural,other{a}other{b}}", "trailing\\", "\\q", "{0,select,other{a}}"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(parseText(bad), CatalogError);
  }
}

TEST(CatalogCheck, AcceptsASoundCatalog) {
  Format f = smallFormat();
  auto en = catalog("en", {{"alpha", "A"},
                           {"count", "{0,plural,one{{0} item}other{{0} items}}"},
                           {"pair", "{1}/{0}/{1}"},
                           {"spare", "S"}});
  EXPECT_TRUE(checkCatalog(f, en, true).empty());
}

TEST(CatalogCheck, ReportsEachKindOfFault) {
  Format f = smallFormat();
  struct Case {
    const char* what;
    Catalog cat;
    bool requireAsked;
    // A part of the expected message, searched for in the one problem reported.
    std::string expected;
  } cases[] = {
      {"unknown key", catalog("zh_CN", {{"beta", "B"}}), false, "not a key of the format"},
      {"missing placeholder", catalog("zh_CN", {{"pair", "{0} only"}}), false, "placeholders"},
      {"placeholder beyond arity", catalog("zh_CN", {{"alpha", "{0}"}}), false,
       "takes no arguments"},
      {"category of another language",
       catalog("zh_CN", {{"count", "{0,plural,one{x}other{{0} y}}"}}), false,
       "'one' is not a category of zh_CN"},
      {"out of order", catalog("zh_CN", {{"pair", "{0}{1}"}, {"alpha", "A"}}), false,
       "out of key order"},
      {"twice", catalog("zh_CN", {{"alpha", "A"}, {"alpha", "B"}}), false, "given twice"},
      {"asked key missing", catalog("en", {{"alpha", "A"}, {"pair", "{0}{1}"}, {"spare", "S"}}),
       true, "missing key count"},
      {"unasked key missing from English",
       catalog("en", {{"alpha", "A"}, {"count", "{0} x"}, {"pair", "{0}{1}"}}), true,
       "missing key spare"},
      {"undeclared language", catalog("de", {}), false, "not declared"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto problems = checkCatalog(f, c.cat, c.requireAsked);
    // Each catalog must be wrong in one respect only. That is why "asked key missing" still
    // supplies spare, which English would otherwise be faulted for as well. The assertion also
    // guards the read of problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
  }
}

TEST(CatalogCheck, APartialCatalogLeavesTheRestToEnglish) {
  Format f = smallFormat();
  // With requireAsked false even an empty catalog passes, so a translation may cover any subset of
  // the keys.
  EXPECT_TRUE(checkCatalog(f, catalog("zh_CN", {}), false).empty());
  EXPECT_TRUE(
      checkCatalog(f, catalog("zh_CN", {{"count", "{0,plural,other{{0} 项}}"}}), false).empty());
}
