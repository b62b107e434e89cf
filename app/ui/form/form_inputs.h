// FormInputs: the input formatters of form fields for QML (length caps, digits only, policy
// names) and applying them to an edited text.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "ui/form/text_input_limits.h"

namespace tw::ui {

class FormInputs : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Each formatter is { kind: "maxLength" | "digitsOnly" | "noCommas", maxLength }.
  Q_INVOKABLE static QVariantList limit(int n);
  Q_INVOKABLE static QVariantList digitsOnly(int n);
  Q_INVOKABLE static QVariantList policyName(int n);
  Q_INVOKABLE static QString apply(const QVariantList& formatters, const QString& text);

  // The search of list pages: lower-cased terms split at white space, each of which must occur
  // in the texts (null ones skipped) joined by line feeds.
  Q_INVOKABLE static bool hasTerms(const QString& query);
  Q_INVOKABLE static bool matches(const QString& query, const QVariantList& texts);

  static QVariantList toVariant(const InputFormatters& formatters);
  static InputFormatters fromVariant(const QVariantList& formatters);
};

}  // namespace tw::ui
