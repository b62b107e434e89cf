// HexColorRules: the hex colour field's rules for QML (see hex_digits.h).
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tw::ui {

class HexColorRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE QString filtered(const QString& text) const;
  // The opaque colour six digits spell; black otherwise.
  Q_INVOKABLE QColor colorOf(const QString& text) const;
  // Filters a text field's edit in place (the cursor kept where it can be); true when the text
  // is now a colour.
  Q_INVOKABLE bool edit(QObject* field) const;
  Q_INVOKABLE QString digitsOf(const QColor& color) const;
  Q_INVOKABLE bool replaces(const QColor& previous, const QColor& next,
                            const QString& fieldText) const;
};

}  // namespace tw::ui
