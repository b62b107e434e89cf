// ThemeCrossFade: dissolves the whole window from the old theme to the new one. Asked to
// change, it takes an image of its last frame, lets the new theme in and draws that image
// over the new content with an opacity falling from 1 to 0 over `duration`. On OpenGL the image
// is a copy of the frame the window has just drawn, kept on the GPU: drawing the window again
// into an image and reading it back cost a frame and more there.
#pragma once

#include <QImage>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace tw::ui {

class TimedController;
class ThemeCrossFadeFrame;
struct GpuFrameCopy;

class ThemeCrossFade : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged FINAL)
  // Set while the platform asks for no animations: a change then shows at once.
  Q_PROPERTY(bool disableAnimations READ disableAnimations WRITE setDisableAnimations NOTIFY
                 disableAnimationsChanged FINAL)
  // Opacity of the old frame over the new content; 0 while no fade runs.
  Q_PROPERTY(double oldFrameOpacity READ oldFrameOpacity NOTIFY fadeChanged FINAL)
  Q_PROPERTY(bool fading READ fading NOTIFY fadeChanged FINAL)
  // Images taken so far (each change that faded took one).
  Q_PROPERTY(int snapshots READ snapshots NOTIFY fadeChanged FINAL)

 public:
  explicit ThemeCrossFade(QQuickItem* parent = nullptr);
  ~ThemeCrossFade() override;

  int duration() const { return durationMs_; }
  void setDuration(int ms);
  bool disableAnimations() const { return disableAnimations_; }
  void setDisableAnimations(bool disable);
  double oldFrameOpacity() const;
  bool fading() const { return hasSnapshot_; }
  int snapshots() const { return snapshots_; }

  // Takes the image of the frame now shown, then calls `commit` (which lets the new theme in)
  // and starts the fade. Without animations, while the window is hidden or when no image can
  // be taken, `commit` runs at once and nothing fades.
  Q_INVOKABLE void crossFade(const QJSValue& commit);

 signals:
  void durationChanged();
  void disableAnimationsChanged();
  void fadeChanged();

 protected:
  void geometryChange(const QRectF& now, const QRectF& before) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  bool canFade() const;
  void commitAll();
  // Copies the window's next frame on the GPU; false where the window cannot (no OpenGL).
  bool copyNextFrame();
  static bool usesGpuCopy(const QQuickWindow* w);
  void warmWhileResting();
  void copied(const std::shared_ptr<GpuFrameCopy>& copy);
  void start(const QImage& image, std::shared_ptr<GpuFrameCopy> copy = nullptr);
  void drop();
  void sync();

  int durationMs_ = 200;
  bool disableAnimations_ = false;
  std::unique_ptr<TimedController> controller_;
  ThemeCrossFadeFrame* frame_ = nullptr;
  std::vector<QJSValue> pending_;
  QSharedPointer<QQuickItemGrabResult> grab_;
  // The copy under way on the render thread; it answers through `mailbox_`.
  std::shared_ptr<GpuFrameCopy> copying_;
  struct Mailbox;
  std::shared_ptr<Mailbox> mailbox_;
  QTimer quiet_;
  QMetaObject::Connection frames_;
  QSizeF snapshotSize_, copySize_;
  bool hasSnapshot_ = false;
  int snapshots_ = 0;
};

}  // namespace tw::ui
