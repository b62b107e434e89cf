// A proxy group's quick edit with text only the relaxed reader reads: the rewrite goes back into
// the editor and the user is told what was fixed; nothing is applied until the user leaves
// again with that text.
#include <gtest/gtest.h>

#include "../views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/recording_dialogs.h"
#include "support/view_fixture.h"
#include "views/custom_profile/group_editor_view_model.h"
#include "views/shared/relaxed_quick_edit.h"

namespace tw::test {
namespace {

// Drives a proxy group's quick edit through the view model, with recorded dialogs in place of real
// ones. The fixture stores a profile and one group, and each test opens that group, takes its YAML
// as the starting text and hands applyQuickEdit a loosely written replacement. The result is read
// from the returned future, the recorded dialogs and the view model's copy, after idle() has run
// the scheduled work. The last test builds the repair message alone, without the fixture.
constexpr int64_t kProfile = 7;

struct RelaxedQuickEdit : ::testing::Test {
  ProfilesBench bench;
  std::unique_ptr<ViewFixture> f;
  std::shared_ptr<RecordingDialogs> dialogs = RecordingDialogs::make();

  // The profile is stored and settled before the group, which refers to it by profileId. The group
  // starts without a type being set, which the tests later see as Selector, so a change to URLTest
  // proves that an edit was applied.
  void SetUp() override {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    f = std::make_unique<ViewFixture>(bench.overrides({RecordingDialogs::in(dialogs)}));
    Profile p;
    p.id = kProfile;
    p.type = ProfileType::custom;
    p.label = "Built";
    p.autoUpdate = false;
    bench.putProfile(c(), p);
    idle();
    ProxyGroup g;
    g.profileId = kProfile;
    g.id = 1;
    g.name = "A";
    g.proxies = std::vector<std::string>{"DIRECT"};
    c().notifier(proxyGroupsProvider(kProfile)).put(g);
    idle();
  }
  // Pending work runs while the container still exists. The view fixture then goes before bench
  // and dialogs, which its overrides were built from.
  void TearDown() override {
    idle();
    f.reset();
  }
  state::Container& c() { return f->container(); }
  void idle() { f->scheduler().runUntilIdle(); }
};

// Full-width colons and commas, the way an input method leaves them.
const std::string kLoose =
    "name\xef\xbc\x9a"
    "A\ntype: url-test\nproxies: DIRECT\xef\xbc\x8cREJECT\n";
// The full-width colon after "name" becomes ": ", and "DIRECT，REJECT" becomes two items, so
// exactly two kinds of fix are reported for this text.
const std::string kRepaired = "name: A\ntype: url-test\nproxies:\n  - DIRECT\n  - REJECT\n";

TEST_F(RelaxedQuickEdit, ARepairedTextIsShownInTheEditorAndAppliedOnlyWhenLeftAgain) {
  views::GroupEditorViewModel vm(&c());
  vm.setProperty("groupId", "1");
  vm.setProfileId(QString::number(kProfile));
  idle();
  ASSERT_TRUE(vm.copy());
  const std::string start = vm.copy()->definitionYaml();
  // Forgets whatever was shown while the group was opened, so the alert count below covers the
  // edit alone.
  dialogs->shown.clear();

  QStringList replaced;
  auto first = vm.applyQuickEdit(start, kLoose, [&](const QString& t) { replaced << t; });
  idle();
  ASSERT_TRUE(first.isReady());
  // The future is ready but holds false: the edit has finished its work without letting the editor
  // close.
  EXPECT_FALSE(first.value()) << "the editor stays open on the repaired text";
  EXPECT_EQ(replaced, QStringList{QString::fromStdString(kRepaired)});
  ASSERT_EQ(dialogs->alerts().size(), 1);
  EXPECT_EQ(
      dialogs->alerts().front(),
      "Tip: This text is not valid YAML, so the editor now shows a repaired copy. Check it, then "
      "go back again to apply it; Undo brings back your text.\n\n"
      "• Colons after keys were fixed.\n• List items were rewritten.");
  EXPECT_EQ(vm.copy()->type, GroupType::Selector) << "nothing applied yet";
  EXPECT_EQ(vm.formGeneration(), 0);

  // The repaired text now parses as written, so this pass applies it. The callback is not called
  // again, which is why replaced still holds one entry afterwards.
  auto second = vm.applyQuickEdit(start, replaced.front().toStdString(),
                                  [&](const QString& t) { replaced << t; });
  idle();
  EXPECT_TRUE(second.value());
  EXPECT_EQ(replaced.size(), 1);
  EXPECT_EQ(vm.copy()->type, GroupType::URLTest);
  EXPECT_EQ(vm.copy()->proxies, (std::vector<std::string>{"DIRECT", "REJECT"}));
}

TEST_F(RelaxedQuickEdit, WithoutAnEditorToShowTheRepairNothingIsApplied) {
  views::GroupEditorViewModel vm(&c());
  vm.setProperty("groupId", "1");
  vm.setProfileId(QString::number(kProfile));
  idle();
  ASSERT_TRUE(vm.copy());
  const std::string start = vm.copy()->definitionYaml();
  dialogs->shown.clear();
  // Answers the discard question with no, so applyQuickEdit returns false and the group keeps its
  // type.
  dialogs->queued = {false};
  // No callback is passed, so there is nowhere to show a rewrite. The loose text is then reported
  // as an ordinary error together with the discard question.
  auto closing = vm.applyQuickEdit(start, kLoose);
  idle();
  EXPECT_FALSE(closing.value());
  EXPECT_EQ(dialogs->texts(),
            QStringList{"The configuration must be a YAML mapping with a name and a type\n\n"
                        "Discard the changes?"});
  EXPECT_EQ(vm.copy()->type, GroupType::Selector);
}

TEST(RelaxedRepairMessage, NamesEachFixOnceAndWarnsAboutListsOfMappings) {
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const auto l10n = currentAppLocalizations();
  RelaxedRewrite rewrite;
  // The fixes are bits in one mask: three set bits give three bullet lines, and the list warning
  // follows from listOfMaps on its own.
  rewrite.fixes = kRelaxedIndentation | kRelaxedKeyCase | kRelaxedLeftOut;
  rewrite.listOfMaps = true;
  EXPECT_EQ(views::relaxedRepairMessage(*l10n, rewrite),
            l10n->yamlRepaired() + "\n\n• Indentation was fixed.\n• Keys were spelled as the " +
                "configuration spells them.\n• Comments or the section's header line were left " +
                "out.\n\nThe text holds a list of mappings: the repair places their keys by " +
                "indentation and may have moved some out of their item. Check every item.");
  // With no bits set and no list of mappings, the message is the bare introduction, without a
  // trailing blank line or bullets.
  rewrite = {};
  EXPECT_EQ(views::relaxedRepairMessage(*l10n, rewrite), l10n->yamlRepaired());
}

}  // namespace
}  // namespace tw::test
