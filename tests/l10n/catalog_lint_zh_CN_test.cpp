// Writing rules of the Chinese (simplified) catalog: full-width punctuation, quotation marks, the
// polite address where it is used, and the texts that only ever take the other form.
#include "catalog_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace tw::l10n;
using namespace tw::l10n::tool;

namespace {

// The Chinese catalog comes from the shared fixture. The tests walk its entries for rules on
// script, punctuation, address and plurals, and the last one pins chosen texts by key. Character
// rules first turn the UTF-8 text into code points, because their ranges and neighbour checks need
// whole characters.
const test::LoadedCatalog& zh() { return test::realCatalog("zh_CN"); }

// The result keeps its placeholders, as in "{0} 项". An unknown key throws from at() instead of
// comparing as an empty text.
std::string text(const std::string& key) { return test::spelled(zh().byKey.at(key)->segments); }

// The two ranges are the unified ideographs and their Extension A. Chinese punctuation and
// full-width forms lie outside them, so they do not count as Han.
bool isHan(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF); }

}  // namespace

TEST(ChineseCatalog, EveryTextIsChineseButTheSixTechnicalOnes) {
  const std::set<std::string> latin = {"fakeipTtl", "geoResources", "ipAsn",
                                       "lineTagAi", "matchTarget",  "url"};
  for (const auto& e : zh().catalog.entries) {
    SCOPED_TRACE(e.key);
    std::u32string s = test::codePoints(test::literalText(e.segments));
    // One Han character is enough, so a text may mix Chinese with Latin names.
    bool han = std::any_of(s.begin(), s.end(), isHan);
    if (latin.count(e.key)) {
      EXPECT_EQ(test::otherReading(e.segments), test::englishLiteral(e.key));
    } else if (e.key != "failedItem") {  // "{0}：{1}" is all placeholders and the colon
      EXPECT_TRUE(han) << test::spelled(e.segments);
    }
  }
}

TEST(ChineseCatalog, PunctuationNextToChineseIsFullWidth) {
  const std::u32string ascii = U",;:!?()";
  for (const auto& e : zh().catalog.entries) {
    std::u32string s = test::codePoints(test::otherReading(e.segments));
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (ascii.find(s[i]) == std::u32string::npos) continue;
      bool before = i > 0 && isHan(s[i - 1]);
      bool after = i + 1 < s.size() && isHan(s[i + 1]);
      // A sign fails if either neighbour is Han: "失败:{0}" breaks the rule because of the character
      // before the colon, while "a:b" keeps its ASCII colon. The full-width signs are not in the
      // list and are skipped earlier.
      EXPECT_FALSE(before || after) << e.key << ": " << test::spelled(e.segments);
    }
    EXPECT_EQ(s.find(U"..."), std::u32string::npos) << e.key;
    EXPECT_EQ(s.find(U'"'), std::u32string::npos) << e.key << ": straight quotes";
  }
}

TEST(ChineseCatalog, QuotationMarksAndBracketsPair) {
  const std::pair<char32_t, char32_t> pairs[] = {{U'「', U'」'}, {U'“', U'”'}, {U'（', U'）'}};
  for (const auto& e : zh().catalog.entries) {
    std::u32string s = test::codePoints(test::otherReading(e.segments));
    for (auto [open, close] : pairs) {
      // Each kind of pair has its own depth, which must never fall below zero and must end at
      // zero.
      int depth = 0;
      for (char32_t c : s) {
        if (c == open) ++depth;
        if (c == close) {
          EXPECT_GE(--depth, 0) << e.key;
        }
      }
      EXPECT_EQ(depth, 0) << e.key << ": " << test::spelled(e.segments);
    }
  }
}

TEST(ChineseCatalog, PoliteAddressOnlyWhereTheTextsUseIt) {
  const std::set<std::string> polite = {"forceRestartCoreTip", "restartCoreTip",
                                        "locationPermissionDesc", "locationPermissionGuide"};
  for (const auto& e : zh().catalog.entries) {
    std::string s = test::otherReading(e.segments);
    if (polite.count(e.key)) {
      // A listed text is only barred from the familiar "你"; it need not contain "您". The other
      // texts are barred from "您", so the two forms of address never mix within one text.
      EXPECT_EQ(s.find("你"), std::string::npos) << e.key;
    } else {
      EXPECT_EQ(s.find("您"), std::string::npos) << e.key;
    }
  }
}

TEST(ChineseCatalog, PluralsGiveTheOtherFormAlone) {
  std::set<std::string> withPlural;
  for (const auto& e : zh().catalog.entries) {
    for (const PluralBlock* b : test::pluralBlocks(e.segments)) {
      withPlural.insert(e.key);
      // The other form is the last in the array, so the loop stops before it. Writing i + 1 < size
      // also avoids unsigned wraparound if the array is empty.
      for (std::size_t i = 0; i + 1 < b->forms.size(); ++i)
        EXPECT_FALSE(b->forms[i].has_value()) << e.key << " gives " << kCategoryNames[i];
    }
  }
  // The keys are pinned by name, not just counted. Texts such as itemsCount, "{0} 项", show a
  // number without any plural block and so do not belong here.
  EXPECT_EQ(withPlural, (std::set<std::string>{"customImportDroppedSubRules",
                                               "inviteRulesEveryOrder", "inviteRulesFirstOrder",
                                               "proxiesCount", "proxyGroupsCount", "rulesCount"}));
  // The keys are built from the unit: "days" compares daysAgoShort with daysAgo.
  for (const char* unit : {"days", "hours", "minutes", "months", "years"}) {
    std::string key = std::string(unit) + "Ago";
    EXPECT_EQ(text(key + "Short"), text(key)) << key;
  }
}

TEST(ChineseCatalog, JoinsAndSpacingOfTheKeyTexts) {
  // These pin the spacing around placeholders: a space between a number and its unit ("{0} 天前"),
  // but none around an inserted word ("{0}不能为空").
  const std::pair<const char*, const char*> cases[] = {
      {"failedItem", "{0}：{1}"},
      {"clearDataFailed", "清除数据失败：{0}"},
      {"customIssueCoreRejected", "内核无法解析该代理：{0}"},
      {"autoFastest", "自动（最快）"},
      {"autoNode", "自动（{0}）"},
      {"itemsCount", "{0} 项"},
      {"daysAgo", "{0} 天前"},
      {"accessControlSelectedCount", "已选 {0}"},
      {"emptyTip", "{0}不能为空"},
      {"deleteTip", "确定删除当前{0}吗？"},
      {"shopPercentOff", "{0} 折"},
      {"groupCountUnit", "个"},
      {"shopWaiting", "等待付款……付款后会自动开通。"},
      {"connecting", "连接中…"},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(text(key), expected) << key;
}
