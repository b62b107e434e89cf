/*
 * Implements the parts of the QML theme wrapper that need more than a field read: creating the
 * elevated theme on demand and resolving a role number to font, size, line height or weight.
 */
#include "ui/theme/app_theme_object.h"

namespace tw::ui {

AppThemeObject::AppThemeObject(std::shared_ptr<const AppTheme> theme, QObject* parent)
    : QObject(parent),
      theme_(std::move(theme)),
      colors_(new ColorSchemeObject(theme_->scheme, this)) {}

AppThemeObject* AppThemeObject::elevated() {
  if (!theme_->elevatedScheme) return this;
  // Created on the first call and then reused, so repeated calls return the same pointer; the
  // parent link makes Qt delete it with this object.
  if (!elevated_) {
    elevated_ = new AppThemeObject(std::make_shared<const AppTheme>(elevatedTheme(*theme_)), this);
  }
  return elevated_;
}

QFont AppThemeObject::font(int role, bool emphasized, double textScale,
                           const QString& family) const {
  QFont font = fontOf(textStyle(appTextStyleFrom(role), emphasized), textScale);
  // The theme's families stay behind the given one as fallbacks.
  if (!family.isEmpty()) font.setFamilies(QStringList{family} + font.families());
  return font;
}

double AppThemeObject::lineHeight(int role, double textScale) const {
  return rampOf(appTextStyleFrom(role)).lineHeight * textScale;
}

double AppThemeObject::fontSize(int role, double textScale) const {
  return rampOf(appTextStyleFrom(role)).size * textScale;
}

int AppThemeObject::weight(int role, bool emphasized) const {
  return textStyle(appTextStyleFrom(role), emphasized).weight;
}

}  // namespace tw::ui

#include "moc_app_theme_object.cpp"
