// PopupMenuCard: the card of one menu level: the whole box for the first level, or a card that
// unfolds out of the row that opened it, and takes presses only where it is already drawn.
#pragma once

#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tw::ui {

struct MenuCardOrigin {
  double top = 0;
  double height = 0;
  bool operator==(const MenuCardOrigin&) const = default;
};

// From the row inset by 8 at the sides to the whole box; not clamped, so an overshooting unfold
// reaches slightly past the box.
QRectF menuCardRect(QSizeF box, std::optional<MenuCardOrigin> origin, double progress);
// 24, or the row's 16 growing to 24 while unfolding.
double menuCardRadius(std::optional<MenuCardOrigin> origin, double progress);

class PopupMenuCard : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY cardChanged FINAL)
  Q_PROPERTY(bool hasOrigin READ hasOrigin WRITE setHasOrigin NOTIFY cardChanged FINAL)
  Q_PROPERTY(double originTop READ originTop WRITE setOriginTop NOTIFY cardChanged FINAL)
  Q_PROPERTY(double originHeight READ originHeight WRITE setOriginHeight NOTIFY cardChanged FINAL)
  Q_PROPERTY(QRectF cardRect READ cardRect NOTIFY cardChanged FINAL)
  Q_PROPERTY(double radius READ radius NOTIFY cardChanged FINAL)

 public:
  explicit PopupMenuCard(QQuickItem* parent = nullptr);

  double progress() const { return progress_; }
  void setProgress(double progress);
  bool hasOrigin() const { return hasOrigin_; }
  void setHasOrigin(bool has);
  double originTop() const { return origin_.top; }
  void setOriginTop(double top);
  double originHeight() const { return origin_.height; }
  void setOriginHeight(double height);

  QRectF cardRect() const;
  double radius() const;
  bool contains(const QPointF& point) const override;

 signals:
  void cardChanged();

 protected:
  void geometryChange(const QRectF& next, const QRectF& previous) override;

 private:
  std::optional<MenuCardOrigin> origin() const {
    return hasOrigin_ ? std::optional<MenuCardOrigin>(origin_) : std::nullopt;
  }

  double progress_ = 1;
  bool hasOrigin_ = false;
  MenuCardOrigin origin_;
};

}  // namespace tw::ui
