// A page's own file dialog asked from C++: the answer is the chosen local file or none; a second
// ask and a page that goes both read as a cancel of the one left waiting; the portal's choice
// wins, and where no portal answers the page's dialog asks instead.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>
#include <stdexcept>

#include "platform/async/virtual_scheduler.h"
#include "views/shared/page_file_dialog.h"

namespace tw {
namespace {

using Answer = std::optional<std::string>;

// An ask emits requested at once and hands back a future that stays open until done() brings the
// page's choice, a later ask replaces it, or the dialog is destroyed. The tests drain the virtual
// scheduler before they read an answer. save() goes to the picker first and falls back to the
// page's own dialog when the picker's future fails.
TEST(PageFileDialog, TheAnswerIsTheChosenLocalFileOrNone) {
  async::VirtualScheduler scheduler;
  const struct {
    const char* name;
    QUrl chosen;
    Answer answer;
  } cases[] = {
      {"a local file", QUrl::fromLocalFile("/tmp/out.gz"), "/tmp/out.gz"},
      {"a cancel", QUrl(), std::nullopt},
      {"not a local file", QUrl("https://example.com/out.gz"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    views::PageFileDialog dialog;
    int requested = 0;
    QObject::connect(&dialog, &views::PageFileDialog::requested, [&] { ++requested; });
    auto answer = dialog.ask(true, "Export", "out.gz");
    EXPECT_EQ(requested, 1);
    EXPECT_TRUE(dialog.saves());
    EXPECT_EQ(dialog.title(), "Export");
    // The proposal is a full URL, the bare name joined to the dialog's own folder. Building the
    // expected value from folder() keeps the check true whatever folder the machine gives.
    EXPECT_EQ(dialog.proposed(),
              QUrl::fromLocalFile(QDir(dialog.folder().toLocalFile()).filePath("out.gz")));
    EXPECT_FALSE(answer.isReady());
    dialog.done(c.chosen);
    scheduler.runUntilIdle();
    ASSERT_TRUE(answer.hasValue());
    EXPECT_EQ(answer.value(), c.answer);
  }
}

TEST(PageFileDialog, AnAskLeftWaitingReadsAsACancel) {
  async::VirtualScheduler scheduler;
  auto dialog = std::make_unique<views::PageFileDialog>();
  auto first = dialog->ask(false, "Open");
  EXPECT_EQ(dialog->proposed(), QUrl()) << "opening proposes no file";
  // No done() comes for the first ask: this one takes its place and settles it with none, then
  // stays open itself until the reset below.
  auto second = dialog->ask(false, "Open");
  scheduler.runUntilIdle();
  ASSERT_TRUE(first.hasValue());
  EXPECT_EQ(first.value(), std::nullopt);
  dialog.reset();
  scheduler.runUntilIdle();
  ASSERT_TRUE(second.hasValue());
  EXPECT_EQ(second.value(), std::nullopt);
}

TEST(PageFileDialog, ThePortalChoosesFirstAndThePagesDialogWhereNoneAnswers) {
  async::VirtualScheduler scheduler;
  for (const bool portal : {true, false}) {
    SCOPED_TRACE(portal ? "a portal" : "no portal");
    views::FilePicker picker;
    // An absent portal is played by a failed future, and it is that failure which sends the
    // request on to the page's dialog.
    picker.save = [portal](const QString&, const QString& name) {
      return portal ? async::makeReadyFuture(Answer("/portal/" + name.toStdString()))
                    : async::makeFailedFuture<Answer>(std::runtime_error("no portal"));
    };
    views::PageFileDialog dialog;
    int requested = 0;
    QObject::connect(&dialog, &views::PageFileDialog::requested, [&] { ++requested; });
    auto answer = dialog.save(picker, "Backup", "b.zip");
    scheduler.runUntilIdle();
    EXPECT_EQ(requested, portal ? 0 : 1);
    // done() comes after the first drain, by which time the failure has led to requested and there
    // is an ask to answer.
    if (!portal) dialog.done(QUrl::fromLocalFile("/chosen/b.zip"));
    scheduler.runUntilIdle();
    ASSERT_TRUE(answer.hasValue());
    EXPECT_EQ(answer.value(), portal ? "/portal/b.zip" : "/chosen/b.zip");
  }
}

}  // namespace
}  // namespace tw
