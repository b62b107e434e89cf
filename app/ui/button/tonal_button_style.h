// TonalButtonStyle: the resolved tonal look of one button for its QML: the nearest tonal button
// theme, whether a goo surface or a group's hover mark encloses the button, and its state.
//
//   TonalButtonStyle { id: look; item: control; kind: TonalButtonStyle.Icon
//     disabled: !control.enabled; colors: Theme.colors
//     raisedFill: Theme.colors.surfaceColor(SurfaceScope.raisedLevel) }
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "ui/button/tonal_button_look.h"
#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

class TonalButtonThemeAttached;

class TonalButtonStyle : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY inputChanged FINAL)
  Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY inputChanged FINAL)
  Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY inputChanged FINAL)
  Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY inputChanged FINAL)
  Q_PROPERTY(
      tw::ui::ColorSchemeObject* colors READ colors WRITE setColors NOTIFY inputChanged FINAL)
  Q_PROPERTY(QColor raisedFill READ raisedFill WRITE setRaisedFill NOTIFY inputChanged FINAL)
  Q_PROPERTY(double side READ side NOTIFY lookChanged FINAL)
  Q_PROPERTY(double iconSize READ iconSize NOTIFY lookChanged FINAL)
  Q_PROPERTY(double horizontalPadding READ horizontalPadding NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor background READ background NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor foreground READ foreground NOTIFY lookChanged FINAL)
  Q_PROPERTY(Glass glass READ glass NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool gooPane READ gooPane NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool hoverSlot READ hoverSlot NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool standsOff READ standsOff NOTIFY lookChanged FINAL)
  // Where the item stands: inside a goo surface, under a glassy theme (for group backings).
  Q_PROPERTY(bool inGooSurface READ inGooSurface NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool glassyTheme READ glassyTheme NOTIFY lookChanged FINAL)

 public:
  enum Kind { Icon, Filled };
  Q_ENUM(Kind)
  enum Glass { NoGlass, RegularGlass, TintedGlass };
  Q_ENUM(Glass)

  explicit TonalButtonStyle(QObject* parent = nullptr);

  void classBegin() override {}
  // A theme above may be declared by a binding only as the page finishes building, after the
  // button already stood in the window.
  void componentComplete() override { resolve(); }

  QQuickItem* item() const { return item_; }
  void setItem(QQuickItem* item);
  Kind kind() const { return kind_; }
  void setKind(Kind kind);
  bool disabled() const { return disabled_; }
  void setDisabled(bool value);
  bool selected() const { return selected_; }
  void setSelected(bool value);
  ColorSchemeObject* colors() const { return colors_; }
  void setColors(ColorSchemeObject* colors);
  QColor raisedFill() const { return raisedFill_; }
  void setRaisedFill(const QColor& c);

  double side() const { return look_.side; }
  double iconSize() const { return look_.iconSize; }
  double horizontalPadding() const { return look_.horizontalPadding; }
  QColor background() const { return look_.background; }
  QColor foreground() const { return look_.foreground; }
  Glass glass() const { return static_cast<Glass>(look_.glass); }
  bool gooPane() const { return look_.gooPane; }
  bool hoverSlot() const { return look_.hoverSlot; }
  bool standsOff() const { return look_.standsOff; }
  bool inGooSurface() const { return context_.inGooSurface; }
  bool glassyTheme() const { return glassyTheme_; }
  const TonalThemeContext& context() const { return context_; }

  // Looks again for the theme, goo surface and mark above the item (after it moved).
  Q_INVOKABLE void resolve();

 signals:
  void inputChanged();
  void lookChanged();

 private:
  void recompute();

  QPointer<QQuickItem> item_;
  QPointer<TonalButtonThemeAttached> theme_;
  QMetaObject::Connection themeConnection_;
  Kind kind_ = Icon;
  bool disabled_ = false;
  bool selected_ = false;
  QPointer<ColorSchemeObject> colors_;
  QColor raisedFill_;
  TonalThemeContext context_;
  TonalButtonLook look_;
  bool glassyTheme_ = false;
};

}  // namespace tw::ui
