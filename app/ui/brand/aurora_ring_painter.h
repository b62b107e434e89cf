// AuroraRingPainter: the ring around the connect button: an unlit track, the lit gradient ring
// with its glow, and the spinning arc while busy; the three animation values come from QML. The
// ring fills the box inside `margin`; the glow spreads into the margin.
#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <algorithm>

namespace tw::ui {

class AuroraRingPainter : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double litValue READ lit WRITE setLit NOTIFY changed FINAL)
  Q_PROPERTY(double busyValue READ busy WRITE setBusy NOTIFY changed FINAL)
  Q_PROPERTY(double turnValue READ turn WRITE setTurn NOTIFY changed FINAL)
  Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed FINAL)
  Q_PROPERTY(bool showGlow READ showGlow WRITE setShowGlow NOTIFY changed FINAL)
  Q_PROPERTY(double strokeWidth READ strokeWidth CONSTANT FINAL)
  Q_PROPERTY(double margin READ margin WRITE setMargin NOTIFY changed FINAL)
  Q_PROPERTY(double glowReach READ glowReach CONSTANT FINAL)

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
  double margin() const { return margin_; }
  void setMargin(double m) { set(margin_, m); }
  static constexpr double kStroke = 5;
  double strokeWidth() const { return kStroke; }
  // The glow: a 12-wide stroke blurred with sigma 12 reaches 6 + 3 sigma beyond the circle.
  static constexpr double kGlowWidth = 12;
  static constexpr double kGlowSigma = 12;
  static constexpr double kGlowReach = kGlowWidth / 2 + 3 * kGlowSigma;
  // The blurred stroke's strength at a distance from the circle: a 12-wide band convolved with
  // the Gaussian, 1 across a band much wider than the blur.
  static double glowAt(double distance);
  double glowReach() const { return kGlowReach; }
  // The glow of a ring of `radius` at turn 0, a square of side 2 * (radius + reach), each pixel
  // the sweep's colour at its angle at the strength of its distance from the circle. Made once
  // per radius and pixel ratio for the whole process: every ring of that size shares it.
  static QImage glowImage(double radius, double dpr);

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

  double lit_ = 0, busy_ = 0, turn_ = 0, margin_ = 0;
  // The glow at turn 0, drawn rotated by the turn: fetched again only for a new size.
  QImage glowImage_;
  double glowRadius_ = -1, glowDpr_ = 0;
  // No track until one is given (an unset colour would stroke black).
  QColor track_ = Qt::transparent;
  bool glow_ = true;
};

}  // namespace tw::ui
