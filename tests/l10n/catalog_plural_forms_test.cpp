// The French, Spanish and Arabic messages with arguments as compiled: plural forms by count, inner
// plurals, repeated and reordered arguments.
#include "l10n/message_keys.h"
#include "l10n/message_lookup.h"
#include "l10n/message_render.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tw::l10n;

namespace {

// `key` of the compiled catalog `locale`, built with `pluralLocale`'s rule (the locale itself by
// default).
QString render(const char* locale, const char* key, std::vector<MessageArg> args,
               const char* pluralLocale = nullptr) {
  // Goes from the name to a key, from the locale to its table and from both to the message, and
  // throws at the first step that finds nothing. A mistyped key or locale therefore stops the test
  // with its name instead of showing up as a text mismatch.
  auto k = messageKeyFromName(key);
  if (!k) throw std::out_of_range(key);
  const CatalogTable* table = findExact(locale);
  if (!table) throw std::out_of_range(locale);
  // The numeric value of the key is the index into the table's messages.
  const Message& m = table->messages[static_cast<std::size_t>(*k)];
  // A catalog may hold a slot for a key without a text, so presence is checked before rendering.
  if (!m.present) throw std::out_of_range(std::string(locale) + " has no " + key);
  // The plural locale changes only the rule that picks a form; the words still come from the table
  // of locale.
  return renderMessage(m, args, pluralLocale ? pluralLocale : locale);
}

// The arguments stand in placeholder order and may mix numbers and texts. A number can choose a
// plural form, and a text such as "1.2K" can carry the way it is displayed.
struct Case {
  const char* key;
  std::vector<MessageArg> args;
  const char* expected;
};

void expectAll(const char* locale, const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    // front() needs at least one argument, so a message without arguments cannot be a row here.
    // The trace names the locale, the key and the first argument, which tells apart rows that
    // share a key.
    SCOPED_TRACE(std::string(locale) + " " + c.key + " " + c.args.front().toText().toStdString());
    EXPECT_EQ(render(locale, c.key, c.args).toStdString(), c.expected);
  }
}

}  // namespace

TEST(CatalogPluralForms, FrenchCountsZeroAndOneAsSingular) {
  // The singular covers 0 as well as 1. Some singular forms write the number out: homeExpiresSoon
  // reads "1 jour" even for 0, and customImportDroppedSubRules shows "1" although its text
  // argument is "1,0". In the last row the second argument, 1, picks the form, while the first,
  // 10, is only inserted.
  expectAll(
      "fr",
      {
          {"accessControlSelectedCount", {0}, "0 sélectionnée"},
          {"accessControlSelectedCount", {1}, "1 sélectionnée"},
          {"accessControlSelectedCount", {2}, "2 sélectionnées"},
          {"secondsCount", {0}, "0 seconde"},
          {"secondsCount", {30}, "30 secondes"},
          {"homeExpiresSoon", {0}, "Votre forfait expire dans 1 jour"},
          {"homeExpiresSoon", {5}, "Votre forfait expire dans 5 jours"},
          {"proxyGroupsCount", {0, "0"}, "0 groupe de proxys"},
          {"proxyGroupsCount", {12, "12"}, "12 groupes de proxys"},
          {"daysAgo", {1}, "il y a 1 jour"},
          {"daysAgo", {2}, "il y a 2 jours"},
          // An other form alone serves every count, one included.
          {"daysAgoShort", {1}, "il y a 1 j"},
          // A million is category many; with no many form passed, the other form shows it
          // ungrouped.
          {"itemsCount", {1000000}, "1000000 éléments"},
          {"customImportDroppedSubRules",
           {1, "1,0"},
           "1 règle SUB-RULE a été abandonnée, car les profils personnalisés ne prennent pas en "
           "charge "
           "les sous-règles"},
          {"customImportDroppedSubRules",
           {3, "3"},
           "3 règles SUB-RULE ont été abandonnées, car les profils personnalisés ne prennent pas "
           "en "
           "charge les sous-règles"},
          {"profileExpiresIn", {"1 mai", 3}, "Expire le 1 mai, 3 jours restants"},
          {"inviteRulesFirstOrder",
           {10, 1},
           "10 % du premier paiement d’un ami est versé sur votre solde 1 jour plus tard, et les "
           "renouvellements utilisent d’abord votre solde."},
      });
}

TEST(CatalogPluralForms, FrenchArgumentsAndSigns) {
  // A is inserted twice from one argument. An empty second argument leaves the separator and its
  // final space in place, and the discount uses the minus sign U+2212, not a hyphen.
  expectAll("fr", {
                      {"customIssueDialerLoop",
                       {"A", "B"},
                       "A se connecte via B, qui renvoie à A\u00A0; la connexion boucle"},
                      {"failedItem", {"X", ""}, "X\u00A0: "},
                      {"shopPercentOff", {20}, "\u221220 %"},
                      {"shopPerGb", {"1 €"}, "env. 1 €/Go"},
                  });
}

TEST(CatalogPluralForms, SpanishCountsZeroAsPlural) {
  // Only 1 is singular, so 0 reads "0 segundos", where French has "0 seconde". The plural can
  // reach beyond the noun: profileExpiresIn changes its verb too, "queda 1 día" against "quedan 4
  // días". In inviteRulesEveryOrder the 7 picks the form, not the 10.
  expectAll(
      "es",
      {
          {"accessControlSelectedCount", {1}, "1 seleccionada"},
          {"accessControlSelectedCount", {0}, "0 seleccionadas"},
          {"accessControlSelectedCount", {2}, "2 seleccionadas"},
          {"secondsCount", {1}, "1 segundo"},
          {"secondsCount", {0}, "0 segundos"},
          {"homeExpiresSoon", {1}, "Tu plan vence en 1 día"},
          {"homeExpiresSoon", {0}, "Tu plan vence en 0 días"},
          {"proxyGroupsCount", {0, "0"}, "0 grupos de proxies"},
          {"proxyGroupsCount", {1, "1"}, "1 grupo de proxies"},
          {"daysAgo", {2}, "hace 2 días"},
          {"daysAgoShort", {1}, "hace 1 d"},
          {"itemsCount", {1000000}, "1000000 elementos"},
          {"customImportDroppedSubRules",
           {3, "3"},
           "Se descartaron 3 reglas SUB-RULE, porque los perfiles personalizados no admiten "
           "subreglas"},
          {"profileExpiresIn", {"1 de mayo", 1}, "Vence el 1 de mayo, queda 1 día"},
          {"profileExpiresIn", {"1 de mayo", 4}, "Vence el 1 de mayo, quedan 4 días"},
          // No space before "%" here, unlike the discount label.
          {"inviteRulesEveryOrder",
           {10, 7},
           "El 10% de cada pago de un amigo se añade a tu saldo 7 días después, y las renovaciones "
           "usan primero tu saldo."},
          {"shopPercentOff", {20}, "20 % de descuento"},
          {"customIssueDialerLoop",
           {"A", "B"},
           "A marca a través de B, que lleva de vuelta a A, por lo que la marcación entra en "
           "bucle"},
          {"failedItem", {"X", ""}, "X: "},
          {"createProfileFromUrlTip",
           {"https://a"},
           "¿Quieres crear un perfil a partir de https://a?"},
      });
}

TEST(CatalogPluralForms, ArabicSingularDualFewAndOther) {
  // The forms for 1 and 2 days are words without a digit. Few goes by the last two digits, 3 to
  // 10, so 103 reads like 3, but 102 does not take the dual of 2. A whole 2.0 counts as 2, while
  // 1.5 takes the other form. Where a message gives no dual, as in customImportDroppedSubRules, 2
  // falls back to the other form and shows its digit.
  expectAll("ar",
            {
                {"daysAgo", {0}, "منذ 0 يومًا"},
                {"daysAgo", {1}, "منذ يوم"},
                {"daysAgo", {2}, "منذ يومين"},
                {"daysAgo", {3}, "منذ 3 أيام"},
                {"daysAgo", {10}, "منذ 10 أيام"},
                {"daysAgo", {11}, "منذ 11 يومًا"},
                {"daysAgo", {99}, "منذ 99 يومًا"},
                {"daysAgo", {100}, "منذ 100 يومًا"},
                {"daysAgo", {102}, "منذ 102 يومًا"},
                {"daysAgo", {103}, "منذ 103 أيام"},
                {"daysAgo", {2.0}, "منذ يومين"},
                {"daysAgo", {1.5}, "منذ 1.5 يومًا"},
                {"daysAgoShort", {1}, "منذ 1 ي"},
                {"daysAgoShort", {2}, "منذ 2 ي"},
                {"accessControlSelectedCount", {2}, "تم تحديد 2"},
                // Without a few form, the other form (number and singular noun) serves 3 to 10 too.
                {"proxiesCount", {1, "1"}, "وكيل واحد"},
                {"proxiesCount", {2, "2"}, "وكيلان"},
                {"proxiesCount", {5, "5"}, "5 وكيل"},
                {"proxiesCount", {12, "12"}, "12 وكيل"},
                {"customImportDroppedSubRules",
                 {1, "1"},
                 "أُسقطت قاعدة SUB-RULE واحدة، لأن ملفات التهيئة المخصصة لا تدعم القواعد الفرعية"},
                {"customImportDroppedSubRules",
                 {2, "2"},
                 "أُسقطت 2 قاعدة SUB-RULE، لأن ملفات التهيئة المخصصة لا تدعم القواعد الفرعية"},
                {"profileExpiresIn", {"d", 2}, "ينتهي في d، بقي يومان"},
                {"profileExpiresIn", {"d", 5}, "ينتهي في d، بقيت 5 أيام"},
            });
  // The four values reach the singular, the dual, few (7) and many (30). The plural sits in the
  // middle of the sentence and follows the second argument; the first stays at 10.
  for (auto [days, piece] : std::vector<std::pair<int, const char*>>{
           {1, "يوم واحد"}, {2, "يومين"}, {7, "7 أيام"}, {30, "30 يومًا"}}) {
    // Only the piece for the days varies, so the text on both sides of it must be the same for
    // every count.
    EXPECT_EQ(render("ar", "inviteRulesEveryOrder", {10, days}).toStdString(),
              std::string("تُضاف 10% من كل دفعة لصديقك إلى رصيدك بعد ") + piece +
                  "، ويُستخدم رصيدك أولًا عند التجديد.");
  }
}

TEST(CatalogPluralForms, ArabicArgumentOrderAndRegionalLocales) {
  // The users come before the provider's name; the proxy shows at both ends of the loop.
  EXPECT_EQ(render("ar", "providerInUse", {"P", "U"}).toStdString(),
            "لا يزال U يستخدم P، ولن يعمل بشكل صحيح بعد حذفه. هل تريد بالتأكيد حذفه؟");
  // Two arguments fill three places, A both opening the sentence and closing the loop.
  EXPECT_EQ(render("ar", "customIssueDialerLoop", {"A", "B"}).toStdString(),
            "A يتصل عبر B الذي يعود إلى A، فيدور الاتصال في حلقة");
  EXPECT_EQ(render("ar", "failedItem", {"X", "E"}).toStdString(), "X: E");
  // Only the field name is passed; the limits 1024 and 49151 are written in the catalog text, so a
  // change of range must be made there as well.
  EXPECT_EQ(render("ar", "portTip", {"F"}).toStdString(), "يجب أن يكون F بين 1024 و49151");
  // The counts cover one, two, few and many, plus 103, which is few by its last two digits.
  for (int n : {1, 2, 3, 11, 103}) {
    SCOPED_TRACE(n);
    // Both sides read the "ar" table, and only the left one uses the plural rule of "ar_EG". Equal
    // texts show that the region leaves the choice of form unchanged.
    EXPECT_EQ(render("ar", "itemsCount", {n}, "ar_EG"), render("ar", "itemsCount", {n}));
  }
}
