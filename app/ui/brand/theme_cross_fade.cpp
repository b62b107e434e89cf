#include "ui/brand/theme_cross_fade.h"

#include <QGuiApplication>
#include <QMutex>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QRunnable>
#include <QSGImageNode>
#include <QSGSimpleTextureNode>
#include <QTimer>
#include <QtQuick/qsgtexture_platform.h>
#include <atomic>
#include <chrono>
#include <limits>
#include <vector>

#include "ui/button/timed_controller.h"
#include "ui/motion/ui_frame_clock.h"

namespace tw::ui {

namespace {
// Long enough for a frame on a busy machine; the theme's own fallback commits at 500 ms.
constexpr std::chrono::milliseconds kCopyPatience{400};
// No frame for this long: the window rests.
constexpr std::chrono::milliseconds kRestBeforeWarming{500};
}  // namespace

// A frame copied into a texture of the window's OpenGL context, deleted in that context.
struct GpuFrameCopy {
  GpuFrameCopy() = default;
  GpuFrameCopy(const GpuFrameCopy&) = delete;
  GpuFrameCopy& operator=(const GpuFrameCopy&) = delete;
  ~GpuFrameCopy() {
    if (!texture || !context) return;
    if (QOpenGLContext::currentContext() == context) {
      context->functions()->glDeleteTextures(1, &texture);
      return;
    }
    // Let go of on the UI thread: the render thread deletes it. A window already gone took
    // its context, and the texture, with it.
    if (!window) return;
    const GLuint id = texture;
    QOpenGLContext* const owner = context;
    window->scheduleRenderJob(QRunnable::create([id, owner] {
                                if (QOpenGLContext::currentContext() == owner)
                                  owner->functions()->glDeleteTextures(1, &id);
                              }),
                              QQuickWindow::NoStage);
  }

  QPointer<QQuickWindow> window;
  // Set on the render thread before the copy is handed back.
  QOpenGLContext* context = nullptr;
  GLuint texture = 0;
  QSize pixels;
};

namespace {

// The context whose copy program is built: Mesa's software rasterizer builds it the first time
// a frame is copied, for longer than several frames, so it is built while the window rests and
// a copy until then reads the frame back and uploads it.
std::atomic<QOpenGLContext*> warmContext{nullptr};

GLuint newTexture(QOpenGLFunctions* gl) {
  GLuint id = 0;
  gl->glGenTextures(1, &id);
  gl->glBindTexture(GL_TEXTURE_2D, id);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

GLenum copyFormat(QOpenGLContext* context) {
  return context->format().alphaBufferSize() > 0 ? GL_RGBA : GL_RGB;
}

// Copies one pixel of the window's framebuffer, which builds the copy program. On the render
// thread, between frames.
void warmCopy(QQuickWindow* window) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context || warmContext.load() == context) return;
  window->beginExternalCommands();
  QOpenGLFunctions* gl = context->functions();
  while (gl->glGetError() != GL_NO_ERROR) {
  }
  gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
  GLuint id = newTexture(gl);
  gl->glCopyTexImage2D(GL_TEXTURE_2D, 0, copyFormat(context), 0, 0, 1, 1, 0);
  gl->glBindTexture(GL_TEXTURE_2D, 0);
  gl->glDeleteTextures(1, &id);
  gl->glFinish();
  // A context that cannot copy keeps reading frames back.
  if (gl->glGetError() == GL_NO_ERROR) warmContext = context;
  window->endExternalCommands();
}

// Copies `rect` (device pixels, from the framebuffer's bottom left) of the frame the window has
// just drawn. Runs on the render thread between drawing and presenting.
void copyFrame(QQuickWindow* window, GpuFrameCopy& copy, QRect rect) {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context) return;
  window->beginExternalCommands();
  QOpenGLFunctions* gl = context->functions();
  while (gl->glGetError() != GL_NO_ERROR) {
  }
  gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
  GLuint id = 0;
  if (warmContext.load() == context) {
    id = newTexture(gl);
    gl->glCopyTexImage2D(GL_TEXTURE_2D, 0, copyFormat(context), rect.x(), rect.y(), rect.width(),
                         rect.height(), 0);
  } else {
    std::vector<uchar> pixels(static_cast<size_t>(rect.width()) * rect.height() * 4);
    gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
    gl->glReadPixels(rect.x(), rect.y(), rect.width(), rect.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    id = newTexture(gl);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rect.width(), rect.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
  }
  gl->glBindTexture(GL_TEXTURE_2D, 0);
  if (gl->glGetError() == GL_NO_ERROR) {
    copy.context = context;
    copy.texture = id;
    copy.pixels = rect.size();
  } else {
    gl->glDeleteTextures(1, &id);
  }
  window->endExternalCommands();
}

// Draws a copied frame, which lies bottom row first, and keeps it while it does.
struct CopyNode : QSGSimpleTextureNode {
  CopyNode() {
    setOwnsTexture(true);
    setFiltering(QSGTexture::Linear);
    setTextureCoordinatesTransform(MirrorVertically);
  }
  std::shared_ptr<GpuFrameCopy> keep;
};

}  // namespace

// The old frame, drawn above every child of the cross-fade: an image, or a frame copied on the
// GPU.
class ThemeCrossFadeFrame : public QQuickItem {
 public:
  explicit ThemeCrossFadeFrame(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    setZ(std::numeric_limits<float>::max());
    setVisible(false);
  }
  void setImage(const QImage& image, std::shared_ptr<GpuFrameCopy> copy = nullptr) {
    image_ = image;
    copy_ = std::move(copy);
    fresh_ = true;
    update();
  }

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override {
    const bool wantCopy = copy_ != nullptr;
    if (old && wantCopy != oldIsCopy_) {
      delete old;
      old = nullptr;
    }
    if ((image_.isNull() && !wantCopy) || width() <= 0 || height() <= 0) {
      delete old;
      return nullptr;
    }
    const QRectF rect(QPointF(0, 0), size());
    oldIsCopy_ = wantCopy;
    if (copy_) {
      auto* node = static_cast<CopyNode*>(old);
      if (!node) {
        node = new CopyNode;
        fresh_ = true;
      }
      if (fresh_) {
        node->setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(copy_->texture, window(),
                                                                        copy_->pixels));
        node->keep = copy_;
        fresh_ = false;
      }
      node->setRect(rect);
      return node;
    }
    auto* node = static_cast<QSGImageNode*>(old);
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
    node->setRect(rect);
    return node;
  }

 private:
  QImage image_;
  std::shared_ptr<GpuFrameCopy> copy_;
  bool fresh_ = false;
  bool oldIsCopy_ = false;
};

// Where the render thread hands a copy back; cleared as the fade goes, under the lock, so a
// copy finished after that posts nothing.
struct ThemeCrossFade::Mailbox {
  QMutex mutex;
  ThemeCrossFade* owner = nullptr;
};

ThemeCrossFade::ThemeCrossFade(QQuickItem* parent)
    : QQuickItem(parent),
      controller_(std::make_unique<TimedController>(uiFrameClock(), 1.0,
                                                    std::chrono::milliseconds(durationMs_))),
      frame_(new ThemeCrossFadeFrame(this)),
      mailbox_(std::make_shared<Mailbox>()) {
  mailbox_->owner = this;
  quiet_.setSingleShot(true);
  quiet_.setInterval(kRestBeforeWarming);
  connect(&quiet_, &QTimer::timeout, this, &ThemeCrossFade::warmWhileResting);
  controller_->addListener([this] {
    if (controller_->status() == TimedController::Status::completed) {
      drop();
      return;
    }
    sync();
  });
}

ThemeCrossFade::~ThemeCrossFade() {
  QMutexLocker lock(&mailbox_->mutex);
  mailbox_->owner = nullptr;
}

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
  if (grab_ || copying_) return;  // the image under way serves this change too
  if (!canFade()) {
    commitAll();
    return;
  }
  if (copyNextFrame()) return;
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

bool ThemeCrossFade::usesGpuCopy(const QQuickWindow* w) {
  return w && w->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL &&
         w->format().samples() <= 1;
}

void ThemeCrossFade::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  if (change != ItemSceneChange) return;
  QObject::disconnect(frames_);
  quiet_.stop();
  if (!data.window || warmContext.load()) return;
  // Each frame starts the wait again: the copy program is built once the window rests.
  frames_ = connect(data.window, &QQuickWindow::frameSwapped, this, [this] { quiet_.start(); });
}

void ThemeCrossFade::warmWhileResting() {
  QQuickWindow* w = window();
  QObject::disconnect(frames_);
  if (!usesGpuCopy(w) || warmContext.load()) return;
  w->scheduleRenderJob(QRunnable::create([w] { warmCopy(w); }), QQuickWindow::NoStage);
}

bool ThemeCrossFade::copyNextFrame() {
  QQuickWindow* w = window();
  if (!usesGpuCopy(w)) return false;
  const double dpr = w->effectiveDevicePixelRatio();
  const QRectF scene = mapRectToScene(boundingRect());
  const QRect pixels(qRound(scene.x() * dpr), qRound(scene.y() * dpr), qRound(width() * dpr),
                     qRound(height() * dpr));
  const QSize framebuffer(qRound(w->width() * dpr), qRound(w->height() * dpr));
  if (pixels.isEmpty() || !QRect(QPoint(0, 0), framebuffer).contains(pixels)) return false;
  auto copy = std::make_shared<GpuFrameCopy>();
  copy->window = w;
  copying_ = copy;
  const QRect fromBottom(pixels.x(), framebuffer.height() - pixels.y() - pixels.height(),
                         pixels.width(), pixels.height());
  copySize_ = size();
  // Any frame drawn before the commit still shows the old theme.
  w->scheduleRenderJob(QRunnable::create([w, copy, fromBottom, mailbox = mailbox_] {
                         copyFrame(w, *copy, fromBottom);
                         QMutexLocker lock(&mailbox->mutex);
                         if (ThemeCrossFade* owner = mailbox->owner)
                           QMetaObject::invokeMethod(
                               owner, [owner, copy] { owner->copied(copy); }, Qt::QueuedConnection);
                       }),
                       QQuickWindow::AfterRenderingStage);
  w->update();
  // A window that draws no more frames never runs the copy: the change lands unfaded.
  QTimer::singleShot(kCopyPatience, this, [this, copy] {
    if (copying_ != copy) return;
    copying_.reset();
    commitAll();
  });
  return true;
}

void ThemeCrossFade::copied(const std::shared_ptr<GpuFrameCopy>& copy) {
  if (copying_ != copy) return;
  copying_.reset();
  if (!copy->texture || size() != copySize_ || !canFade()) {
    commitAll();
    return;
  }
  snapshotSize_ = copySize_;
  commitAll();
  start(QImage(), copy);
}

void ThemeCrossFade::commitAll() {
  std::vector<QJSValue> commits;
  commits.swap(pending_);
  for (QJSValue& commit : commits) {
    if (commit.isCallable()) commit.call();
  }
}

void ThemeCrossFade::start(const QImage& image, std::shared_ptr<GpuFrameCopy> copy) {
  frame_->setImage(image, std::move(copy));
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
