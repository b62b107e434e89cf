// The expiry chip's fit test and date, and the last-update age texts.
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"
#include "views/shared/widget_texts.h"

namespace tw::widgets {
namespace {

// Tables of inputs and expected texts run through static functions, with no view or container. The
// chip fits when the row's width less l, e and a fixed 8 leaves at least the smaller of the
// title's width and half the row. The age texts take the present as an argument, so their results
// do not depend on the clock.
TEST(WidgetTexts, ExpireChipFitsWhenTheTitleKeepsItsShare) {
  struct Case {
    double t, w, l, e;
    bool fits;
  };
  // The narrow row leaves 120 - 98 = 22, less than min(50, 60) = 50.
  const std::vector<Case> cases = {
      {100, 400, 0, 90, true},     // 400 - 98 = 302 >= min(100, 200)
      {300, 400, 120, 90, false},  // 400 - 218 = 182 < min(300, 200)
      {300, 400, 0, 90, true},     // 302 >= 200: a long title keeps half the row
      {50, 120, 0, 90, false},     // a very narrow row
      {100, 198, 0, 90, true},     // exactly at the threshold: 100 >= min(100, 99)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " " << c.w << " " << c.l << " " << c.e);
    EXPECT_EQ(WidgetTexts::fitsExpire(c.t, c.w, c.l, c.e), c.fits);
  }
}

TEST(WidgetTexts, ExpireDateAndPast) {
  // Half past eleven at night shows that the date is printed in local time: a change to UTC would
  // move it to the next day in zones behind UTC.
  const QDateTime local(QDate(2031, 3, 4), QTime(23, 30));
  EXPECT_EQ(WidgetTexts::expireDate(local), "2031-03-04");
  EXPECT_FALSE(WidgetTexts::isPast(local));
  EXPECT_TRUE(WidgetTexts::isPast(QDateTime::currentDateTime().addSecs(-60)));
  EXPECT_EQ(WidgetTexts::expireDate(QDateTime()), "");
}

TEST(WidgetTexts, LastUpdateAges) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
  struct Case {
    QDateTime time;
    bool shortForm;
    QString text;
  };
  // The epoch counts as an unknown time, not as an age of many years. 59 and 60 seconds sit on
  // either side of the first full minute, and 45 and 400 days round down to whole units.
  const std::vector<Case> cases = {
      {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), false, "Unknown"},
      {now.addSecs(-59), false, "Just now"},
      {now.addSecs(-60), false, "1 minute ago"},
      {now.addSecs(-3 * 3600), false, "3 hours ago"},
      {now.addDays(-400), false, "1 year ago"},
      {now.addDays(-45), false, "1 month ago"},
      {now.addDays(-3), true, "3d ago"},
      {now.addSecs(-5 * 60), true, "5m ago"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(WidgetTexts::lastUpdateDescAt(c.time, c.shortForm, now), c.text);
  }
  EXPECT_EQ(WidgetTexts::lastUpdateDescAt(QDateTime(), false, now), "") << "no time, no text";
}

}  // namespace
}  // namespace tw::widgets
