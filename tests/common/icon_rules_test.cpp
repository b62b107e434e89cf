// The icon rules below the views: the 16 MiB byte cache, which icon texts may be loaded at all,
// the SVG test, the monogram and the cache file names.
#include <gtest/gtest.h>

#include <QString>

#include "base/text_ext.h"
#include "common/icons/group_monogram.h"
#include "common/icons/icon_bytes_cache.h"
#include "common/icons/icon_text.h"

namespace tw {
namespace {

QByteArray bytesOf(std::size_t n) { return QByteArray(static_cast<qsizetype>(n), 'x'); }

TEST(IconBytesCacheTest, KeepsAtMostItsCapacityLeastRecentlyUsedFirstOut) {
  constexpr std::size_t cap = IconBytesCache::kCapacity;
  EXPECT_EQ(cap, 16u * 1024 * 1024);
  // One call on the cache; length counts only for store, so lookup and remove leave it empty.
  struct Step {
    enum { store, lookup, remove } op;
    std::string key;
    std::optional<std::size_t> length;  // none stores a known-bad text
  };
  // The keys in present must be there after the steps and the other keys tried below must not;
  // total is the expected sum of the lengths.
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> present;
    std::size_t total;
  };
  // In the third case a and b hold 3/4 of the capacity, then a shrinks to a quarter and becomes
  // the most recent. Storing c, half plus one byte, would make the sum one byte too large, so b
  // goes as the oldest and a and c remain. In the second case the oversized value evicts nothing:
  // "a" with its 10 bytes stays, and only the key's own earlier value is lost.
  const std::vector<Case> cases = {
      {"exactly the capacity is kept and evicts every older entry",
       {{Step::store, "a", 10}, {Step::store, "b", 20}, {Step::store, "big", cap}},
       {"big"},
       cap},
      {"one byte more is not kept and the key's earlier value is gone",
       {{Step::store, "a", 10}, {Step::store, "big", 5}, {Step::store, "big", cap + 1}},
       {"a"},
       10},
      {"a second value replaces the first and becomes the most recent",
       {{Step::store, "a", cap / 2},
        {Step::store, "b", cap / 4},
        {Step::store, "a", cap / 4},
        {Step::store, "c", cap / 2 + 1}},
       {"a", "c"},
       cap / 4 + cap / 2 + 1},
      {"a lookup protects an old entry from the next eviction",
       {{Step::store, "old", cap / 2},
        {Step::store, "new", cap / 2},
        {Step::lookup, "old", {}},
        {Step::store, "third", 1}},
       {"old", "third"},
       cap / 2 + 1},
      {"none counts nothing and stays",
       {{Step::store, "bad", std::nullopt}, {Step::store, "big", cap}},
       {"bad", "big"},
       cap},
      {"remove subtracts the length", {{Step::store, "a", 7}, {Step::remove, "a", {}}}, {}, 0},
  };
  for (const auto& c : cases) {
    // A new cache for each case, so no entry or order carries over.
    IconBytesCache cache;
    for (const auto& s : c.steps) {
      // A step without a length stores nullopt, which takes a key but adds no bytes: "bad" stays
      // even beside an entry that fills the capacity.
      if (s.op == Step::store)
        cache.store(s.key, s.length ? IconBytesCache::Value(bytesOf(*s.length)) : std::nullopt);
      // The result is not needed; the call is made because it moves the entry to the most recent
      // place.
      if (s.op == Step::lookup) cache.lookup(s.key);
      if (s.op == Step::remove) cache.remove(s.key);
    }
    // Lists all keys used in the cases, so a new case with another key has to add it here, or its
    // presence goes unchecked.
    for (const auto& key : {"a", "b", "c", "big", "old", "new", "third", "bad"}) {
      const bool expected = std::find(c.present.begin(), c.present.end(), key) != c.present.end();
      EXPECT_EQ(cache.contains(key), expected) << c.what << ": " << key;
    }
    EXPECT_EQ(cache.total(), c.total) << c.what;
  }
}

TEST(IconTextTest, OnlyHttpAddressesAndDataUrisAreLoaded) {
  struct Case {
    const char* text;
    IconTextKind kind;
  };
  const std::vector<Case> cases = {
      {"", IconTextKind::empty},
      {"data:image/png;base64,iVBORw0KGgo=", IconTextKind::embedded},
      {"https://icons.example/hk.png", IconTextKind::remote},
      {"HTTP://icons.example/hk.png?x=1", IconTextKind::remote},
      // A shared icon set must never make the client read a local file or another scheme.
      {"file:///etc/passwd", IconTextKind::refused},
      {"/home/user/.ssh/id_ed25519", IconTextKind::refused},
      {"~/secret.png", IconTextKind::refused},
      {"qrc:/icons/app.png", IconTextKind::refused},
      {"ftp://icons.example/hk.png", IconTextKind::refused},
      {"https:///no-host.png", IconTextKind::refused},
      {"file:///tmp/x;base64,AAAA", IconTextKind::refused},
      {"hk", IconTextKind::refused},
  };
  for (const auto& c : cases) EXPECT_EQ(iconTextKind(c.text), c.kind) << c.text;

  EXPECT_EQ(decodeEmbeddedIcon("data:image/png;base64,aGVsbG8="), QByteArray("hello"));
  // A payload that is not base64, an empty payload and a text that is no data URI all give
  // nullopt, so a caller never gets empty bytes as an icon in these cases.
  EXPECT_EQ(decodeEmbeddedIcon("data:image/png;base64,%%%"), std::nullopt);
  EXPECT_EQ(decodeEmbeddedIcon("data:image/png;base64,"), std::nullopt);
  EXPECT_EQ(decodeEmbeddedIcon("https://icons.example/a.png"), std::nullopt);
}

TEST(IconTextTest, SvgIsToldByTheDataTypeOrThePathIgnoringCaseAndQuery) {
  struct Case {
    const char* text;
    bool svg;
  };
  // Only the end of the path counts: "HK.SVG?v=2" is SVG, while "hk.svg.png" and a fragment
  // "#a.svg" are not. For a data URI the media type decides.
  const std::vector<Case> cases = {
      {"data:image/svg+xml;base64,PHN2Zy8+", true},  {"data:image/png;base64,AAAA", false},
      {"https://icons.example/HK.SVG?v=2", true},    {"https://icons.example/hk.svg.png", false},
      {"https://icons.example/hk.png#a.svg", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSvg(c.text), c.svg) << c.text;
}

TEST(IconTextTest, CacheFileNamesAreAHashOfTheWholeUrl) {
  // The dots and slashes of this address must not reach the file name, or the cache file could
  // land outside its folder.
  const std::string a = iconCacheFileName("https://icons.example/../../etc/passwd");
  const std::string b = iconCacheFileName("https://icons.example/a.png?v=1");
  const std::string c = iconCacheFileName("https://icons.example/a.png?v=2");
  for (const auto& name : {a, b, c}) {
    // 64 characters from the hexadecimal digits alone leave no room for a separator or a dot.
    EXPECT_EQ(name.size(), 64u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
  }
  // The query is part of the hash, so two versions of one picture get separate files, while the
  // same address gives the same name again.
  EXPECT_NE(b, c);
  EXPECT_EQ(b, iconCacheFileName("https://icons.example/a.png?v=1"));
}

TEST(GroupMonogramTest, FirstLetterOrDigitUpperCasedElseTheWholeFirstCharacter) {
  struct Case {
    QString name;
    QString mark;
  };
  // A flag is a pair of symbols and no letter, so the search goes on to "hk" and gives H. Without
  // a letter or digit the whole first visible character is kept: the family is five code points
  // held together by joiners and must not be split. U+1D4D0 is a letter that takes two UTF-16
  // units, so reading a single QChar would cut it in half.
  const std::vector<Case> cases = {
      {QString(), QString()},
      {QStringLiteral("hong kong"), QStringLiteral("H")},
      {QStringLiteral("\U0001F1ED\U0001F1F0 hk"), QStringLiteral("H")},
      {QStringLiteral("\U0001F680"), QStringLiteral("\U0001F680")},
      {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
       QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
      {QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00c9")},
      {QStringLiteral("-- 7 days"), QStringLiteral("7")},
      {QStringLiteral("\u65e5\u672c"), QStringLiteral("\u65e5")},
      {QStringLiteral("\U0001D4D0bc"), QStringLiteral("\U0001D4D0")},
      {QStringLiteral("***"), QStringLiteral("*")},
  };
  for (const auto& c : cases) EXPECT_EQ(groupMonogram(c.name), c.mark) << c.name.toStdString();
}

}  // namespace
}  // namespace tw
