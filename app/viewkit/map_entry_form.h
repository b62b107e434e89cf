// MapEntryForm: the entry dialog of a map editor: one key and its value to add or edit, or, while
// adding, many lines of "key value" at once in batch mode. It holds the map's rules (keys unique,
// compared exactly or ignoring letter case; neither part empty; the two length limits) and
// answers the entries to store, or nothing while the entry does not pass.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "ui/form/parsed_input.h"

namespace tw::ui {

class MapEntryForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its map editor")
  // "Batch add" in batch mode, else "Add" or "Edit".
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool batchOffered READ batchOffered CONSTANT FINAL)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY changed FINAL)
  Q_PROPERTY(QString toggleTip READ toggleTip NOTIFY changed FINAL)
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY changed FINAL)
  Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed FINAL)
  Q_PROPERTY(QString batchText READ batchText WRITE setBatchText NOTIFY changed FINAL)
  Q_PROPERTY(int keyMaxLength READ keyMaxLength CONSTANT FINAL)
  Q_PROPERTY(int valueMaxLength READ valueMaxLength CONSTANT FINAL)
  // Each field's message, once the user typed in it or tried to submit.
  Q_PROPERTY(QString keyError READ keyError NOTIFY changed FINAL)
  Q_PROPERTY(QString valueError READ valueError NOTIFY changed FINAL)
  Q_PROPERTY(QString batchHelper READ batchHelper NOTIFY changed FINAL)
  Q_PROPERTY(QString batchError READ batchError NOTIFY changed FINAL)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed FINAL)

 public:
  struct Config {
    std::vector<MapEntry> entries;    // the working map, for the repeat test
    std::optional<MapEntry> editing;  // none: adding (batch offered)
    int keyMaxLength = 0;             // 0: no limit
    int valueMaxLength = 0;
    QString mapTitle;  // the batch field's label: the page's title
    // Keys the map cannot take although it has no entry for them (keys other fields own).
    std::vector<std::string> moreTaken = {};
    // Header names: "Host" is taken by "host".
    bool ignoreKeyCase = false;
  };

  explicit MapEntryForm(Config config, QObject* parent = nullptr);

  QString title() const;
  bool batchOffered() const { return !config_.editing.has_value(); }
  bool batchMode() const { return batch_; }
  QString toggleTip() const;
  QString key() const { return key_; }
  void setKey(const QString& key);
  QString value() const { return value_; }
  void setValue(const QString& value);
  QString batchText() const { return batchText_; }
  void setBatchText(const QString& text);
  int keyMaxLength() const { return config_.keyMaxLength; }
  int valueMaxLength() const { return config_.valueMaxLength; }
  QString keyError() const { return keyTouched_ ? keyProblem().value_or(QString()) : QString(); }
  QString valueError() const {
    return valueTouched_ ? valueProblem().value_or(QString()) : QString();
  }
  QString batchHelper() const;
  QString batchError() const;
  bool canSubmit() const;

  // The trimmed key's and value's problems in the current language, or none.
  std::optional<QString> keyProblem() const;
  std::optional<QString> valueProblem() const;

  Q_INVOKABLE void toggleBatch();
  // Confirm or Enter: true when the form passes, and then result() holds the entries.
  Q_INVOKABLE bool submit();
  const std::vector<MapEntry>& result() const { return result_; }

 signals:
  void changed();
  void accepted();

 private:
  void parseBatch();
  bool isTaken(const std::string& key) const;

  Config config_;
  QString key_;
  QString value_;
  QString batchText_;
  bool batch_ = false;
  bool keyTouched_ = false;
  bool valueTouched_ = false;
  std::optional<ParsedInput<MapEntry>> parsed_;
  std::vector<MapEntry> result_;
};

}  // namespace tw::ui
