// AuroraBar: a 6-high capsule track with the filled share in the aurora gradient, or in the
// warning colour when `warn`; the fill starts at the layout's start edge.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class AuroraBar : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double value READ value WRITE setValue NOTIFY changed FINAL)
  Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed FINAL)
  Q_PROPERTY(bool warn READ warn WRITE setWarn NOTIFY changed FINAL)
  Q_PROPERTY(QColor warnColor READ warnColor WRITE setWarnColor NOTIFY changed FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY changed FINAL)

 public:
  explicit AuroraBar(QQuickItem* parent = nullptr);
  double value() const { return value_; }
  void setValue(double v) { set(value_, v); }
  QColor trackColor() const { return track_; }
  void setTrackColor(const QColor& c) { set(track_, c); }
  bool warn() const { return warn_; }
  void setWarn(bool w) { set(warn_, w); }
  QColor warnColor() const { return warnColor_; }
  void setWarnColor(const QColor& c) { set(warnColor_, c); }
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool m) { set(mirrored_, m); }

  // The filled rectangle for a width, height and value (clamped to 0..1), from the start edge.
  static QRectF fillRect(double width, double height, double value, bool mirrored);
  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  template <typename T>
  void set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    emit changed();
    update();
  }
  double value_ = 0;
  QColor track_;
  bool warn_ = false;
  QColor warnColor_;
  bool mirrored_ = false;
};

// AuroraBackdrop's glow: a radial gradient centred above the top edge. Given the opaque colour
// it lies on (`base`), it paints that colour under the gradient and is drawn as an opaque
// texture, sampled without filtering: an OpenGL frame then neither blends nor filters a
// window-sized texture, and a surface it covers whole (a CoverWatch) is not drawn beneath it.
// Without one it is blended as a translucent layer.
class AuroraGlow : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged FINAL)
  Q_PROPERTY(QColor base READ base WRITE setBase NOTIFY baseChanged FINAL)
 public:
  explicit AuroraGlow(QQuickItem* parent = nullptr);
  ~AuroraGlow() override;
  bool dark() const { return dark_; }
  void setDark(bool d);
  QColor base() const { return base_; }
  void setBase(const QColor& c);
  static QColor colorFor(bool dark);
  void paint(QPainter* painter) override;
 signals:
  void darkChanged();
  void baseChanged();

 private:
  bool dark_ = false;
  QColor base_;
};

}  // namespace tw::ui
