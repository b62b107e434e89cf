// The group editor's member rows kept in step with its member list: one member in or out is one
// row in or out, anything else one keyed diff; either way the rows are those a whole rebuild
// makes, repeat counts and facts included; a picker tap ticks one entry.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <string>
#include <vector>

#include "l10n/app_localizations.h"
#include "views/custom_profile/member_rows.h"

namespace tw::views {
namespace {

Member proxy(std::string name) { return {MemberKind::proxy, std::move(name)}; }

// Each case starts from HK, JP and the provider "sub", moves to its next list, and counts the rows
// that came and went. The counts show that the change was small, the comparison with memberRowsOf
// that it was right.
TEST(MemberRows, OneMemberInOrOutIsOneRowAndEveryListMatchesAWholeRebuild) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l10n = currentAppLocalizations();
  MemberFacts facts;
  // Pairs of name and type. "gone" is left out on purpose, so that its row is the one that is not
  // valid.
  facts.pool = {{"HK", "ss"}, {"JP", "vmess"}, {"SG", "trojan"}};
  facts.providers = {"sub"};
  const std::vector<Member> start = {proxy("HK"), proxy("JP"), {MemberKind::provider, "sub"}};
  struct Case {
    const char* name;
    std::vector<Member> next;
    int inserts, removes;
  };
  // In the repeat case the second HK gets the key "proxy:HK#1", so it is a new row and not a clash
  // with the first. In the swap JP's row goes and SG's comes, which is why both counts are 1.
  const Case cases[] = {
      {"one added in the middle",
       {proxy("HK"), proxy("SG"), proxy("JP"), {MemberKind::provider, "sub"}},
       1,
       0},
      {"one added at the end",
       {proxy("HK"), proxy("JP"), {MemberKind::provider, "sub"}, proxy("DIRECT")},
       1,
       0},
      {"one taken away", {proxy("HK"), {MemberKind::provider, "sub"}}, 0, 1},
      {"one that is not valid",
       {proxy("gone"), proxy("HK"), proxy("JP"), {MemberKind::provider, "sub"}},
       1,
       0},
      {"a repeat, keyed by its count",
       {proxy("HK"), proxy("JP"), proxy("HK"), {MemberKind::provider, "sub"}},
       1,
       0},
      {"two at once",
       {proxy("SG"), proxy("HK"), proxy("JP"), {MemberKind::provider, "sub"}, proxy("DIRECT")},
       2,
       0},
      {"one swapped for another", {proxy("HK"), proxy("SG"), {MemberKind::provider, "sub"}}, 1, 1},
  };
  for (const auto& c : cases) {
    ui::TypedListModel<MemberRow> model(&MemberRow::key);
    // Watches the model through each change and aborts on a signal or index that breaks the rules
    // of QAbstractItemModel, which a comparison of the final rows would miss.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    MemberRowsSync sync(model);
    sync.setFacts(facts);
    // Shown before the signals are connected, so the three starting rows are not counted as
    // inserts.
    sync.show(start, *l10n);
    int inserts = 0, removes = 0;
    // Qt gives the first and last row inclusive, so rows 1 to 2 in one signal count as 2.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&](auto, int a, int b) { inserts += b - a + 1; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](auto, int a, int b) { removes += b - a + 1; });
    sync.show(c.next, *l10n);
    EXPECT_EQ(model.rows(), memberRowsOf(c.next, facts, *l10n)) << c.name;
    EXPECT_EQ(inserts, c.inserts) << c.name;
    EXPECT_EQ(removes, c.removes) << c.name;
  }
}

TEST(MemberRows, ARemovedRepeatRenumbersAndNewFactsRedoEveryRow) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l10n = currentAppLocalizations();
  MemberFacts facts;
  facts.pool = {{"HK", "ss"}};
  ui::TypedListModel<MemberRow> model(&MemberRow::key);
  MemberRowsSync sync(model);
  sync.setFacts(facts);
  sync.show({proxy("HK"), proxy("JP"), proxy("HK")}, *l10n);
  EXPECT_EQ(model.at(2).key, "proxy:HK#1");
  // Taking the first HK away makes the remaining one the first of its name, so its key has to drop
  // the "#1". Removing row 0 and nothing else would leave the old key behind.
  sync.show({proxy("JP"), proxy("HK")}, *l10n);
  EXPECT_EQ(model.rows(), memberRowsOf({proxy("JP"), proxy("HK")}, facts, *l10n));
  EXPECT_EQ(model.at(1).key, "proxy:HK");
  EXPECT_FALSE(model.at(0).problem.empty());  // JP is no proxy yet
  facts.pool.emplace_back("JP", "vmess");
  // The member list stays the same here and just the facts change. JP's row must still be made
  // again, or it would keep its problem although JP is now in the pool.
  sync.setFacts(facts);
  sync.show({proxy("JP"), proxy("HK")}, *l10n);
  EXPECT_EQ(model.at(0).problem, "");
  EXPECT_EQ(model.at(0).subtitle, "vmess");
}

}  // namespace
}  // namespace tw::views
