// MapEntryFormModel: the state and rules of the form that adds one map entry, adds many from pasted
// lines, or edits one entry: the key rules (no empty key or value, no taken key), the batch
// parse and its problems, the mode switch and what a confirm returns.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "common/parsed_input.h"

namespace tw::ui {

class MapEntryFormModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY configChanged)
  // Editing an entry (its key and value start the fields) rather than adding.
  Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY configChanged)
  Q_PROPERTY(QString entryKey READ entryKey WRITE setEntryKey NOTIFY configChanged)
  Q_PROPERTY(QString entryValue READ entryValue WRITE setEntryValue NOTIFY configChanged)
  Q_PROPERTY(QStringList takenKeys READ takenKeys WRITE setTakenKeys NOTIFY configChanged)
  Q_PROPERTY(int keyLimit READ keyLimit WRITE setKeyLimit NOTIFY configChanged)
  Q_PROPERTY(int valueLimit READ valueLimit WRITE setValueLimit NOTIFY configChanged)
  Q_PROPERTY(bool ignoreKeyCase READ ignoreKeyCase WRITE setIgnoreKeyCase NOTIFY configChanged)

  Q_PROPERTY(QString keyText READ keyText WRITE setKeyText NOTIFY stateChanged)
  Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY stateChanged)
  Q_PROPERTY(QString batchText READ batchText WRITE setBatchText NOTIFY stateChanged)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY stateChanged)
  Q_PROPERTY(bool submitted READ submitted NOTIFY stateChanged)

  Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY stateChanged)
  // The bar's mode switch ("Batch add" / "Single add"); empty while editing.
  Q_PROPERTY(QString toggleText READ toggleText NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  // "key", "value" or "" : the row the shown problem concerns.
  Q_PROPERTY(QString errorField READ errorField NOTIFY stateChanged)
  // { entries, skipped } of the last batch parse, or null.
  Q_PROPERTY(QVariant parsed READ parsedVariant NOTIFY stateChanged)
  Q_PROPERTY(QVariantList keyFormatters READ keyFormatters NOTIFY configChanged)
  Q_PROPERTY(QVariantList valueFormatters READ valueFormatters NOTIFY configChanged)

 public:
  enum class Field { none, key, value };
  struct Issue {
    Field field = Field::none;
    QString message;
  };

  explicit MapEntryFormModel(QObject* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& v);
  bool editing() const { return editing_; }
  void setEditing(bool v);
  QString entryKey() const { return entryKey_; }
  void setEntryKey(const QString& v);
  QString entryValue() const { return entryValue_; }
  void setEntryValue(const QString& v);
  QStringList takenKeys() const { return takenKeys_; }
  void setTakenKeys(const QStringList& v);
  int keyLimit() const { return keyLimit_; }
  void setKeyLimit(int v);
  int valueLimit() const { return valueLimit_; }
  void setValueLimit(int v);
  bool ignoreKeyCase() const { return ignoreKeyCase_; }
  void setIgnoreKeyCase(bool v);

  QString keyText() const { return keyText_; }
  void setKeyText(const QString& v);
  QString valueText() const { return valueText_; }
  void setValueText(const QString& v);
  QString batchText() const { return batchText_; }
  void setBatchText(const QString& v);
  bool batchMode() const { return batch_; }
  bool submitted() const { return submitted_; }

  QString pageTitle() const;
  QString toggleText() const;
  QString errorText() const;
  QString errorField() const;
  QVariant parsedVariant() const;
  QVariantList keyFormatters() const;
  QVariantList valueFormatters() const;

  // The single-entry problem of the trimmed fields.
  Issue issue() const;
  bool isTakenKey(const QString& key) const;
  const std::optional<ParsedInput<MapEntry>>& parsedInput() const { return parsed_; }
  QString batchIssueMessage(const InputIssue& issue) const;

  // Confirm: the entries to return ({ key, value } each), or an empty list after which the
  // form shows its problem. `accepted` carries the same entries.
  Q_INVOKABLE QVariantList submit();
  Q_INVOKABLE void toggleBatch();

 signals:
  void configChanged();
  void stateChanged();
  void accepted(const QVariantList& entries);

 private:
  void parseBatch();

  QString title_;
  bool editing_ = false;
  QString entryKey_, entryValue_;
  QStringList takenKeys_;
  int keyLimit_ = 512;
  int valueLimit_ = 2048;
  bool ignoreKeyCase_ = false;
  QString keyText_, valueText_, batchText_;
  bool batch_ = false;
  bool submitted_ = false;
  std::optional<ParsedInput<MapEntry>> parsed_;
};

}  // namespace tw::ui
