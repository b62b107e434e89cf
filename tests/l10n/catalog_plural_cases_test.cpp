// The Chinese, Russian and Korean catalogs as the accessors render them: plural forms by count,
// texts without a singular, repeated arguments and the joins of two arguments.
#include "l10n/app_localizations.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace tw;

namespace {

// Loads a real language through AppLocalizations, calls its accessors with chosen counts and
// compares the finished strings. The tables check individual messages, and the last test runs the
// short ages over a range of counts in three languages. The reset runs before and after each test,
// so that no test depends on what another one loaded. Tests hold the shared pointer from load
// while they call accessors on it.
class CatalogCases : public ::testing::Test {
 protected:
  void SetUp() override { l10n::resetAppLocalizations(); }
  void TearDown() override { l10n::resetAppLocalizations(); }
  static std::shared_ptr<const AppLocalizations> load(const char* language, const char* country) {
    return AppLocalizations::load(l10n::Locale{language, {}, country});
  }
};

// The accessor has already run when a row is built, so the row holds finished text and not the
// key.
struct PluralCase {
  QString actual;
  const char* expected;
};

void expectAllPlurals(const std::vector<PluralCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(c.actual.toStdString(), c.expected);
}

}  // namespace

TEST_F(CatalogCases, ChineseHasOneFormForEveryCount) {
  auto t = load("zh", "CN");
  // Where a count comes with a text, the number chooses the form and the text is what appears:
  // 1200 with "1.2K" gives "1.2K 个代理".
  expectAllPlurals({
      {t->itemsCount(1), "1 项"},
      {t->itemsCount(5), "5 项"},
      {t->daysAgoShort(5), "5 天前"},
      {t->daysAgo(5), "5 天前"},
      {t->settingsCount(1), "1 项设置"},
      {t->proxiesCount(1, "1"), "1 个代理"},
      {t->proxiesCount(1200, "1.2K"), "1.2K 个代理"},
      {t->rulesCount(2, "2"), "2 条规则"},
      {t->failedItem("a", "b"), "a：b"},
      {t->shopPercentOff("8.5"), "8.5 折"},
      {t->customIssueDialerLoop("A", "B"), "A 经 B 拨号，而 B 又会回到 A，形成环路"},
      {t->inviteRulesFirstOrder(10, 1),
       "好友首次付款的 10% 会在 1 天后自动存入你的余额，续费时优先抵扣。"},
  });
  QString guide = t->locationPermissionGuide("Tarnwick");
  QStringList lines = guide.split('\n');
  // This is an ASSERT because the next lines index into the list; with fewer lines they would read
  // past its end.
  ASSERT_EQ(lines.size(), 5);
  // The app name closes the third of the five lines, and the fourth is a blank separator.
  EXPECT_TRUE(lines[2].endsWith("Tarnwick"));
  EXPECT_TRUE(lines[3].isEmpty());
}

TEST_F(CatalogCases, RussianChoosesOneFewManyByTheLastDigits) {
  auto t = load("ru", "");
  // One serves numbers ending in 1 except 11, few those ending in 2 to 4 except 12 to 14, and many
  // the other whole numbers. So 21 reads "день", 22 "дня" and 11 "дней", while 112 ends in 12 and
  // reads "секунд". The fraction 1.5 takes the other form, "дня". In the short years the word
  // itself changes, from "г." to "л.". The last two rows keep the outer space that lets a caller
  // join the text to another.
  expectAllPlurals({
      {t->daysAgo(1), "1 день назад"},
      {t->daysAgo(2), "2 дня назад"},
      {t->daysAgo(5), "5 дней назад"},
      {t->daysAgo(11), "11 дней назад"},
      {t->daysAgo(21), "21 день назад"},
      {t->daysAgo(22), "22 дня назад"},
      {t->daysAgo(0), "0 дней назад"},
      {t->daysAgo(1.5), "1.5 дня назад"},
      {t->yearsAgoShort(1), "1 г. назад"},
      {t->yearsAgoShort(3), "3 г. назад"},
      {t->yearsAgoShort(5), "5 л. назад"},
      {t->yearsAgoShort(21), "21 г. назад"},
      {t->daysAgoShort(5), "5 дн. назад"},
      {t->rulesCount(5, "5"), "5 правил"},
      {t->rulesCount(3, "3"), "3 правила"},
      {t->proxiesCount(1, "1"), "1 прокси"},
      {t->proxiesCount(5, "5"), "5 прокси"},
      {t->secondsCount(112), "112 секунд"},
      {t->accessControlSelectedCount(1), "Выбрано: 1"},
      {t->homeExpiresSoon(1), "Тариф закончится через 1 день"},
      {t->inviteRulesFirstOrder(10, 1),
       "10% первого платежа друга поступает на ваш баланс через 1 день, а при продлении сначала "
       "используется баланс."},
      {t->inviteRulesFirstOrder(10, 7),
       "10% первого платежа друга поступает на ваш баланс через 7 дней, а при продлении сначала "
       "используется баланс."},
      {t->inviteRulesFirstOrder(10, 21),
       "10% первого платежа друга поступает на ваш баланс через 21 день, а при продлении сначала "
       "используется баланс."},
      {t->customIssueDialerLoop("A", "B"),
       "A подключается через B, а B снова ведёт к A, поэтому подключение зацикливается"},
      {t->failedItem("a", "b"), "a: b"},
      {t->lineIssueTip(3, "x"), "Строка 3: x"},
      {t->numberRangeTip("X", "1", "10"), "Значение «X» должно быть от 1 до 10"},
      {t->connectivity(), "Подключение: "},
      {t->entries(), " записей"},
  });
}

TEST_F(CatalogCases, KoreanHasNoSingular) {
  auto t = load("ko", "");
  // An inserted name may end in a vowel or a consonant, so its particle shows both forms, as in
  // "A이(가)". The counter stays the same for 0, 1 and 3.
  expectAllPlurals({
      {t->itemsCount(1), "항목 1개"},
      {t->itemsCount(0), "항목 0개"},
      {t->settingsCount(1), "설정 1개"},
      {t->homeExpiresSoon(1), "요금제가 1일 후 만료됩니다"},
      {t->daysAgo(3), "3일 전"},
      {t->daysAgoShort(3), "3일 전"},
      {t->hoursAgoShort(2), "2시간 전"},
      {t->proxiesCount(3, "3"), "프록시 3개"},
      {t->profileExpiresIn("2026-01-01", 1), "2026-01-01 만료, 1일 남음"},
      {t->customIssueDialerLoop("A", "B"),
       "A이(가) B을(를) 거쳐 다시 A(으)로 돌아오므로 다이얼이 순환합니다"},
      {t->failedItem("a", "b"), "a: b"},
      {t->lineIssueTip(3, "x"), "3행: x"},
      {t->numberRangeTip("X", "1", "10"), "X은(는) 1에서 10 사이여야 합니다"},
      {t->connectivity(), "연결 상태: "},
  });
}

// The short ages that hold one form give it for every count: the same text as the long age in
// Chinese and Korean, a unit symbol or a cut word in Russian.
TEST_F(CatalogCases, ShortAgesHaveOneFormForEveryCount) {
  // Pairs the short and long accessor of a unit with the suffix expected after the number in each
  // language. Both must be const members taking a double, or their addresses will not fit these
  // fields.
  struct Unit {
    QString (AppLocalizations::*shortAge)(double) const;
    QString (AppLocalizations::*longAge)(double) const;
    const char* zh;
    const char* ko;
    const char* ru;
  };
  // Years are left out because the Russian short text has two words, "г." and "л."; they are
  // checked after the inner loop.
  const Unit units[] = {
      {&AppLocalizations::daysAgoShort, &AppLocalizations::daysAgo, " 天前", "일 전", " дн. назад"},
      {&AppLocalizations::hoursAgoShort, &AppLocalizations::hoursAgo, " 小时前", "시간 전",
       " ч назад"},
      {&AppLocalizations::minutesAgoShort, &AppLocalizations::minutesAgo, " 分钟前", "분 전",
       " мин назад"},
      {&AppLocalizations::monthsAgoShort, &AppLocalizations::monthsAgo, " 个月前", "개월 전",
       " мес. назад"},
  };
  // The counts cover the Russian whole-number categories: 1, 21 and 101 are one, 2, 3 and 22 are
  // few, and 0, 5 and 11 are many.
  for (double n : {0.0, 1.0, 2.0, 3.0, 5.0, 11.0, 21.0, 22.0, 101.0}) {
    // QString::number writes 21.0 as "21", without a decimal part, which is how the messages show
    // whole counts.
    const QString count = QString::number(n);
    for (const Unit& u : units) {
      SCOPED_TRACE(n);
      auto zh = load("zh", "CN");
      // The parentheses are needed because a call binds tighter than .*, and the pointer is
      // dereferenced first because shared_ptr has no ->* operator.
      EXPECT_EQ(((*zh).*u.shortAge)(n), count + QString::fromUtf8(u.zh));
      EXPECT_EQ(((*zh).*u.longAge)(n), ((*zh).*u.shortAge)(n));
      auto ko = load("ko", "");
      EXPECT_EQ(((*ko).*u.shortAge)(n), count + QString::fromUtf8(u.ko));
      EXPECT_EQ(((*ko).*u.longAge)(n), ((*ko).*u.shortAge)(n));
      auto ru = load("ru", "");
      // There is no comparison with the long age here, since the long Russian text changes with
      // the count: "1 день", "2 дня", "5 дней".
      EXPECT_EQ(((*ru).*u.shortAge)(n), count + QString::fromUtf8(u.ru));
    }
    // The trace inside the inner loop ended with its scope, so the year checks need their own.
    SCOPED_TRACE(n);
    EXPECT_EQ(load("zh", "CN")->yearsAgoShort(n), count + QString::fromUtf8(" 年前"));
    EXPECT_EQ(load("ko", "")->yearsAgo(n), count + QString::fromUtf8("년 전"));
    EXPECT_EQ(load("ko", "")->yearsAgoShort(n), load("ko", "")->yearsAgo(n));
  }
}
