// AuroraRingPainter: the ring around the connect button: an unlit track, the lit gradient ring
// with its glow, and the spinning arc while busy; the three animation values come from QML.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

namespace tw::ui {

class AuroraRingPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double litValue READ lit WRITE setLit NOTIFY changed)
  Q_PROPERTY(double busyValue READ busy WRITE setBusy NOTIFY changed)
  Q_PROPERTY(double turnValue READ turn WRITE setTurn NOTIFY changed)
  Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed)
  Q_PROPERTY(bool showGlow READ showGlow WRITE setShowGlow NOTIFY changed)
  Q_PROPERTY(double strokeWidth READ strokeWidth CONSTANT)

 public:
  explicit AuroraRingPainter(QQuickItem* parent = nullptr);

  double lit() const { return lit_; }
  void setLit(double v) { set(lit_, v); }
  double busy() const { return busy_; }
  void setBusy(double v) { set(busy_, v); }
  double turn() const { return turn_; }
  void setTurn(double v) { set(turn_, v); }
  QColor trackColor() const { return track_; }
  void setTrackColor(const QColor& c) { set(track_, c); }
  bool showGlow() const { return glow_; }
  void setShowGlow(bool g) { set(glow_, g); }
  static constexpr double kStroke = 5;
  double strokeWidth() const { return kStroke; }

  // The circle's radius in a box: (shortest side - stroke) / 2.
  static double radiusFor(const QSizeF& size) {
    return (std::min(size.width(), size.height()) - kStroke) / 2;
  }
  // The spinning arc's opacity: it fades out as the ring lights up.
  static double arcOpacity(double lit, double busy) { return busy * (1 - lit); }

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  template <typename T>
  void set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    emit changed();
    update();
  }

  double lit_ = 0, busy_ = 0, turn_ = 0;
  QColor track_;
  bool glow_ = true;
};

}  // namespace tw::ui
