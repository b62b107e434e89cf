// GalleryThemes: themes and measurers built straight from seed colours, so the gallery shows
// the toolkit without the application's state.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "ui/text/measure.h"
#include "ui/theme/app_theme_object.h"

class GalleryThemes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE tw::ui::AppThemeObject* theme(const QColor& seed, bool dark, int style = 0);
  Q_INVOKABLE tw::ui::Measure* measure(tw::ui::AppThemeObject* theme, double textScale);
  Q_INVOKABLE QString hex(const QColor& color) const;

 private:
  QHash<QString, tw::ui::AppThemeObject*> themes_;
  QHash<QString, tw::ui::Measure*> measures_;
};
