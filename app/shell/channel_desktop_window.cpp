#include "shell/channel_desktop_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

#include "desktop/window/desktop_window_client.h"

namespace tw {
namespace {

DisplayInfo displayOf(const QScreen& screen) {
  const QRect visible = screen.availableGeometry();
  const QRect full = screen.geometry();
  return {{double(full.width()), double(full.height())},
          WindowPoint{double(visible.x()), double(visible.y())},
          WindowSize{double(visible.width()), double(visible.height())}};
}

// Qt's screens and cursor. Fails with std::runtime_error when there is no screen.
class QtScreenGeometry final : public window_channel::ScreenGeometry {
 public:
  async::Future<DisplayInfo> primaryDisplay() override {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return async::makeFailedFuture<DisplayInfo>(std::runtime_error("no display"));
    return async::makeReadyFuture(displayOf(*primary));
  }

  async::Future<std::vector<DisplayInfo>> displays() override {
    std::vector<DisplayInfo> out;
    for (const QScreen* screen : QGuiApplication::screens()) out.push_back(displayOf(*screen));
    return async::makeReadyFuture(std::move(out));
  }

  async::Future<WindowPoint> cursorPoint() override {
    const QPoint p = QCursor::pos();
    return async::makeReadyFuture(WindowPoint{double(p.x()), double(p.y())});
  }
};

}  // namespace

std::unique_ptr<DesktopWindow> channelDesktopWindow(channels::Messenger& messenger) {
  return std::make_unique<window_channel::DesktopWindowClient>(
      messenger, std::make_shared<QtScreenGeometry>());
}

}  // namespace tw
