// The catalog check over the real data files: every language against the shared format.
#include "catalog_fixture.h"
#include "catalog_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace tw::l10n::tool;

namespace {

const std::string kDataDir = TW_L10N_DATA_DIR;

// Comparing this text with "" makes a failing expectation print the faults themselves, one per
// line; an empty list gives "".
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

namespace {

// The reader's counts against a plain count of the file's lines, so a line it drops or misreads
// shows, while developers add keys freely.
struct FormatLineCounts {
  std::size_t keys = 0, withArgs = 0, unasked = 0, unaskedWithArgs = 0;
};

// Reads the rows without readFormat, so both counts can disagree. A file that cannot be opened
// gives all zeros, which the floor of 1000 keys in the test then catches.
FormatLineCounts countFormatLines(const std::string& path) {
  FormatLineCounts counts;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '@') continue;
    std::vector<std::string> cols;
    std::stringstream fields(line);
    // getline yields no field after a trailing tab: "k\tno\t" gives two columns, not three. The
    // size tests below therefore have to come before any access by index.
    for (std::string col; std::getline(fields, col, '\t');) cols.push_back(col);
    bool args = cols.size() > 2 && !cols[2].empty();
    bool unasked = cols.size() > 1 && cols[1] == "no";
    ++counts.keys;
    counts.withArgs += args;
    counts.unasked += unasked;
    counts.unaskedWithArgs += unasked && args;
  }
  return counts;
}

}  // namespace

TEST(CatalogCheck, FormatHoldsTheSharedKeySet) {
  const std::string path = kDataDir + "/format.tsv";
  Format format = readFormat(path);
  FormatLineCounts lines = countFormatLines(path);
  // Two empty results would agree with each other, so equal counts mean something only above a
  // floor.
  EXPECT_GT(lines.keys, 1000u);
  EXPECT_EQ(format.keys.size(), lines.keys);
  // These two lines pin both ends of the key list; a key added before "about" or after "zhCN"
  // needs them changed.
  EXPECT_EQ(format.keys.front().key, "about");
  EXPECT_EQ(format.keys.back().key, "zhCN");
  std::size_t withArgs = 0, unasked = 0, unaskedWithArgs = 0;
  for (const auto& k : format.keys) {
    withArgs += !k.params.empty();
    unasked += !k.asked;
    // The combined count catches flags that landed on the wrong row. If one key has parameters and
    // another is unasked, moving the unasked flag onto the first leaves both single counts at 1
    // but raises this one from 0 to 1.
    unaskedWithArgs += !k.asked && !k.params.empty();
  }
  EXPECT_EQ(withArgs, lines.withArgs);
  EXPECT_EQ(unasked, lines.unasked);
  EXPECT_EQ(unaskedWithArgs, lines.unaskedWithArgs);
  EXPECT_GT(withArgs, 100u);
  std::vector<std::string> locales;
  for (const auto& l : format.languages) locales.push_back(l.locale);
  // Vectors compare in order, so moving a language within the format fails here as well as adding
  // or removing one.
  EXPECT_EQ(locales, (std::vector<std::string>{"en", "zh_CN", "ru", "ko", "fr", "es", "ar"}));
}

TEST(CatalogCheck, EveryLanguageFilePassesTheCheck) {
  Format format = readFormat(kDataDir + "/format.tsv");
  for (const auto& lang : format.languages) {
    SCOPED_TRACE(lang.locale);
    std::string path = kDataDir + "/messages_" + lang.locale + ".tsv";
    // ASSERT leaves the whole test at the first absent file, so the languages after it are not
    // checked in that run.
    ASSERT_TRUE(std::filesystem::exists(path));
    Catalog catalog = readCatalog(path, lang.locale);
    // The last argument is true for English alone here; TranslatedCatalogsHoldEveryKey passes true
    // for zh_CN, ru and ko as well.
    EXPECT_EQ(joined(checkCatalog(format, catalog, lang.locale == "en")), "");
  }
}

TEST(CatalogCheck, EnglishHoldsEveryKey) {
  Format format = readFormat(kDataDir + "/format.tsv");
  Catalog en = readCatalog(kDataDir + "/messages_en.tsv", "en");
  // Equal sizes alone could hide a missing key balanced by a stray one, so the catalog also goes
  // through checkCatalog.
  EXPECT_EQ(en.entries.size(), format.keys.size());
  EXPECT_EQ(joined(checkCatalog(format, en, true)), "");
}

namespace {

// The arguments a text shows (plural selectors aside), and the selectors of its plural blocks.
void collect(const Segments& segs, std::set<int>& shown, std::set<int>& selectors) {
  // Both sets only grow, through nested forms too, so they hold the union over all forms.
  // "{0,plural,one{{1} proxy}other{{1} proxies}}" gives shown {1} and selectors {0}; a number used
  // both ways lands in both sets. Forms a block lacks are null and skipped.
  for (const auto& s : segs) {
    if (s.kind == Segment::Kind::Argument) shown.insert(s.arg);
    if (s.kind != Segment::Kind::Plural) continue;
    selectors.insert(s.arg);
    for (const auto& form : s.plural->forms)
      if (form) collect(*form, shown, selectors);
  }
}

std::set<int> shownIn(const Segments& segs) {
  std::set<int> shown, selectors;
  collect(segs, shown, selectors);
  return shown;
}

// Every plural block of `segs`, nested ones included.
void blocks(const Segments& segs, std::vector<const PluralBlock*>& out) {
  // An outer block comes before those nested in it. The pointers are borrowed from the segments
  // and hold only while those live unchanged.
  for (const auto& s : segs) {
    if (s.kind != Segment::Kind::Plural) continue;
    out.push_back(s.plural.get());
    for (const auto& form : s.plural->forms)
      if (form) blocks(*form, out);
  }
}

// Faults of one translated entry against its English text, one line each.
std::vector<std::string> againstEnglish(const Entry& e, const Entry& en) {
  std::vector<std::string> out;
  std::set<int> shown, selectors, enShown, enSelectors;
  collect(e.segments, shown, selectors);
  collect(en.segments, enShown, enSelectors);
  // These sets are unions over all forms, so an argument missing from just one form passes here;
  // the few and many comparison below looks at single forms.
  if (shown != enShown) out.push_back(e.key + ": shows other arguments than English");
  // The test runs one way: a translation may drop a plural that English has, but may not select on
  // an argument that English never selects on.
  for (int sel : selectors)
    if (!enSelectors.count(sel))
      out.push_back(e.key + ": plural on {" + std::to_string(sel) + "}, English has none there");
  std::vector<const PluralBlock*> bs;
  blocks(e.segments, bs);
  // Each block must carry an other form, since it is dereferenced without a test; few and many are
  // optional. With few{прокси} and other{{1} прокси} the sets are {} and {1}, which is a fault,
  // while one{одно} is not compared at all.
  for (const PluralBlock* b : bs) {
    if (b->forms[static_cast<std::size_t>(Category::Zero)])
      out.push_back(e.key + ": gives a zero form");
    // A one or two form may say its number in words; few and many cover many numbers and must show
    // the same arguments as other.
    const auto other = shownIn(*b->forms[static_cast<std::size_t>(Category::Other)]);
    for (Category c : {Category::Few, Category::Many})
      if (const auto& form = b->forms[static_cast<std::size_t>(c)]; form && shownIn(*form) != other)
        out.push_back(e.key + ": form " + kCategoryNames[static_cast<std::size_t>(c)] +
                      " shows other arguments than other");
  }
  return out;
}

}  // namespace

TEST(CatalogCheck, TranslatedCatalogsHoldEveryKey) {
  const Format& format = tw::l10n::test::realFormat();
  // French, Spanish and Arabic are not in this list, so a key absent from them does not fail here.
  for (const char* locale : {"zh_CN", "ru", "ko"}) {
    SCOPED_TRACE(locale);
    const auto& cat = tw::l10n::test::realCatalog(locale).catalog;
    EXPECT_EQ(cat.entries.size(), format.keys.size());
    EXPECT_EQ(joined(checkCatalog(format, cat, true)), "");
  }
}

TEST(CatalogCheck, PlaceholdersAndPluralFormsFollowEnglish) {
  const auto& en = tw::l10n::test::realCatalog("en");
  for (const auto& lang : tw::l10n::test::realFormat().languages) {
    if (lang.locale == "en") continue;
    SCOPED_TRACE(lang.locale);
    std::vector<std::string> faults;
    for (const auto& e : tw::l10n::test::realCatalog(lang.locale).catalog.entries) {
      auto it = en.byKey.find(e.key);
      if (it == en.byKey.end()) continue;  // the format check reports keys English lacks
      // The returned vector lives until the loop ends, so its strings can be moved out.
      for (auto& f : againstEnglish(e, *it->second)) faults.push_back(std::move(f));
    }
    EXPECT_EQ(joined(faults), "");
  }
}

TEST(CatalogCheck, TheComparisonWithEnglishCatchesEachFault) {
  // Only the key and the segments are set, because againstEnglish reads nothing else from an
  // entry.
  auto entry = [](const char* key, const char* text) {
    Entry e;
    e.key = key;
    e.segments = parseText(text);
    return e;
  };
  // English shows {1} and selects on {0}; each case below is measured against that. The first has
  // only an other form and still passes, as its sets are the same.
  const Entry en = entry("proxiesCount", "{0,plural,one{{1} proxy}other{{1} proxies}}");
  const std::pair<const char*, const char*> cases[] = {
      {"{0,plural,other{{1} 个代理}}", ""},
      {"{0,plural,other{{0} 个代理 {1}}}", "shows other arguments than English"},
      {"{1,plural,other{{1} 个代理}} {0}", "plural on {1}"},
      {"{0,plural,one{одно}few{прокси}other{{1} прокси}}", "form few shows other arguments"},
      {"{0,plural,zero{нет}other{{1} прокси}}", "gives a zero form"},
  };
  // The fault is searched for as a part of the output because one text can raise several: the
  // third case selects on {1} and also shows {0}, which gives two lines.
  for (const auto& [text, fault] : cases) {
    SCOPED_TRACE(text);
    std::string found = joined(againstEnglish(entry("proxiesCount", text), en));
    if (*fault == '\0')
      EXPECT_EQ(found, "");
    else
      EXPECT_NE(found.find(fault), std::string::npos) << found;
  }
}
