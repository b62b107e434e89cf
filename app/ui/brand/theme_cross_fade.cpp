#include "ui/brand/theme_cross_fade.h"

#include <QGuiApplication>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGImageNode>
#include <chrono>
#include <limits>

#include "ui/button/timed_controller.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

// The old frame, drawn above every child of the cross-fade.
class ThemeCrossFadeFrame : public QQuickItem {
 public:
  explicit ThemeCrossFadeFrame(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setZ(std::numeric_limits<float>::max());
    setVisible(false);
  }
  void setImage(const QImage& image) {
    image_ = image;
    fresh_ = true;
    update();
  }

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
    auto* node = static_cast<QSGImageNode*>(old);
    if (image_.isNull() || width() <= 0 || height() <= 0) {
      delete node;
      return nullptr;
    }
    if (!node) {
      node = window()->createImageNode();
      node->setOwnsTexture(true);
      fresh_ = true;
    }
    if (fresh_) {
      node->setTexture(window()->createTextureFromImage(image_));
      node->setFiltering(QSGTexture::Linear);
      fresh_ = false;
    }
    node->setRect(QRectF(QPointF(0, 0), size()));
    return node;
  }

 private:
  QImage image_;
  bool fresh_ = false;
};

ThemeCrossFade::ThemeCrossFade(QQuickItem* parent)
    : QQuickItem(parent),
      controller_(std::make_unique<TimedController>(uiFrameClock(), 1.0,
                                                    std::chrono::milliseconds(durationMs_))),
      frame_(new ThemeCrossFadeFrame(this)) {
  controller_->addListener([this] {
    if (controller_->status() == TimedController::Status::completed) {
      drop();
      return;
    }
    sync();
  });
}

ThemeCrossFade::~ThemeCrossFade() = default;

void ThemeCrossFade::setDuration(int ms) {
  ms = std::max(ms, 0);
  if (ms == durationMs_) return;
  durationMs_ = ms;
  controller_->setDuration(std::chrono::milliseconds(ms));
  emit durationChanged();
}

void ThemeCrossFade::setDisableAnimations(bool disable) {
  if (disable == disableAnimations_) return;
  disableAnimations_ = disable;
  emit disableAnimationsChanged();
}

double ThemeCrossFade::oldFrameOpacity() const {
  return hasSnapshot_ ? 1 - controller_->value() : 0;
}

bool ThemeCrossFade::canFade() const {
  if (disableAnimations_ || durationMs_ == 0) return false;
  const QQuickWindow* w = window();
  if (!w || !w->isExposed() || w->visibility() == QWindow::Minimized ||
      w->visibility() == QWindow::Hidden) {
    return false;
  }
  const Qt::ApplicationState state = QGuiApplication::applicationState();
  return state != Qt::ApplicationHidden && state != Qt::ApplicationSuspended && width() > 0 &&
         height() > 0;
}

void ThemeCrossFade::crossFade(const QJSValue& commit) {
  pending_.push_back(commit);
  if (grab_) return;  // the image under way serves this change too
  if (!canFade()) {
    commitAll();
    return;
  }
  // The image holds the frame now shown, the old frame mid-fade included.
  grab_ = grabToImage(QSize(qRound(width() * window()->effectiveDevicePixelRatio()),
                            qRound(height() * window()->effectiveDevicePixelRatio())));
  if (!grab_) {
    commitAll();
    return;
  }
  const QSizeF size = this->size();
  connect(grab_.data(), &QQuickItemGrabResult::ready, this, [this, size] {
    const QImage image = grab_ ? grab_->image() : QImage();
    grab_.reset();
    if (image.isNull() || size != this->size() || !canFade()) {
      commitAll();
      return;
    }
    snapshotSize_ = size;
    commitAll();
    start(image);
  });
}

void ThemeCrossFade::commitAll() {
  std::vector<QJSValue> commits;
  commits.swap(pending_);
  for (QJSValue& commit : commits) {
    if (commit.isCallable()) commit.call();
  }
}

void ThemeCrossFade::start(const QImage& image) {
  frame_->setImage(image);
  hasSnapshot_ = true;
  ++snapshots_;
  controller_->setValue(0);
  controller_->forward();
  sync();
}

void ThemeCrossFade::drop() {
  const bool had = hasSnapshot_;
  hasSnapshot_ = false;
  frame_->setImage(QImage());
  frame_->setVisible(false);
  if (had) emit fadeChanged();
}

void ThemeCrossFade::sync() {
  if (!hasSnapshot_) return;
  const double a = oldFrameOpacity();
  if (a <= 0) {
    drop();
    return;
  }
  frame_->setOpacity(a);
  frame_->setVisible(true);
  emit fadeChanged();
}

void ThemeCrossFade::geometryChange(const QRectF& now, const QRectF& before) {
  QQuickItem::geometryChange(now, before);
  frame_->setSize(now.size());
  // The old frame no longer fits: the new content shows at once.
  if (hasSnapshot_ && now.size() != snapshotSize_) drop();
}

}  // namespace tw::ui

#include "moc_theme_cross_fade.cpp"
