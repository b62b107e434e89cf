// Locale naming: stored settings, canonical forms, the name load uses, and the fallback names
// tried.
#include "l10n/locale_name.h"

#include <gtest/gtest.h>

using namespace tw::l10n;

TEST(LocaleName, ReadsAStoredSetting) {
  // The number of parts between underscores decides their meaning: one is the language, two are
  // language and country, three put the script in the middle.
  EXPECT_EQ(getLocaleForString("en"), (Locale{"en", "", ""}));
  EXPECT_EQ(getLocaleForString("zh_CN"), (Locale{"zh", "", "CN"}));
  EXPECT_EQ(getLocaleForString("zh_Hans_CN"), (Locale{"zh", "Hans", "CN"}));
  EXPECT_EQ(getLocaleForString(std::nullopt), std::nullopt);
  EXPECT_EQ(getLocaleForString(""), std::nullopt);
  // Four parts are rejected as a whole, not cut down to the first three.
  EXPECT_EQ(getLocaleForString("a_b_c_d"), std::nullopt);
  EXPECT_EQ(Locale({"zh", "Hans", "CN"}).toString(), "zh_Hans_CN");
}

TEST(LocaleName, CanonicalForms) {
  // Hyphens become underscores and a two-letter region is put in capitals. The four-letter "hans"
  // keeps its case, a name without a separator such as "enUS" is left alone, and "C" maps to
  // en_ISO.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"en", "en"},         {"en_US", "en_US"},           {"en-us", "en_US"},
      {"en_us", "en_US"},   {"zh-Hans-CN", "zh_Hans_CN"}, {"zh_hans", "zh_hans"},
      {"es-419", "es_419"}, {"fil_PH", "fil_PH"},         {"C", "en_ISO"},
      {"enUS", "enUS"},
  };
  for (const auto& c : cases) EXPECT_EQ(canonicalizedLocale(c.in), c.out) << c.in;
}

TEST(LocaleName, NameForLoadDropsAnEmptyCountryAndReplacesDeprecatedCodes) {
  EXPECT_EQ(localeNameForLoad({"en", "", ""}), "en");
  // The script goes together with the empty country, leaving "zh" and not "zh_Hans".
  EXPECT_EQ(localeNameForLoad({"zh", "Hans", ""}), "zh");
  EXPECT_EQ(localeNameForLoad({"zh", "Hans", "CN"}), "zh_Hans_CN");
  EXPECT_EQ(localeNameForLoad({"iw", "", ""}), "he");
  EXPECT_EQ(localeNameForLoad({"in", "", "ID"}), "id_ID");
  EXPECT_EQ(localeNameForLoad({"my", "", "BU"}), "my_MM");
  EXPECT_EQ(localeNameForLoad({"de", "", "DD"}), "de_DE");
}

TEST(LocaleName, FallbackNamesInOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(localeFallbackNames("zh_Hans_CN"), (V{"zh_Hans_CN", "zh_CN", "zh", "fallback"}));
  EXPECT_EQ(localeFallbackNames("ar-eg"), (V{"ar-eg", "ar_EG", "ar", "fallback"}));
  // A name that is already canonical is listed once. The replacement for a deprecated code comes
  // after the name as given.
  EXPECT_EQ(localeFallbackNames("iw"), (V{"iw", "he", "fallback"}));
  EXPECT_EQ(localeFallbackNames("nb_NO"), (V{"nb_NO", "nb", "no", "fallback"}));

  // Stands in for the set of names that have data. The first fallback name it accepts wins, and
  // there is no step to a sibling region or to English: zh_TW gives nothing although zh_CN and en
  // are known.
  auto known = [](const std::string& n) { return n == "zh_CN" || n == "ar" || n == "en"; };
  EXPECT_EQ(verifiedLocale("zh_Hans_CN", known), "zh_CN");
  EXPECT_EQ(verifiedLocale("ar_EG", known), "ar");
  EXPECT_EQ(verifiedLocale("zh_TW", known), std::nullopt);
  EXPECT_EQ(verifiedLocale("ja", known), std::nullopt);
}
