// The accessor object over the generated catalogs: English texts, plural lookups, the locale choice
// and the fallback chain from the current catalog to English.
#include "l10n/app_localizations.h"
#include "l10n/message_lookup.h"
#include "l10n/message_registry_data.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tw;
using tw::l10n::Locale;
using tw::l10n::MessageKey;

namespace {

// The current locale, the registered catalogs and the swapped-in ones are shared by the whole
// process, so each test starts and ends with a reset.
class AppLocalizationsTest : public ::testing::Test {
 protected:
  void SetUp() override { l10n::resetAppLocalizations(); }
  void TearDown() override {
    for (const char* name : {"fr", "ru"}) l10n::replaceCompiledCatalogForTesting(name, nullptr);
    l10n::resetAppLocalizations();
  }
  // The arguments come as language, country, script, while Locale takes the script second.
  // load("en", "US") therefore builds {"en", "", "US"}.
  static std::shared_ptr<const AppLocalizations> load(std::string language,
                                                      std::string country = {},
                                                      std::string script = {}) {
    return AppLocalizations::load(
        Locale{std::move(language), std::move(script), std::move(country)});
  }
};

// A stand-in catalog with a few known entries; every other key is left to English.
struct FakeCatalog {
  // One slot for each message key, since set() uses the key's number as the index.
  std::vector<l10n::Message> messages{l10n::kMessageCount};
  // Owns the segments that the messages point to. When the outer vector grows it moves the inner
  // ones, whose buffers stay where they are, so earlier pointers remain valid.
  std::vector<std::vector<l10n::Segment>> keep;
  // Points into the vector above, so the FakeCatalog has to stay in place for as long as the table
  // is registered. Its message pointer is null until the first set().
  l10n::CatalogTable table;

  explicit FakeCatalog(std::string_view name) : table{name, nullptr} {}
  void set(MessageKey key, std::vector<l10n::Segment> segs) {
    keep.push_back(std::move(segs));
    auto& s = keep.back();
    // The leading true marks the entry as present. The segment count is stored in 16 bits.
    messages[static_cast<std::size_t>(key)] = {
        true, 0, {s.data(), static_cast<std::uint16_t>(s.size())}};
    table.messages = messages.data();
  }
};

}  // namespace

TEST_F(AppLocalizationsTest, EnglishBeforeAndAfterTheFirstLoad) {
  // Asking for the current instance before any load throws, while an object built directly already
  // answers in English.
  EXPECT_THROW(currentAppLocalizations(), l10n::LocalizationsNotLoadedError);
  EXPECT_EQ(l10n::defaultLocale(), "en_US");
  AppLocalizations before;
  EXPECT_EQ(before.about(), "About");

  auto en = load("en", "US");
  // Compares the pointers: load returns the very instance that it makes current.
  EXPECT_EQ(currentAppLocalizations(), en);
  EXPECT_EQ(l10n::defaultLocale(), "en_US");
  EXPECT_EQ(en->changeProxyFailedTip(),
            "Failed to switch proxy; the previous selection has been restored");
  EXPECT_EQ(en->trayOpen(), "Open Tarnwick");
  EXPECT_EQ(en->delete_(), "Delete");
  EXPECT_EQ(en->settings(), "Settings");
  // Each load makes a new current instance.
  auto again = load("en");
  EXPECT_NE(again, en);
  EXPECT_EQ(currentAppLocalizations(), again);
}

TEST_F(AppLocalizationsTest, EnglishMessagesWithArguments) {
  auto t = load("en");
  EXPECT_EQ(t->customIssueDialerLoop("a", "b"),
            "a dials through b, which leads back to a, so the dial loops");
  EXPECT_EQ(t->batchPreviewTip(5, 2), "5 to add, 2 skipped as existing");
  EXPECT_EQ(t->numberRangeTip("Port", "0", "65535"), "Port must be between 0 and 65535");
  EXPECT_EQ(t->safeModeAppTitle("Tarnwick"), "Tarnwick (Safe mode)");
  EXPECT_EQ(t->deleteTip("Rule"), "Are you sure you want to delete this Rule?");
  EXPECT_EQ(t->hotkeyConflictWith("Show/Hide"),
            QString::fromUtf8("Already used by “Show/Hide”. Saving moves it here."));
  // Four line breaks mean five lines; the wording is not pinned.
  EXPECT_EQ(t->locationPermissionGuide("Tarnwick").count('\n'), 4);
}

TEST_F(AppLocalizationsTest, EnglishPluralForms) {
  auto t = load("en");
  // English uses the singular only for 1, so 0 and 21 take the plural. The double 3.0 prints as
  // "3". In proxiesCount the number picks the form and the string is what gets printed: 1200 with
  // "1.2K" gives "1.2K proxies". In the invite rules the second argument, the days, picks the
  // form.
  struct Case {
    QString actual;
    const char* expected;
  } cases[] = {
      {t->itemsCount(1), "1 item"},
      {t->itemsCount(0), "0 items"},
      {t->itemsCount(21), "21 items"},
      {t->secondsCount(1), "1 second"},
      {t->daysAgo(1), "1 day ago"},
      {t->daysAgo(3.0), "3 days ago"},
      {t->daysAgoShort(1), "1d ago"},
      {t->monthsAgoShort(4), "4mo ago"},
      {t->proxiesCount(1, "1"), "1 proxy"},
      {t->proxiesCount(1200, "1.2K"), "1.2K proxies"},
      {t->homeExpiresSoon(1), "1 day left on your plan"},
      {t->inviteRulesFirstOrder(10, 1),
       "10% of a friend's first payment goes into your balance 1 day later, and renewals use your "
       "balance first."},
      {t->inviteRulesEveryOrder(5, 7),
       "5% of every payment a friend makes goes into your balance 7 days later, and renewals use "
       "your balance first."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST_F(AppLocalizationsTest, LocaleWithoutCatalogKeepsEnglishWithItsOwnPluralRule) {
  auto t = load("ja");
  // The locale becomes current even though it has no catalog, and nothing is registered for it.
  EXPECT_EQ(l10n::defaultLocale(), "ja");
  EXPECT_TRUE(l10n::registeredLocales().empty());
  EXPECT_EQ(t->about(), "About");
  EXPECT_EQ(t->itemsCount(1), "1 item");  // an exact 1 still takes the one form
  EXPECT_EQ(t->itemsCount(5), "5 items");
  // Ukrainian (no catalog) puts 21 in "one": the English one form then shows the real count.
  auto uk = load("uk");
  EXPECT_EQ(uk->itemsCount(21), "21 item");
}

TEST_F(AppLocalizationsTest, ResolvesTheCatalogByLocaleFallback) {
  // The current name keeps all the parts of the locale, while the catalog is found by dropping
  // some: zh_Hans_CN loses its script and fr_CA its country. zh_TW finds nothing and does not
  // borrow zh_CN.
  struct Case {
    Locale locale;
    const char* current;
    const char* catalog;  // null: no catalog, English
  } cases[] = {
      {{"ar", "", "EG"}, "ar_EG", "ar"},    {{"zh", "Hans", "CN"}, "zh_Hans_CN", "zh_CN"},
      {{"zh", "", "CN"}, "zh_CN", "zh_CN"}, {{"zh", "", "TW"}, "zh_TW", nullptr},
      {{"fr", "", "CA"}, "fr_CA", "fr"},    {{"en", "", "GB"}, "en_GB", "en"},
      {{"de", "", ""}, "de", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    // Clears the previous case, so that each locale is resolved from a fresh state.
    l10n::resetAppLocalizations();
    AppLocalizations::load(c.locale);
    EXPECT_EQ(l10n::defaultLocale(), c.current);
    const l10n::CatalogTable* table = l10n::currentCatalog();
    if (c.catalog) {
      // Ends the test on null, before the next line reads through the pointer.
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(table->localeName, c.catalog);
    } else {
      EXPECT_EQ(table, nullptr);
    }
  }
}

TEST_F(AppLocalizationsTest, RegistersUnderResolvedAndCanonicalNamesOnce) {
  // Names are accepted with hyphens and in lower case: "ar-eg" resolves to the catalog "ar", and
  // that is the name registered.
  EXPECT_TRUE(l10n::initializeMessages("ar-eg"));
  EXPECT_EQ(l10n::registeredLocales(), (std::vector<std::string>{"ar"}));
  EXPECT_TRUE(l10n::initializeMessages("zh-Hans-CN"));
  // This resolves to the same catalog as the line before. It still succeeds, but adds no second
  // entry.
  EXPECT_TRUE(l10n::initializeMessages("zh_CN"));
  EXPECT_EQ(l10n::registeredLocales(), (std::vector<std::string>{"ar", "zh_CN"}));
  // A locale without a catalog returns false and leaves the list as it was.
  EXPECT_FALSE(l10n::initializeMessages("ja"));
  EXPECT_EQ(l10n::registeredLocales().size(), 2u);
}

TEST_F(AppLocalizationsTest, CurrentCatalogAnswersItsKeysAndEnglishTheRest) {
  FakeCatalog fr("fr");
  // A segment holds its kind, the argument's index, the literal text and the plural block. Each
  // kind fills only the fields it needs.
  fr.set(MessageKey::about, {{l10n::Segment::Kind::Literal, 0, u"À propos", nullptr}});
  // Reordered and repeated arguments in the catalog's own template.
  fr.set(MessageKey::customIssueDialerLoop, {{l10n::Segment::Kind::Argument, 1, {}, nullptr},
                                             {l10n::Segment::Kind::Literal, 0, u" ← ", nullptr},
                                             {l10n::Segment::Kind::Argument, 0, {}, nullptr},
                                             {l10n::Segment::Kind::Literal, 0, u" ← ", nullptr},
                                             {l10n::Segment::Kind::Argument, 1, {}, nullptr}});
  // Has to come before load, which looks up and registers the catalog.
  l10n::replaceCompiledCatalogForTesting("fr", &fr.table);

  auto t = load("fr", "BE");
  EXPECT_EQ(t->about(), QString::fromUtf8("À propos"));
  // The template takes argument 1, then 0, then 1 again, so "a" and "b" come out as b, a, b.
  EXPECT_EQ(t->customIssueDialerLoop("a", "b"), QString::fromUtf8("b ← a ← b"));
  EXPECT_EQ(t->account(), "Account");     // not in the catalog: English
  EXPECT_EQ(t->itemsCount(0), "0 item");  // English forms under French rules: 0 is "one"
  EXPECT_EQ(t->lookup("about"), QString::fromUtf8("À propos"));

  // Switching back to English leaves the French registration in place.
  auto en = load("en");
  EXPECT_EQ(en->about(), "About");
  EXPECT_EQ(t->about(), "About");  // every instance reads the current locale
  // French was loaded first but is listed second: the names come sorted, not in order of loading.
  EXPECT_EQ(l10n::registeredLocales(), (std::vector<std::string>{"en", "fr"}));
}

TEST_F(AppLocalizationsTest, CatalogPluralDecidesItsOwnForms) {
  // A Russian-like itemsCount: one / few / many / other of its own.
  static const l10n::Segment num{l10n::Segment::Kind::Argument, 0, {}, nullptr};
  // One row for each form: the number, then the noun. The rows and the block are static because
  // the catalog only points to them; FakeCatalog keeps just the outer segment.
  static const l10n::Segment forms[4][2] = {
      {num, {l10n::Segment::Kind::Literal, 0, u" элемент", nullptr}},
      {num, {l10n::Segment::Kind::Literal, 0, u" элемента", nullptr}},
      {num, {l10n::Segment::Kind::Literal, 0, u" элементов", nullptr}},
      {num, {l10n::Segment::Kind::Literal, 0, u" элемента", nullptr}},
  };
  static l10n::PluralBlock block;
  // Argument 0, the count, chooses the form.
  block.arg = 0;
  const l10n::PluralCategory cats[] = {l10n::PluralCategory::One, l10n::PluralCategory::Few,
                                       l10n::PluralCategory::Many, l10n::PluralCategory::Other};
  for (int i = 0; i < 4; ++i) {
    // The category's number serves both as the index of its form and as its bit in the mask of
    // present forms. A category whose bit is not set has no form of its own.
    auto c = static_cast<std::size_t>(cats[i]);
    block.present |= static_cast<std::uint8_t>(1u << c);
    block.forms[c] = {forms[i], 2};
  }
  FakeCatalog ru("ru");
  // The whole message is a single plural segment, and its text comes from the form chosen in the
  // block.
  ru.set(MessageKey::itemsCount, {{l10n::Segment::Kind::Plural, 0, {}, &block}});
  l10n::replaceCompiledCatalogForTesting("ru", &ru.table);

  auto t = load("ru", "RU");
  // Russian puts 1 and 21 in "one", 3 in "few" and 5 in "many", so 21 takes the singular noun
  // here, unlike in English.
  EXPECT_EQ(t->itemsCount(1), QString::fromUtf8("1 элемент"));
  EXPECT_EQ(t->itemsCount(3), QString::fromUtf8("3 элемента"));
  EXPECT_EQ(t->itemsCount(5), QString::fromUtf8("5 элементов"));
  EXPECT_EQ(t->itemsCount(21), QString::fromUtf8("21 элемент"));
  // Russian rules put 5 in "many", which the English message lacks, so its general form is used.
  EXPECT_EQ(t->secondsCount(5), "5 seconds");  // not in the catalog: English forms
}

TEST_F(AppLocalizationsTest, LookupByKeyName) {
  auto t = load("en");
  // Finds a message by the name of its key at run time. An unknown name or a wrong number of
  // arguments gives an empty optional and doesn't throw.
  EXPECT_EQ(t->lookup("cancel"), "Cancel");
  const l10n::MessageArg args[] = {"Key"};
  EXPECT_EQ(t->lookup("emptyTip", args), "Key cannot be empty");
  EXPECT_EQ(t->lookup("emptyTip"), std::nullopt);  // wrong number of arguments
  EXPECT_EQ(t->lookup("noSuchKey"), std::nullopt);
  // Nothing asks for `layout`, yet English holds it like every other key.
  EXPECT_EQ(t->lookup("layout"), "Layout");
  EXPECT_EQ(l10n::messageKeyFromName("zhCN"), MessageKey::zhCN);
  EXPECT_EQ(l10n::messageKeyName(MessageKey::about), "about");
}
