// AppThemeObject: one built theme for QML (scheme, type ramp, component shapes and surfaces);
// immutable, so bindings re-read only when a scope hands out another object.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "ui/text/app_text_style.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

// Exposes one shared, const AppTheme to QML as constant properties. The getters read straight from
// the theme, turning packed colours into QColor through rgba() and corner radii into single
// numbers. Type queries take a role number and compute a result for each call, since scale and
// emphasis are the caller's. Floating planes get a second object of this class from elevated(),
// created lazily and owned by this one.
class AppThemeObject : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AppTheme)
  QML_UNCREATABLE("Themes come from the theme manager")
  Q_PROPERTY(tw::ui::ColorSchemeObject* colors READ colors CONSTANT FINAL)
  Q_PROPERTY(bool dark READ dark CONSTANT FINAL)
  Q_PROPERTY(QStringList fontFamilies READ fontFamilies CONSTANT FINAL)
  Q_PROPERTY(QColor scaffold READ scaffold CONSTANT FINAL)
  Q_PROPERTY(QColor divider READ divider CONSTANT FINAL)
  Q_PROPERTY(QColor card READ card CONSTANT FINAL)
  Q_PROPERTY(QColor dialog READ dialog CONSTANT FINAL)
  Q_PROPERTY(QColor menu READ menu CONSTANT FINAL)
  Q_PROPERTY(QColor navigationBar READ navigationBar CONSTANT FINAL)
  Q_PROPERTY(QColor navigationIndicator READ navigationIndicator CONSTANT FINAL)
  Q_PROPERTY(QColor bottomSheet READ bottomSheet CONSTANT FINAL)
  Q_PROPERTY(QColor tooltip READ tooltip CONSTANT FINAL)
  Q_PROPERTY(double cardRadius READ cardRadius CONSTANT FINAL)
  Q_PROPERTY(double dialogRadius READ dialogRadius CONSTANT FINAL)
  Q_PROPERTY(double chipRadius READ chipRadius CONSTANT FINAL)
  Q_PROPERTY(double menuRadius READ menuRadius CONSTANT FINAL)
  Q_PROPERTY(double snackBarRadius READ snackBarRadius CONSTANT FINAL)
  Q_PROPERTY(double inputRadius READ inputRadius CONSTANT FINAL)
  Q_PROPERTY(double pillRadius READ pillRadius CONSTANT FINAL)

 public:
  // The theme must not be null: the constructor already reads its scheme.
  explicit AppThemeObject(std::shared_ptr<const AppTheme> theme, QObject* parent = nullptr);

  // The reference is good only while something holds the theme; copy shared() to keep it beyond
  // this object.
  const AppTheme& theme() const { return *theme_; }
  const std::shared_ptr<const AppTheme>& shared() const { return theme_; }
  // Owned by this object through its Qt parent, so callers must not delete it.
  ColorSchemeObject* colors() const { return colors_; }
  bool dark() const { return theme_->scheme.dark; }
  QStringList fontFamilies() const { return theme_->fontFamilies; }
  QColor scaffold() const { return rgba(theme_->surfaces.scaffold); }
  QColor divider() const { return rgba(theme_->surfaces.divider); }
  QColor card() const { return rgba(theme_->surfaces.card); }
  QColor dialog() const { return rgba(theme_->surfaces.dialog); }
  QColor menu() const { return rgba(theme_->surfaces.menu); }
  QColor navigationBar() const { return rgba(theme_->surfaces.navigationBar); }
  QColor navigationIndicator() const { return rgba(theme_->surfaces.navigationIndicator); }
  QColor bottomSheet() const { return rgba(theme_->surfaces.bottomSheet); }
  QColor tooltip() const { return rgba(theme_->shapes.tooltipColor); }
  // One corner speaks for all four here, as these shapes default to CornerRadii::all and
  // withAppShapes leaves them so. A shape with differing corners, such as the bottom sheet, would
  // need more than this number.
  double cardRadius() const { return theme_->shapes.card.topLeft; }
  double dialogRadius() const { return theme_->shapes.dialog.topLeft; }
  double chipRadius() const { return theme_->shapes.chip.topLeft; }
  double menuRadius() const { return theme_->shapes.menu.topLeft; }
  double snackBarRadius() const { return theme_->shapes.snackBar.topLeft; }
  double inputRadius() const { return theme_->shapes.inputBorder.radii().topLeft; }
  // A constant, not read from the theme.
  double pillRadius() const { return kPillRadius; }

  // The theme of floating planes inside this one (this object when there is no elevated scheme).
  AppThemeObject* elevated();

  // The elevated object gives the same styles, since elevatedTheme copies the text ramp unchanged.
  TextStyle textStyle(AppTextStyle role, bool emphasized = false) const {
    return textStyleOf(theme_->text, role, emphasized);
  }
  // `family`, when given, goes before the theme's families (the rest of the style kept).
  Q_INVOKABLE QFont font(int role, bool emphasized = false, double textScale = 1.0,
                         const QString& family = {}) const;
  // Read from the ramp entry for the role, not from the theme's text styles, hence no emphasized
  // flag.
  Q_INVOKABLE double lineHeight(int role, double textScale = 1.0) const;
  // Not rounded, unlike font(): a ramp size of 13 at scale 1.25 gives 16.25 here but a 16 pixel
  // font there.
  Q_INVOKABLE double fontSize(int role, double textScale = 1.0) const;
  Q_INVOKABLE int weight(int role, bool emphasized = false) const;

 private:
  // fromRgba keeps the alpha byte. The QColor constructor taking a QRgb ignores it, which would
  // turn the translucent divider opaque.
  static QColor rgba(color::Argb c) { return QColor::fromRgba(c); }

  // Must stay declared before colors_: members initialise in declaration order, and colors_ is
  // built from this theme's scheme. The const pointee is what lets the properties be CONSTANT.
  std::shared_ptr<const AppTheme> theme_;
  ColorSchemeObject* colors_;
  // Null until elevated() first needs it, and for good when the theme has no elevated scheme.
  AppThemeObject* elevated_ = nullptr;
};

}  // namespace tw::ui
