// SwitchControl: the painted on/off switch behind CommonSwitch: a pill track with a thumb that
// stretches while it travels, overshoots and settles, and lifts into a larger pill when pressed.
// It reports the requested value (`toggled`) and shows whatever `value` its owner passes back.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "ui/button/switch_motion.h"
#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

class OutsetCanvas;

class SwitchControl : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* colors READ colors WRITE setColors NOTIFY lookChanged FINAL)
  // Glass is on around the switch: the lifted thumb turns into a small lens.
  Q_PROPERTY(bool glass READ glass WRITE setGlass NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY lookChanged FINAL)
  // The desktop's shrink-wrapped tap target: 40 high instead of 48.
  Q_PROPERTY(bool shrinkWrap READ shrinkWrap WRITE setShrinkWrap NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool disableAnimations READ disableAnimations WRITE setDisableAnimations NOTIFY
                 lookChanged FINAL)
  Q_PROPERTY(bool showFocus READ showFocus NOTIFY showFocusChanged FINAL)
  Q_PROPERTY(double toggle READ toggle NOTIFY motionChanged FINAL)
  Q_PROPERTY(double lift READ lift NOTIFY motionChanged FINAL)
  Q_PROPERTY(QRectF thumbRect READ thumbRect NOTIFY motionChanged FINAL)

 public:
  explicit SwitchControl(QQuickItem* parent = nullptr);
  ~SwitchControl() override;

  bool value() const { return value_; }
  void setValue(bool value);
  ColorSchemeObject* colors() const { return colors_; }
  void setColors(ColorSchemeObject* colors);
  bool glass() const { return glass_; }
  void setGlass(bool glass);
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);
  bool shrinkWrap() const { return shrinkWrap_; }
  void setShrinkWrap(bool value);
  bool disableAnimations() const { return disableAnimations_; }
  void setDisableAnimations(bool value);
  bool showFocus() const { return showFocus_; }
  double toggle() const { return motion_->toggle(); }
  double lift() const { return motion_->lift(); }
  QRectF thumbRect() const;

  // Keyboard activation and the accessibility tap: reports the flipped value.
  Q_INVOKABLE void activate();

 signals:
  void valueChanged();
  void toggled(bool requested);
  void lookChanged();
  void motionChanged();
  void showFocusChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void paintParts(QPainter& painter);
  void syncEnabled();
  void resize();

  std::unique_ptr<SwitchMotion> motion_;
  OutsetCanvas* canvas_ = nullptr;
  bool value_ = false;
  QPointer<ColorSchemeObject> colors_;
  bool glass_ = false;
  bool mirrored_ = false;
  bool shrinkWrap_ = true;
  bool disableAnimations_ = false;
  bool painted_ = false;
  bool showFocus_ = false;
  std::optional<QPointF> pressAt_;
  double lastX_ = 0;
};

}  // namespace tw::ui
