/*
 * Drives QtDesktopWindow over a real QWindow and checks both directions: calls must change the
 * window, and changes of the window must come back as listener events. now() handles the pending
 * Qt events and expects the result to be there, while spin() lets real time pass for reports that
 * wait on a timer. All tests share the one application made by app().
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/qt_desktop_window.h"
#include "platform/async/qt_scheduler.h"

namespace tw {
namespace {

// Qt allows one application object per process, so it is made on first use and never deleted. The
// platform must be set before the constructor, which picks the plugin from it; a value already in
// the environment wins. argc and argv are static because Qt keeps referring to them.
QGuiApplication& app() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_window";
  static char* argv[] = {name, nullptr};
  static auto* instance = [] {
    auto* a = new QGuiApplication(argc, argv);
    // Otherwise closing a test's last window would ask the application to quit.
    a->setQuitOnLastWindowClosed(false);
    return a;
  }();
  return *instance;
}

void spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Fits only operations that finish within one round of event handling.
template <class T>
T now(const async::Future<T>& f) {
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.isReady());
  return f.value();
}

// For a void operation: true once it succeeded.
bool now(const async::Future<void>& f, bool) {
  QCoreApplication::processEvents();
  return f.hasValue();
}

struct Events final : WindowListener {
  std::vector<std::string> seen;
  void onWindowClose() override { seen.push_back("close"); }
  void onWindowShow() override { seen.push_back("show"); }
  void onWindowHide() override { seen.push_back("hide"); }
  void onWindowMaximize() override { seen.push_back("maximize"); }
  void onWindowUnmaximize() override { seen.push_back("unmaximize"); }
  void onWindowEnterFullScreen() override { seen.push_back("enter-full-screen"); }
  void onWindowLeaveFullScreen() override { seen.push_back("leave-full-screen"); }
  void onWindowGeometryChanged() override { seen.push_back("geometry-changed"); }
  void take(std::vector<std::string>& into) { into = std::exchange(seen, {}); }
};

struct QtFixture {
  QGuiApplication& application = app();  // first: everything below needs it
  async::QtScheduler scheduler;
  QWindow window;
  QtDesktopWindow desktop{&window};
  // Destroyed before desktop, being declared last, so a test that adds it as a listener removes it
  // before the fixture ends.
  Events events;
};

TEST(QtDesktopWindow, ACloseRequestWhileCloseIsPreventedIsReportedAndIgnored) {
  QtFixture f;
  f.desktop.addListener(&f.events);
  now(f.desktop.setPreventClose(true));
  now(f.desktop.show());
  ASSERT_TRUE(f.window.isVisible());
  f.events.seen.clear();

  // QWindow::close() returns false when the close event was not accepted.
  EXPECT_FALSE(f.window.close());
  EXPECT_EQ(f.events.seen, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(now(f.desktop.isVisible())) << "the application decides what a close does";

  f.events.seen.clear();
  now(f.desktop.setPreventClose(false));
  f.window.close();
  EXPECT_FALSE(f.window.isVisible());
  EXPECT_TRUE(std::find(f.events.seen.begin(), f.events.seen.end(), "close") ==
              f.events.seen.end());
  f.desktop.removeListener(&f.events);
}

TEST(QtDesktopWindow, ShowHideAndStatesBecomeEvents) {
  QtFixture f;
  f.desktop.addListener(&f.events);
  std::vector<std::string> seen;

  now(f.desktop.show());
  EXPECT_TRUE(now(f.desktop.isVisible()));
  now(f.desktop.maximize());
  EXPECT_TRUE(now(f.desktop.isMaximized()));
  now(f.desktop.unmaximize());
  now(f.desktop.setFullScreen(true));
  EXPECT_TRUE(now(f.desktop.isFullScreen()));
  now(f.desktop.setFullScreen(false));
  now(f.desktop.hide());
  EXPECT_FALSE(now(f.desktop.isVisible()));
  f.events.take(seen);
  // Geometry reports come after a settling delay and may fall anywhere in between, so they are
  // dropped; the order of the rest is kept.
  seen.erase(std::remove(seen.begin(), seen.end(), "geometry-changed"), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "maximize", "unmaximize", "enter-full-screen",
                                            "leave-full-screen", "hide"}));
  f.desktop.removeListener(&f.events);
}

TEST(QtDesktopWindow, AResizeBurstIsReportedOnceAfterItSettles) {
  QtFixture f;
  now(f.desktop.show());
  spin(250);  // the geometry of the first show settles first
  f.desktop.addListener(&f.events);
  // The widths run 400, 410, 420, 430, 440; getBounds must give the last one.
  for (int step = 0; step < 5; ++step)
    now(f.desktop.setBounds(std::nullopt, WindowSize{400.0 + step * 10, 300}));
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.events.seen.empty()) << "not one report per step";
  spin(400);
  EXPECT_EQ(f.events.seen, (std::vector<std::string>{"geometry-changed"}));
  const WindowRect bounds = now(f.desktop.getBounds());
  EXPECT_EQ(bounds.width(), 440);
  EXPECT_EQ(bounds.height(), 300);
  f.desktop.removeListener(&f.events);
}

TEST(QtDesktopWindow, OnlyTheEmptyEffectIsSupportedAndAGoneWindowFailsCalls) {
  QtFixture f;
  EXPECT_TRUE(now(f.desktop.isEffectSupported(WindowEffect::none)));
  EXPECT_FALSE(now(f.desktop.isEffectSupported(WindowEffect::glass)));
  EXPECT_FALSE(now(f.desktop.isEffectSupported(WindowEffect::blur)));
  auto refused = f.desktop.setEffect(WindowEffect::glass, Brightness::dark);
  EXPECT_TRUE(refused.hasError());
  refused.ignore();
  // The extra true picks the overload that returns success as a bool.
  EXPECT_TRUE(now(f.desktop.setEffect(WindowEffect::none, Brightness::dark), true));

  // Owned separately so that the QWindow can go while the QtDesktopWindow on it lives on; each
  // call must then fail instead of reaching the dead window.
  auto window = std::make_unique<QWindow>();
  QtDesktopWindow orphan(window.get());
  window.reset();
  for (auto failed : {orphan.show(), orphan.hide(), orphan.setPreventClose(true)}) {
    EXPECT_TRUE(failed.hasError());
    failed.ignore();
  }
}

}  // namespace
}  // namespace tw
