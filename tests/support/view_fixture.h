// ViewFixture: one QML view under test, offscreen on the software renderer, on virtual time (the
// scheduler's timers and the QML animations), over a state container with overrides.
#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/virtual_scheduler.h"
#include "platform/state/container.h"
#include "support/qml_warning_guard.h"
#include "support/stepped_animation_driver.h"
#include "viewkit/container_scope.h"

namespace tw::test {

// The test process's application: offscreen platform, software renderer, basic render loop.
// Made on first use, before any window.
QGuiApplication& viewTestApp();

// Nothing waits on the wall clock: advance() moves the scheduler and the animation clock together
// frame by frame, delivering Qt's queued events and drawing a frame after each step. Any Qt or QML
// warning while the fixture lives fails the test. The container is installed as the application's
// (globalState().container) for the fixture's life.
class ViewFixture {
 public:
  static constexpr std::chrono::milliseconds kFrame{16};

  explicit ViewFixture(std::vector<state::Override> overrides = {}, QSize size = {900, 600});
  // Builds the overrides once the fixture's scheduler is the thread's, for objects (a real core)
  // that take the current scheduler when they are made.
  using OverrideMaker = std::function<std::vector<state::Override>()>;
  ViewFixture(QSize size, const OverrideMaker& makeOverrides);
  ~ViewFixture();
  ViewFixture(const ViewFixture&) = delete;
  ViewFixture& operator=(const ViewFixture&) = delete;

  async::VirtualScheduler& scheduler() { return scheduler_; }
  state::Container& container() { return *container_; }
  QQmlEngine& engine() { return *engine_; }
  QQuickWindow& window() { return *window_; }
  QmlWarningGuard& warnings() { return guard_; }

  // Creates a QML document as the view under test, filling the window; null (and a failure)
  // when it does not load. A second load replaces the first view.
  QQuickItem* load(const QByteArray& qml, const QVariantMap& initialProperties = {});
  QQuickItem* view() const;
  // Destroys the view now (before objects it binds to go).
  void unload();
  // The item with that objectName in the view's item tree (delegates included), or null.
  QQuickItem* find(const QString& objectName) const;

  // The first item of the view for which `match` is true, depth first.
  QQuickItem* findWhere(const std::function<bool(QQuickItem*)>& match) const;
  // A visible button (an item with a clicked signal) showing `text`.
  QQuickItem* button(const QString& text) const;
  // A shown row of an open popup menu (any level) with that label, or null.
  QQuickItem* menuRow(const QString& label) const;

  // Synthetic pointer input at scene positions; each event is followed by settle().
  void click(QQuickItem* item);
  void press(QPointF scene);
  void move(QPointF scene);
  void release(QPointF scene);

  // Delivers pending Qt events and draws one frame, without moving time.
  void settle();
  // Moves virtual time forward, one frame at a time.
  void advance(std::chrono::milliseconds duration);
  // For a real process on the other side: runs frames until `done` holds, virtual time never
  // ahead of the wall clock, so a peer's time-outs cannot pass before it could answer. False when
  // `cap` of wall time passed first.
  bool runAtWallPace(const std::function<bool()>& done, std::chrono::milliseconds cap);
  // For answers from real processes on the event loop: moves virtual time `step` at a time,
  // `pause` of wall time apart, until `done` holds or `limit` of wall time has passed.
  bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                 std::chrono::milliseconds step = kFrame,
                 std::chrono::milliseconds pause = std::chrono::milliseconds(3));

  void resize(QSize size);
  // LayoutMirroring on the root, inherited by every item below it.
  void setRightToLeft(bool rtl);
  // The platform's brightness in the container and the application palette.
  void setDark(bool dark);
  // Saves the window as <build>/screenshots/<test suite>/<name>-<ltr|rtl>-<light|dark>.png and
  // returns the path (empty, with a failure, when it cannot be written).
  QString screenshot(const QString& name);

 private:
  bool appReady_;
  QmlWarningGuard guard_;
  async::VirtualScheduler scheduler_;
  SteppedAnimationDriver driver_;
  std::unique_ptr<state::Container> container_;
  std::unique_ptr<ui::ScopedContainer> scope_;
  state::Container* previousContainer_ = nullptr;
  std::unique_ptr<QQmlEngine> engine_;
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQuickItem> host_;
  std::unique_ptr<QObject> view_;
  bool rtl_ = false;
  bool dark_ = false;
  // Sets the host's theme for the dark switch (dark, or the default light one).
  void applyTheme();
  void init(std::vector<state::Override> overrides, QSize size);
};

}  // namespace tw::test
