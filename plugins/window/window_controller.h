// WindowController: the window plug-in's grip on the main window: binding, visibility, bounds,
// style and the window's events as channel event names.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <optional>
#include <string>

#include "platform/async/scheduler.h"
#include "platform/async/timer.h"
#include "platform/channels/value.h"
#include "plugins/window/window_style.h"

namespace tw::window {

// Positions are in logical points with a top-left origin, as Qt gives them. Every window
// operation fails with MethodError "not_initialized" until a window is bound, and then changes
// nothing. Main thread only, on the scheduler given at creation.
class WindowController final : public QObject {
 public:
  static constexpr async::Duration kGeometrySettle{150};

  explicit WindowController(EffectBackend& effects,
                            async::Scheduler& scheduler = async::Scheduler::require());
  ~WindowController() override;

  std::function<void(const std::string& event)> onEvent;
  std::function<void()> onBecameVisible;
  bool preventClose = false;

  // Binding the bound window again does nothing; another window is taken over.
  void ensureInitialized(QWindow* window);
  QWindow* window() const { return window_; }
  // The bound window, else MethodError "not_initialized".
  QWindow& requireWindow() const;

  void show(bool inactive);
  void hide();
  channels::Value getBounds() const;
  // Only a complete size or a complete position changes; the top edge stays when only the
  // size is given.
  void setBounds(std::optional<double> x, std::optional<double> y, std::optional<double> width,
                 std::optional<double> height);
  void setTitleBarStyle(const std::string& style, bool windowButtonVisibility);
  void setEffect(WindowEffectKind effect, std::optional<std::uint32_t> tint,
                 std::optional<EffectBrightness> brightness);
  void startDragging();
  const WindowStyle& style() const { return style_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void emitEvent(const char* name);
  void onStatesChanged(Qt::WindowStates states);
  void scheduleGeometryChanged();

  EffectBackend& effects_;
  async::Scheduler& scheduler_;
  QPointer<QWindow> window_;
  QMetaObject::Connection connections_[7];
  Qt::WindowStates lastStates_;
  WindowStyle style_;
  async::Timer geometrySettle_;
};

}  // namespace tw::window
