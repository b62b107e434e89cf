// The view-model kit: holders into typed properties that notify only on change, operations run
// through safeRun with their running and error state, async values for QML, and a sheet's child
// container.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/app/runtime_providers.h"
#include "providers/global_state.h"
#include "viewkit/async_state.h"
#include "viewkit/child_container.h"
#include "viewkit/view_model.h"

namespace tw::ui {
namespace {

// Follows one provider in two ways. The watch receives the whole size at each change, while the
// select reduces it to a bool and calls back only when that bool changes. Both deliver the current
// value during construction, so a new model is filled without the scheduler running.
class SizeModel : public ViewModel {
  Q_OBJECT
  Q_PROPERTY(double width READ width NOTIFY widthChanged)
  Q_PROPERTY(bool wide READ wide NOTIFY wideChanged)

 public:
  explicit SizeModel(state::Container& c) : ViewModel(&c) {
    watch(viewSizeProvider,
          [this](const ViewSize& s) { assign(width_, s.width, &SizeModel::widthChanged); });
    select(
        viewSizeProvider, [](const ViewSize& s) { return s.width > 600; },
        [this](bool wide) {
          ++selected;
          assign(wide_, wide, &SizeModel::wideChanged);
        });
  }
  double width() const { return width_; }
  bool wide() const { return wide_; }
  using ViewModel::run;
  // Counts the calls of the select callback, including the one made during construction, so it
  // starts at 1 and not at 0.
  int selected = 0;

 signals:
  void widthChanged();
  void wideChanged();

 private:
  double width_ = 0;
  bool wide_ = false;
};

// Keeps the text of each notice in order so a test can compare what the user would see. An alert's
// title and the failure lists are dropped.
struct Messages : UserMessenger {
  std::vector<std::string> notices;
  void showErrorNotifier(const std::string& text) override { notices.push_back(text); }
  void showNotifier(const std::string& text) override { notices.push_back(text); }
  void showAlert(const std::string&, const std::string& text) override { notices.push_back(text); }
  void showFailures(const std::vector<UpdatingMessage>&) override {}
};

struct Kit : ::testing::Test {
  async::VirtualScheduler scheduler;
  state::Container container;
  Messages messages;
  // The messenger is global and points into this fixture, so the earlier one is kept and put back
  // in the destructor. Otherwise the global would point at a destroyed object after the test.
  UserMessenger* previous = nullptr;
  Kit() {
    previous = globalState().messenger;
    globalState().messenger = &messages;
  }
  ~Kit() override { globalState().messenger = previous; }
  // Drains the scheduler before returning, so the watchers have run by the time a test reads its
  // model.
  void setSize(double w, double h) {
    container.notifier(viewSizeProvider).setValue(ViewSize{w, h});
    scheduler.runUntilIdle();
  }
};

TEST_F(Kit, PropertiesFollowTheirHoldersAndNotifyOnlyOnChange) {
  setSize(500, 400);
  SizeModel model(container);
  EXPECT_EQ(model.width(), 500);
  // The spies are made after the model, so the signals of its first fill are not counted.
  QSignalSpy width(&model, &SizeModel::widthChanged);
  QSignalSpy wide(&model, &SizeModel::wideChanged);
  setSize(500, 300);  // height only: width unchanged, the selection not even recomputed to a call
  EXPECT_EQ(width.count(), 0);
  EXPECT_EQ(model.selected, 1);
  // 700 crosses the limit of 600, so both properties notify. The 800 that follows changes the
  // width alone, which leaves the select callback at two calls.
  setSize(700, 300);
  EXPECT_EQ(width.count(), 1);
  EXPECT_EQ(wide.count(), 1);
  setSize(800, 300);  // still wide
  EXPECT_EQ(width.count(), 2);
  EXPECT_EQ(wide.count(), 1);
  EXPECT_EQ(model.selected, 2);
}

TEST_F(Kit, OperationsShowRunningAndTheUserFacingError) {
  SizeModel model(container);
  QSignalSpy running(&model, &ViewModel::runningChanged);
  // Holds the operation open until the test fulfils it, which makes the running state visible in
  // between.
  async::Promise<void> gate;
  auto done = model.run([&] { return gate.future(); }, "Save");
  scheduler.runUntilIdle();
  EXPECT_TRUE(model.running());
  gate.setValue();
  scheduler.runUntilIdle();
  EXPECT_FALSE(model.running());
  EXPECT_TRUE(done.isReady() && done.value());
  // One signal for the start and one for the end.
  EXPECT_EQ(running.count(), 2);

  auto failed = model.run([]() -> async::Future<void> {
    return async::makeFailedFuture<void>(std::runtime_error("disk full"));
  });
  scheduler.runUntilIdle();
  EXPECT_FALSE(model.running());
  // A failed operation still completes its future, with false as the value, so a caller tests the
  // result and need not catch. The exception's text goes to error() and to the messenger.
  EXPECT_FALSE(failed.value());
  EXPECT_EQ(model.error(), "disk full");
  EXPECT_EQ(messages.notices, (std::vector<std::string>{"disk full"})) << "safeRun showed it";

  // The next run clears the error; a view model gone before its task ends is left alone.
  auto* gone = new SizeModel(container);
  async::Promise<void> late;
  auto pending = gone->run([&] { return late.future(); });
  // The model goes while its task is pending. The future must still complete with true, and the
  // late completion must not touch the deleted object.
  delete gone;
  late.setValue();
  scheduler.runUntilIdle();
  EXPECT_TRUE(pending.value());
  (void)model.run([] { return async::makeReadyFuture(); });
  scheduler.runUntilIdle();
  EXPECT_TRUE(model.error().isEmpty());
}

TEST_F(Kit, AsyncStateKeepsThePreviousValueWhileLoadingAndAfterAFailure) {
  auto toVariant = [](const int& v) { return QVariant(v); };
  const auto loading = AsyncState::from(state::AsyncValue<int>::loading(), toVariant);
  EXPECT_TRUE(loading.loading);
  EXPECT_FALSE(loading.hasValue());
  const auto data = state::AsyncValue<int>::data(7);
  EXPECT_EQ(AsyncState::from(data, toVariant).value, 7);
  // An error that carries the earlier 7 along, as a failed refresh does. The state then shows the
  // error text and the value together, and asLoading() turns the loading flag on again.
  const auto failed =
      state::AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("offline")))
          .withPrevious(data);
  const auto s = AsyncState::from(failed, toVariant);
  EXPECT_FALSE(s.loading);
  EXPECT_EQ(s.error, "offline");
  EXPECT_EQ(s.value, 7);
  EXPECT_TRUE(AsyncState::from(failed.asLoading(), toVariant).loading);
}

TEST_F(Kit, ASheetsChildContainerOverridesWithoutTouchingTheParent) {
  setSize(1000, 700);
  ChildContainer sheet(container, {viewSizeProvider.overrideWithValue(ViewSize{320, 480})});
  SizeModel inSheet(sheet.container());
  SizeModel inPage(container);
  EXPECT_EQ(inSheet.width(), 320);
  EXPECT_EQ(inPage.width(), 1000);
  // This writes the child's own overridden holder, so the sheet's model moves to 360 while the
  // page's container still reads 1000.
  sheet.container().notifier(viewSizeProvider).setValue(ViewSize{360, 480});
  scheduler.runUntilIdle();
  EXPECT_EQ(inSheet.width(), 360);
  EXPECT_EQ(container.read(viewSizeProvider).width, 1000);
  // Releasing the child comes before its model is destroyed. The model has to survive that and
  // stay at 360 when the parent changes to 900.
  sheet.release();
  EXPECT_TRUE(sheet.released());
  setSize(900, 700);
  EXPECT_EQ(inSheet.width(), 360) << "a closed sheet's model keeps its last value";
}

}  // namespace
}  // namespace tw::ui

#include "view_model_test.moc"
