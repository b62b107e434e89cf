/*
 * Covers the questions asked when the settings store cannot be read. The first test runs
 * handleFailedPreference() with recorded steps for each combination of store state and answer. The
 * second drives the TipDialog: ask() announces an id through requested and returns a future,
 * question() gives the texts for that id, and answer() completes the future. Questions are
 * independent of each other, so ids must be kept to answer the right one.
 */
#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <vector>

#include "shell/failed_preferences.h"
#include "shell/tip_dialog.h"
#include "platform/async/async.h"
#include "platform/async/virtual_scheduler.h"

namespace tw {
namespace {

TEST(FailedPreference, AnUnreadableStoreIsOfferedForClearingAndTheClientExitsEitherWay) {
  struct Case {
    bool opened;
    bool confirm;
    // goesOn is the value of the returned future; the other three tell which steps ran. Only a
    // store that opened lets the start go on. Otherwise the exit runs on both answers, and the
    // deletion only after a yes.
    bool goesOn, asked, deleted, exited;
  } cases[] = {
      {true, false, true, false, false, false},
      {false, true, false, true, true, true},
      {false, false, false, true, false, true},
  };
  for (const auto& c : cases) {
    async::VirtualScheduler scheduler;
    bool asked = false, deleted = false, exited = false;
    FailedPreferenceSteps steps;
    steps.askToClear = [&] {
      asked = true;
      return async::makeReadyFuture(c.confirm);
    };
    steps.deleteStore = [&] { deleted = true; };
    steps.exitWithoutSaving = [&] {
      exited = true;
      return async::makeReadyFuture();
    };
    auto goesOn = handleFailedPreference(c.opened, std::move(steps));
    scheduler.runUntilIdle();
    ASSERT_TRUE(goesOn.hasValue());
    EXPECT_EQ(goesOn.value(), c.goesOn);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(deleted, c.deleted);
    EXPECT_EQ(exited, c.exited);
  }
}

TEST(TipDialog, EachQuestionIsAnsweredOnceAndASecondOneWaitsAboveTheFirst) {
  // The default button text is compared with the current catalogue below, so a catalogue has to be
  // loaded first.
  l10n::loadAppLocalizations(l10n::Locale{"en", "", ""});
  async::VirtualScheduler scheduler;
  std::vector<int> shown;
  auto dialog = std::make_unique<TipDialog>();
  // The slot runs directly inside ask(), so the ids are in the list without an event loop.
  QObject::connect(dialog.get(), &TipDialog::requested, [&](int id) { shown.push_back(id); });
  auto first = dialog->ask("Tip", "The cache is corrupted. Clear it?");
  auto second = dialog->ask("Tip", "Again?");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FALSE(first.isReady()) << "a second question leaves the first one open";
  EXPECT_EQ(dialog->openCount(), 2);
  EXPECT_EQ(dialog->question(shown[1]).value("text").toString(), "Again?");
  EXPECT_EQ(dialog->question(shown[1]).value("confirmText").toString(),
            currentAppLocalizations()->confirm());
  dialog->answer(shown[1], true);
  // The second answer says the opposite, so the check below would fail if it replaced the first
  // one.
  dialog->answer(shown[1], false);  // already answered: nothing
  ASSERT_TRUE(second.isReady());
  EXPECT_TRUE(second.value());
  EXPECT_FALSE(first.isReady());
  dialog->answer(shown[0], true);
  ASSERT_TRUE(first.isReady());
  EXPECT_TRUE(first.value());
  // An answered question is forgotten, and its id then gives an empty map.
  EXPECT_TRUE(dialog->question(shown[0]).isEmpty());

  // A question with its own buttons that only they can answer.
  auto update = dialog->ask("Update", "A new version is out.", "Update now", "Later", false);
  // Read before answering, because the texts are gone once the question is answered.
  const QVariantMap asked = dialog->question(shown.back());
  EXPECT_EQ(asked.value("confirmText").toString(), "Update now");
  EXPECT_EQ(asked.value("cancelText").toString(), "Later");
  EXPECT_FALSE(asked.value("dismissible").toBool());
  dialog->answer(shown.back(), false);
  EXPECT_FALSE(update.value());

  auto open = dialog->ask("Tip", "left open");
  // Destroying the dialog completes the open future with false, so code waiting on it is not left
  // hanging.
  dialog.reset();
  ASSERT_TRUE(open.isReady());
  EXPECT_FALSE(open.value()) << "a dialog that goes away answers cancel";
}

}  // namespace
}  // namespace tw
