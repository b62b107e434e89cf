/*
 * Answers display and cursor queries straight from Qt, so the returned futures are already
 * complete. Coordinates are Qt's device-independent pixels on the virtual desktop, widened to
 * double.
 */
#include "plugins/window/screen_geometry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

namespace tw::window {

namespace {

DisplayInfo displayOf(const QScreen& screen) {
  const QRect visible = screen.availableGeometry();
  const QRect full = screen.geometry();
  // The full geometry gives only the size; the position is that of the available area. A 1920x1080
  // screen at the origin with a 40 pixel top panel gives visible position (0, 40) and size
  // 1920x1040.
  return {{double(full.width()), double(full.height())},
          WindowPoint{double(visible.x()), double(visible.y())},
          WindowSize{double(visible.width()), double(visible.height())}};
}

}  // namespace

async::Future<DisplayInfo> QtScreenGeometry::primaryDisplay() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  // Qt returns null when no screen is connected, which fails here, whereas displays() answers with
  // an empty list.
  if (!primary) return async::makeFailedFuture<DisplayInfo>(std::runtime_error("no display"));
  return async::makeReadyFuture(displayOf(*primary));
}

async::Future<std::vector<DisplayInfo>> QtScreenGeometry::displays() {
  std::vector<DisplayInfo> out;
  for (const QScreen* screen : QGuiApplication::screens()) out.push_back(displayOf(*screen));
  return async::makeReadyFuture(std::move(out));
}

async::Future<WindowPoint> QtScreenGeometry::cursorPoint() {
  const QPoint p = QCursor::pos();
  return async::makeReadyFuture(WindowPoint{double(p.x()), double(p.y())});
}

}  // namespace tw::window
