// The catalog check over the real data files: every language against the shared format.
#include "catalog_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace tw::l10n::tool;

namespace {

const std::string kDataDir = TW_L10N_DATA_DIR;

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

}  // namespace

TEST(CatalogCheck, FormatHoldsTheSharedKeySet) {
  Format format = readFormat(kDataDir + "/format.tsv");
  EXPECT_EQ(format.keys.size(), 1252u);
  EXPECT_EQ(format.keys.front().key, "about");
  EXPECT_EQ(format.keys.back().key, "zhCN");
  std::size_t withArgs = 0, unasked = 0, unaskedWithArgs = 0;
  for (const auto& k : format.keys) {
    withArgs += !k.params.empty();
    unasked += !k.asked;
    unaskedWithArgs += !k.asked && !k.params.empty();
  }
  EXPECT_EQ(withArgs, 113u);
  EXPECT_EQ(unasked, 210u);
  EXPECT_EQ(unaskedWithArgs, 19u);
  std::vector<std::string> locales;
  for (const auto& l : format.languages) locales.push_back(l.locale);
  EXPECT_EQ(locales, (std::vector<std::string>{"en", "zh_CN", "ru", "ko", "fr", "es", "ar"}));
}

TEST(CatalogCheck, EveryLanguageFilePassesTheCheck) {
  Format format = readFormat(kDataDir + "/format.tsv");
  for (const auto& lang : format.languages) {
    SCOPED_TRACE(lang.locale);
    std::string path = kDataDir + "/messages_" + lang.locale + ".tsv";
    ASSERT_TRUE(std::filesystem::exists(path));
    Catalog catalog = readCatalog(path, lang.locale);
    EXPECT_EQ(joined(checkCatalog(format, catalog, lang.locale == "en")), "");
  }
}

TEST(CatalogCheck, EnglishHoldsEveryAskedKey) {
  Format format = readFormat(kDataDir + "/format.tsv");
  Catalog en = readCatalog(kDataDir + "/messages_en.tsv", "en");
  std::set<std::string> keys;
  for (const auto& e : en.entries) keys.insert(e.key);
  for (const auto& k : format.keys)
    if (k.asked) {
      EXPECT_TRUE(keys.count(k.key)) << k.key;
    }
}
