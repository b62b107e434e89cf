// CommonPopupRoute: one popup on the overlay: its open and close animation and closing times, the
// platter flag of the morph, the press carried in from its anchor, and the picked row's action
// that runs once the popup has gone back into its anchor.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/popup/popup_placement.h"
#include "ui/navigation/route_animation.h"

class QQuickItem;

namespace tw::ui {

class FrameClock;

// The hooks a menu fills so that the anchor box can pass on the press that opened the popup.
struct CarriedPress {
  std::function<void(QPointF scene)> slide;
  std::function<void(QPointF scene)> release;
  std::function<void()> cancel;
};

class CommonPopupRoute : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("opened by a popup box or a context-menu region")
  Q_PROPERTY(double value READ value NOTIFY valueChanged FINAL)
  Q_PROPERTY(int status READ statusValue NOTIFY statusChanged FINAL)
  Q_PROPERTY(bool platter READ platter NOTIFY platterChanged FINAL)
  Q_PROPERTY(bool unfolded READ unfolded NOTIFY platterChanged FINAL)
  Q_PROPERTY(bool closing READ closing NOTIFY statusChanged FINAL)
  Q_PROPERTY(bool modal READ modal CONSTANT FINAL)
  Q_PROPERTY(bool elevated READ elevated CONSTANT FINAL)
  Q_PROPERTY(bool hasSourceImage READ hasSourceImage CONSTANT FINAL)
  Q_PROPERTY(QColor sourceColor READ sourceColor CONSTANT FINAL)
  Q_PROPERTY(QString barrierLabel READ barrierLabel CONSTANT FINAL)
  Q_PROPERTY(QRectF anchor READ anchor WRITE setAnchor NOTIFY anchorChanged FINAL)
  // The anchor's snapshot once taken (an image URL), empty before.
  Q_PROPERTY(QUrl sourceImage READ sourceImage NOTIFY sourceImageChanged FINAL)
  // The tallest the popup may stand in its overlay (0 before it is placed): a menu's list
  // scrolls within it rather than running past the card.
  Q_PROPERTY(double maxHeight READ maxHeight NOTIFY maxHeightChanged FINAL)

 public:
  static constexpr std::chrono::milliseconds kOpen{450};
  static constexpr std::chrono::milliseconds kCloseIntoAnchor{500};
  static constexpr std::chrono::milliseconds kClose{200};

  struct Options {
    QRectF anchor;
    PopupPlacement placement = PopupPlacement::overAnchorEnd;
    std::optional<QRectF> avoid;
    QString barrierLabel;
    bool elevated = false;
    bool modal = true;
    QColor sourceColor = Qt::transparent;
    bool hasSourceImage = false;  // the opener hands over a snapshot of its anchor
    bool disableAnimations = false;
  };

  CommonPopupRoute(FrameClock& clock, Options options, QObject* parent = nullptr);
  ~CommonPopupRoute() override;

  double value() const { return animation_.value(); }
  AnimationStatus status() const { return animation_.status(); }
  int statusValue() const { return static_cast<int>(status()); }
  bool platter() const { return platter_; }
  bool unfolded() const { return unfolded_; }
  bool closing() const { return popped_; }
  bool modal() const { return options_.modal; }
  bool elevated() const { return options_.elevated; }
  bool hasSourceImage() const { return options_.hasSourceImage; }
  QColor sourceColor() const { return options_.sourceColor; }
  QString barrierLabel() const { return options_.barrierLabel; }
  PopupPlacement placement() const { return options_.placement; }
  const std::optional<QRectF>& avoid() const { return options_.avoid; }
  QRectF anchor() const { return options_.anchor; }
  void setAnchor(const QRectF& anchor);
  QUrl sourceImage() const { return sourceImage_; }
  void setSourceImage(const QUrl& url);
  double maxHeight() const { return maxHeight_; }
  void setMaxHeight(double height);
  PopupPin& pin() { return pin_; }
  RouteAnimation& animation() { return animation_; }

  // Starts the opening.
  void open();
  // Closes from wherever the opening stands, in the full closing time.
  Q_INVOKABLE void pop();
  // An outside press: closes the popup when it is the current one.
  Q_INVOKABLE void handleDismiss();
  // Whether the route is the overlay's current one; the overlay answers.
  void setIsCurrent(std::function<bool()> isCurrent) { isCurrent_ = std::move(isCurrent); }
  bool isCurrent() const;

  // A sub-menu opened: the platter stops showing for the rest of the opening.
  Q_INVOKABLE void markUnfolded();
  // A picked row's action: at once without a snapshot, else once the route is finished.
  void runPicked(std::function<void()> action);
  CarriedPress& carriedPress() { return carried_; }
  // The menu's top card in the given item's coordinates, when a sub-menu is open.
  std::function<std::optional<QRectF>(QQuickItem*)>& surface() { return surface_; }

 signals:
  void valueChanged();
  void statusChanged();
  void platterChanged();
  void anchorChanged();
  void sourceImageChanged();
  void maxHeightChanged();
  // The closing ran to its end; the popup's view goes next.
  void finished();

 private:
  void updatePlatter();
  void setPlatter(bool platter);
  void handleStatus();

  Options options_;
  RouteAnimation animation_;
  PopupPin pin_;
  CarriedPress carried_;
  std::function<std::optional<QRectF>(QQuickItem*)> surface_;
  std::function<bool()> isCurrent_;
  std::vector<std::function<void()>> picked_;
  QUrl sourceImage_;
  double maxHeight_ = 0;
  bool platter_ = true;
  bool unfolded_ = false;
  bool popped_ = false;
  bool finished_ = false;
  std::uint64_t valueListener_ = 0;
  std::uint64_t statusListener_ = 0;
};

}  // namespace tw::ui
