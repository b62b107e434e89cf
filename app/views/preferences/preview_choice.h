// PreviewChoice: one choice of a preview-choice group on the theme page: its value, its label and
// the inputs of its thumbnail's miniature.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "ui/theme/color_scheme_object.h"

namespace tw::preferences {

class PreviewChoice : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int value MEMBER value_ NOTIFY changed FINAL)
  Q_PROPERTY(QString label MEMBER label_ NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* scheme READ scheme WRITE setScheme NOTIFY changed FINAL)
  // The dark half of the Auto choice's split thumbnail.
  Q_PROPERTY(tw::ui::ColorSchemeObject* secondScheme READ secondScheme WRITE setSecondScheme NOTIFY
                 changed FINAL)
  Q_PROPERTY(bool floating MEMBER floating_ NOTIFY changed FINAL)
  Q_PROPERTY(bool glass MEMBER glass_ NOTIFY changed FINAL)
  Q_PROPERTY(int page MEMBER page_ NOTIFY changed FINAL)
  Q_PROPERTY(int previousPage MEMBER previousPage_ NOTIFY changed FINAL)
  Q_PROPERTY(double progress MEMBER progress_ NOTIFY changed FINAL)
  Q_PROPERTY(bool fade MEMBER fade_ NOTIFY changed FINAL)

 public:
  using QObject::QObject;

  ui::ColorSchemeObject* scheme() const { return scheme_; }
  void setScheme(ui::ColorSchemeObject* scheme);
  ui::ColorSchemeObject* secondScheme() const { return second_; }
  void setSecondScheme(ui::ColorSchemeObject* scheme);

 signals:
  void changed();

 private:
  int value_ = 0;
  QString label_;
  QPointer<ui::ColorSchemeObject> scheme_, second_;
  bool floating_ = true;
  bool glass_ = false;
  int page_ = 0;
  int previousPage_ = -1;
  double progress_ = 1;
  bool fade_ = false;
};

}  // namespace tw::preferences
