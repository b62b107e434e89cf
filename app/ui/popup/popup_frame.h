// PopupFrame: places a popup route's content against its anchor and the window edges, and gives
// the morph's geometry at each frame of the route's animation: the drop growing out of the
// anchor, the card while settled, and the return into the anchor or the shrink-and-fade.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "ui/popup/common_popup_route.h"
#include "ui/popup/popup_morph_geometry.h"

namespace tw::ui {

class PopupFrame : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::CommonPopupRoute* route READ route WRITE setRoute NOTIFY routeChanged FINAL)
  Q_PROPERTY(QSizeF popupSize READ popupSize WRITE setPopupSize NOTIFY placementChanged FINAL)
  // Safe insets as left (x), top (y), right (width), bottom (height).
  Q_PROPERTY(QRectF insets READ insets WRITE setInsets NOTIFY placementChanged FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY placementChanged FINAL)
  Q_PROPERTY(bool imageReady READ imageReady WRITE setImageReady NOTIFY morphChanged FINAL)
  // The settled menu colour without glass; the drop's fill turns from the anchor's colour to it.
  Q_PROPERTY(QColor surfaceColor READ surfaceColor WRITE setSurfaceColor NOTIFY morphChanged FINAL)
  Q_PROPERTY(QColor fillColor READ fillColor NOTIFY morphChanged FINAL)
  Q_PROPERTY(double maxWidth READ maxWidth NOTIFY placementChanged FINAL)
  Q_PROPERTY(double maxHeight READ maxHeight NOTIFY placementChanged FINAL)
  Q_PROPERTY(QRectF card READ card NOTIFY placementChanged FINAL)
  Q_PROPERTY(int phase READ phaseValue NOTIFY morphChanged FINAL)
  Q_PROPERTY(QRectF frame READ frame NOTIFY morphChanged FINAL)
  Q_PROPERTY(double radius READ radius NOTIFY morphChanged FINAL)
  Q_PROPERTY(double fillMix READ fillMix NOTIFY morphChanged FINAL)
  Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY morphChanged FINAL)
  Q_PROPERTY(double contentScale READ contentScale NOTIFY morphChanged FINAL)
  Q_PROPERTY(QPointF contentOrigin READ contentOrigin NOTIFY morphChanged FINAL)
  Q_PROPERTY(QRectF source READ source NOTIFY morphChanged FINAL)
  Q_PROPERTY(double sourceOpacity READ sourceOpacity NOTIFY morphChanged FINAL)
  Q_PROPERTY(double shadowOpacity READ shadowOpacity NOTIFY morphChanged FINAL)
  // The neck's merge width between the frame and the snapshot's drop (0: no neck).
  Q_PROPERTY(double merge READ merge NOTIFY morphChanged FINAL)

 public:
  enum Phase {
    Settled,         // the content alone; its cards paint themselves
    Hidden,          // waiting for the anchor's snapshot, or nothing left to show
    Opening,         // the content moves and scales with the frame
    OpeningPlatter,  // the frame's own surface, the snapshot and the content over it
    Returning,       // the card shrinks into a drop drawn back into the anchor
    Shrinking,       // no snapshot: the frozen frame shrinks to 80 % and fades
  };
  Q_ENUM(Phase)

  explicit PopupFrame(QQuickItem* parent = nullptr);
  ~PopupFrame() override;

  CommonPopupRoute* route() const { return route_; }
  void setRoute(CommonPopupRoute* route);
  QSizeF popupSize() const { return popupSize_; }
  void setPopupSize(QSizeF size);
  QRectF insets() const { return insets_; }
  void setInsets(const QRectF& insets);
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);
  bool imageReady() const { return imageReady_; }
  void setImageReady(bool ready);
  QColor surfaceColor() const { return surfaceColor_; }
  void setSurfaceColor(const QColor& color);
  QColor fillColor() const;

  double maxWidth() const { return maxSize_.width(); }
  double maxHeight() const { return maxSize_.height(); }
  QRectF card() const { return card_; }
  Phase phase() const { return phase_; }
  int phaseValue() const { return phase_; }
  QRectF frame() const { return frame_; }
  double radius() const { return radius_; }
  double fillMix() const { return fillMix_; }
  double contentOpacity() const { return contentOpacity_; }
  double contentScale() const { return contentScale_; }
  QPointF contentOrigin() const { return contentOrigin_; }
  QRectF source() const { return source_; }
  double sourceOpacity() const { return sourceOpacity_; }
  double shadowOpacity() const { return shadowOpacity_; }
  double merge() const { return merge_; }

 signals:
  void routeChanged();
  void placementChanged();
  void morphChanged();

 protected:
  void geometryChange(const QRectF& next, const QRectF& previous) override;

 private:
  void place();
  void updateMorph();
  void handleStatus();
  void contentThrough(const QRectF& to, double scale, const QRectF& from);

  QPointer<CommonPopupRoute> route_;
  QSizeF popupSize_;
  QRectF insets_;
  bool mirrored_ = false;
  bool imageReady_ = false;
  QColor surfaceColor_ = Qt::white;
  QSizeF maxSize_;
  QRectF card_;
  // Frozen when the closing begins.
  double dismissFrom_ = 1;
  std::optional<MorphOpening> frozen_;
  bool frozenPlatter_ = false;
  std::optional<QRectF> returnCard_;
  int lastStatus_ = -1;

  Phase phase_ = Hidden;
  QRectF frame_;
  double radius_ = 24;
  double fillMix_ = 1;
  double contentOpacity_ = 1;
  double contentScale_ = 1;
  QPointF contentOrigin_;
  QRectF source_;
  double sourceOpacity_ = 0;
  double shadowOpacity_ = 1;
  double merge_ = 0;
};

}  // namespace tw::ui
