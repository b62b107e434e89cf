// MapEntryFormModel: the state and rules of the form that adds one map entry, adds many from pasted
// lines, or edits one entry: the key rules (no empty key or value, no taken key), the batch
// parse and its problems, and the titles of each mode.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "ui/form/two_field_batch_form.h"

namespace tw::ui {

// Binds a two-field form to map entries by giving the base class its field meanings, checks, texts
// and batch parser. Settings come in as properties and go through the base's setConfig(), while
// the typed texts are kept by the base and only renamed here. The entry being edited is held apart
// from those texts, so the key test can still recognise the original key after the user has
// changed the field.
class MapEntryFormModel : public TwoFieldBatchForm {
  Q_OBJECT
  QML_ELEMENT
  // Editing an entry (its key and value start the fields) rather than adding.
  Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY configChanged FINAL)
  Q_PROPERTY(QString entryKey READ entryKey WRITE setEntryKey NOTIFY configChanged FINAL)
  Q_PROPERTY(QString entryValue READ entryValue WRITE setEntryValue NOTIFY configChanged FINAL)
  Q_PROPERTY(QStringList takenKeys READ takenKeys WRITE setTakenKeys NOTIFY configChanged FINAL)
  Q_PROPERTY(int keyLimit READ keyLimit WRITE setKeyLimit NOTIFY configChanged FINAL)
  Q_PROPERTY(int valueLimit READ valueLimit WRITE setValueLimit NOTIFY configChanged FINAL)
  Q_PROPERTY(
      bool ignoreKeyCase READ ignoreKeyCase WRITE setIgnoreKeyCase NOTIFY configChanged FINAL)

  Q_PROPERTY(QString keyText READ keyText WRITE setKeyText NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString valueText READ valueText WRITE setValueText NOTIFY stateChanged FINAL)
  Q_PROPERTY(QVariantList keyFormatters READ keyFormatters NOTIFY configChanged FINAL)
  Q_PROPERTY(QVariantList valueFormatters READ valueFormatters NOTIFY configChanged FINAL)

 public:
  // Names for the base's two positions; issue() marks the failing field with them and fieldName()
  // turns them into "key" and "value".
  static constexpr Field kKey = Field::first;
  static constexpr Field kValue = Field::second;

  explicit MapEntryFormModel(QObject* parent = nullptr);

  bool editing() const { return editing_; }
  void setEditing(bool v) { setConfig(editing_, v); }
  QString entryKey() const { return entryKey_; }
  void setEntryKey(const QString& v);
  QString entryValue() const { return entryValue_; }
  void setEntryValue(const QString& v);
  QStringList takenKeys() const { return takenKeys_; }
  // The settings that pass true are the four that parseBatch() reads: the taken keys, both limits
  // and the case rule. A new setting that affects the parse belongs with them.
  void setTakenKeys(const QStringList& v) { setConfig(takenKeys_, v, true); }
  int keyLimit() const { return keyLimit_; }
  void setKeyLimit(int v) { setConfig(keyLimit_, v, true); }
  int valueLimit() const { return valueLimit_; }
  void setValueLimit(int v) { setConfig(valueLimit_, v, true); }
  bool ignoreKeyCase() const { return ignoreKeyCase_; }
  void setIgnoreKeyCase(bool v) { setConfig(ignoreKeyCase_, v, true); }

  QString keyText() const { return firstText(); }
  void setKeyText(const QString& v) { setFirstText(v); }
  QString valueText() const { return secondText(); }
  void setValueText(const QString& v) { setSecondText(v); }
  QVariantList keyFormatters() const;
  QVariantList valueFormatters() const;

  QString pageTitle() const override;
  QString toggleText() const override;
  Issue issue() const override;
  bool isTakenKey(const QString& key) const;
  QString batchIssueMessage(const InputIssue& issue) const override;

 protected:
  // An edit concerns one entry, so there is no batch mode for it, and toggleText() is empty to
  // match.
  bool batchOffered() const override { return !editing_; }
  QVariantMap singleEntry() const override;
  QString fieldName(Field field) const override;
  QString batchSeed() const override;
  Batch parseBatch(const QString& text) const override;
  QString batchLabel() const override { return title(); }

 private:
  bool editing_ = false;
  // The entry as it was given, not as typed; isTakenKey() compares against entryKey_ to let an
  // edit keep its key.
  QString entryKey_, entryValue_;
  QStringList takenKeys_;
  // Each limit is used in three places that must agree: the formatter of the field, the batch
  // parser and the message for a text that is too long.
  int keyLimit_ = 512;
  int valueLimit_ = 2048;
  // Off by default, so "Host" and "host" are two different keys.
  bool ignoreKeyCase_ = false;
};

}  // namespace tw::ui
