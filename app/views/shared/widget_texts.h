// WidgetTexts: the small display rules of list widgets for QML: the age of a last update, the
// expiry chip's date and colour choice, and whether the expiry chip fits beside a title.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tw::widgets {

class WidgetTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // "Just now", "5 minutes ago", "5m ago", "Unknown".
  Q_INVOKABLE static QString lastUpdateDesc(const QDateTime& time, bool shortForm);
  static QString lastUpdateDescAt(const QDateTime& time, bool shortForm, const QDateTime& now);
  // The local date as "YYYY-MM-DD".
  Q_INVOKABLE static QString expireDate(const QDateTime& time);
  Q_INVOKABLE static bool isPast(const QDateTime& time);
  // The expiry chip shows when the row keeps for the title at least its full width or half the
  // row, whichever is smaller: W - (L + E + 8) >= min(T, W / 2).
  Q_INVOKABLE static bool fitsExpire(double titleWidth, double availableWidth, double labelWidth,
                                     double expireWidth);
};

}  // namespace tw::widgets
