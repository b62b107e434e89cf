#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <optional>
#include <string>
#include <vector>

#include "platform/async/promise.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "providers/gateway/gateway_session.h"
#include "shell/usable_screen.h"

namespace tw {
namespace {

using std::chrono::milliseconds;

// The core's roots as the run reads them: once the wait for the usable screen ends, and a
// download that waits on them goes on after that.
struct RootsRun {
  async::VirtualScheduler scheduler;
  async::Promise<void> firstFrame, usable;
  std::vector<std::string> happened;
  async::Future<void> trusted;
  async::Future<void> download;

  RootsRun() {
    trusted = usableOrLate(firstFrame.future(), usable.future(), milliseconds(3000)).then([this] {
      happened.push_back("roots read");
    });
    download = trusted.then([this] { happened.push_back("download"); });
  }
};

TEST(UsableOrLate, TheRootsAreReadOnlyOnceTheUsableScreenIsShown) {
  RootsRun run;
  run.firstFrame.setValue();
  run.scheduler.advance(milliseconds(2999));
  EXPECT_TRUE(run.happened.empty()) << "read at the first frame";
  run.usable.setValue();
  run.scheduler.runUntilIdle();
  EXPECT_EQ(run.happened, (std::vector<std::string>{"roots read", "download"}));
  // The late wait was given up: nothing reads twice.
  run.scheduler.advance(milliseconds(10000));
  EXPECT_EQ(run.happened.size(), 2u);
  EXPECT_EQ(run.scheduler.pendingTimers(), 0u);
}

// An error screen or a window never shown has no usable screen: the download still goes on, a
// bounded while after the first frame (whose own wait is bounded too).
TEST(UsableOrLate, ADownloadWaitingOnTheRootsGoesOnWhenNoUsableScreenComes) {
  RootsRun run;
  run.scheduler.advance(milliseconds(60000));
  EXPECT_TRUE(run.happened.empty()) << "the wait starts at the first frame";
  run.firstFrame.setValue();
  run.scheduler.advance(milliseconds(2999));
  EXPECT_TRUE(run.happened.empty());
  run.scheduler.advance(milliseconds(1));
  EXPECT_EQ(run.happened, (std::vector<std::string>{"roots read", "download"}));
  // A usable screen that comes later changes nothing.
  run.usable.setValue();
  run.scheduler.runUntilIdle();
  EXPECT_EQ(run.happened.size(), 2u);
}

TEST(UsableOrLate, AUsableScreenBeforeTheFirstFrameCountsAtOnce) {
  RootsRun run;
  run.usable.setValue();
  run.scheduler.runUntilIdle();
  EXPECT_EQ(run.happened, (std::vector<std::string>{"roots read", "download"}));
  run.firstFrame.setValue();
  run.scheduler.runUntilIdle();
  EXPECT_EQ(run.scheduler.pendingTimers(), 0u);
}

// The watch goes with the root (the run ends, or a late failure shows the error screen): the
// roots are not read for a run that has gone, not even by the late wait.
TEST(UsableOrLate, AWatchGoneWithTheRootEndsTheWaitWithoutReading) {
  async::VirtualScheduler scheduler;
  async::Promise<void> firstFrame;
  std::optional<async::Promise<void>> usable(std::in_place);
  bool read = false;
  auto waited = usableOrLate(firstFrame.future(), usable->future(), milliseconds(3000));
  waited.onDone([&read](const async::Future<void>& done) { read = done.hasValue(); });
  firstFrame.setValue();
  scheduler.advance(milliseconds(100));
  usable.reset();
  scheduler.advance(milliseconds(10000));
  EXPECT_TRUE(waited.hasError());
  EXPECT_FALSE(read);
}

GatewaySessionState sessionOf(bool ready, bool signedIn) {
  GatewaySessionState s;
  s.ready = ready;
  s.signedIn = signedIn;
  return s;
}

// A window whose page is the gate's: loading until the stored session has been read. Records,
// per swap, the page its frame was synchronised with.
class ShownWindow : public ::testing::Test {
 protected:
  explicit ShownWindow(GatewaySessionState first = sessionOf(false, false))
      : container({gatewaySessionProvider.overrideWithValue(first)}, scheduler) {
    window.resize(120, 80);
    page = new QQuickItem(window.contentItem());
    page->setObjectName(QStringLiteral("loading"));
    QObject::connect(
        &window, &QQuickWindow::afterSynchronizing, &window,
        [this] { lastSynced = page->objectName().toStdString(); }, Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [this] { swapped.push_back(lastSynced); },
        Qt::DirectConnection);
  }

  // The gate's page follows the session in the same turn, as its loader does.
  void publish(const GatewaySessionState& next) {
    if (next.ready) page->setObjectName(next.signedIn ? "home" : "sign-in");
    container.notifier(gatewaySessionProvider).setValue(next);
  }
  // Runs the event loop until `done` or a generous bound (never a measured time).
  template <class F>
  void spinUntil(F done) {
    QElapsedTimer bound;
    bound.start();
    while (!done() && bound.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  // `n` more frames, each asked for and swapped.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const std::size_t before = swapped.size();
      window.update();
      spinUntil([&] { return swapped.size() > before; });
    }
  }

  async::QtScheduler scheduler;
  state::Container container;
  QQuickWindow window;
  QQuickItem* page = nullptr;
  std::string lastSynced;
  std::vector<std::string> swapped;
};

// The gate leaves its loading page once the stored session has been read, signed in or not; a
// change before that (a link's code waiting for the sign-in view) does not count, and the frame
// reported is one that shows the new page.
TEST_F(ShownWindow, TheUsableScreenIsTheFirstFrameMadeAfterTheSessionWasRead) {
  struct Case {
    const char* name;
    std::vector<GatewaySessionState> then;
    const char* shows;  // null: no usable screen yet
  };
  GatewaySessionState pendingCode = sessionOf(false, false);
  pendingCode.pendingActivationCode = "ABCD2345";
  const std::vector<Case> cases{
      {"still loading", {}, nullptr},
      {"a change while loading", {pendingCode}, nullptr},
      {"read signed out", {sessionOf(true, false)}, "sign-in"},
      {"read signed in", {pendingCode, sessionOf(true, true)}, "home"},
  };
  window.show();
  frames(2);
  for (const Case& c : cases) {
    publish(sessionOf(false, false));
    page->setObjectName(QStringLiteral("loading"));
    UsableScreenWatch watch(window, container);
    frames(2);
    for (const GatewaySessionState& next : c.then) publish(next);
    if (!c.shows) {
      frames(3);
      EXPECT_FALSE(watch.shown().isReady()) << c.name;
      watch.shown().ignore();  // broken as the watch goes
      continue;
    }
    // Nothing else asks for a frame: the watch does.
    spinUntil([&] { return watch.shown().isReady(); });
    EXPECT_TRUE(watch.shown().hasValue()) << c.name;
    EXPECT_EQ(swapped.back(), c.shows) << c.name;
    // A sign-out later neither fails nor repeats it.
    publish(sessionOf(true, false));
    frames(1);
    EXPECT_TRUE(watch.shown().hasValue()) << c.name;
  }
}

class ReadSessionWindow : public ShownWindow {
 protected:
  ReadSessionWindow() : ShownWindow(sessionOf(true, false)) {}
};

// A hidden window (a silent start) draws nothing: the watch never reports a screen it did not
// show, and the late wait above takes over. Shown later, its first frame counts.
TEST_F(ReadSessionWindow, AHiddenWindowShowsItsUsableScreenOnlyOnceShown) {
  page->setObjectName(QStringLiteral("sign-in"));
  UsableScreenWatch watch(window, container);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(swapped.empty());
  EXPECT_FALSE(watch.shown().isReady());
  window.show();
  spinUntil([&] { return watch.shown().isReady(); });
  EXPECT_TRUE(watch.shown().hasValue());
  EXPECT_EQ(swapped.back(), "sign-in");
}

}  // namespace
}  // namespace tw
