// ListEntryForm: the entry dialog of a text list's editor: one value to add or edit, or, while
// adding, many typed at once in batch mode. It holds the list's rules (longest entry, the item
// check, no repeats of listed entries) and answers the values to store, or nothing while the
// entry does not pass.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/form/parsed_input.h"

namespace tw::ui {

class ListEntryForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its list editor")
  // "Batch add" in batch mode, else "Add" or "Edit".
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(bool batchOffered READ batchOffered CONSTANT FINAL)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY changed FINAL)
  // The header toggle's tooltip: "Single add" in batch mode, else "Batch add".
  Q_PROPERTY(QString toggleTip READ toggleTip NOTIFY changed FINAL)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
  Q_PROPERTY(QString batchText READ batchText WRITE setBatchText NOTIFY changed FINAL)
  Q_PROPERTY(int maxLength READ maxLength CONSTANT FINAL)
  // The single field's message, once the user typed or tried to submit.
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
  // The batch field's helper line (the preview, or the tip while blank) and its issue lines.
  Q_PROPERTY(QString batchHelper READ batchHelper NOTIFY changed FINAL)
  Q_PROPERTY(QString batchError READ batchError NOTIFY changed FINAL)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed FINAL)

 public:
  // An entry's problem in the current language, or none when it passes.
  using ItemCheck = std::function<std::optional<QString>(const std::string&)>;
  struct Config {
    std::vector<std::string> entries;  // the working list, for the repeat test
    std::optional<std::string> value;  // editing this entry; none: adding (batch offered)
    int maxLength = 0;
    // The batch field's label: the page's title.
    QString listTitle;
    ItemCheck itemCheck;
  };

  explicit ListEntryForm(Config config, QObject* parent = nullptr);

  QString title() const;
  bool batchOffered() const { return !config_.value.has_value(); }
  bool batchMode() const { return batch_; }
  QString toggleTip() const;
  QString text() const { return text_; }
  void setText(const QString& text);
  QString batchText() const { return batchText_; }
  void setBatchText(const QString& text);
  int maxLength() const { return config_.maxLength; }
  QString errorText() const {
    return interacted_ ? singleProblem().value_or(QString()) : QString();
  }
  QString batchHelper() const;
  QString batchError() const;
  bool canSubmit() const;

  // The single value's problem as the list validator words it, or none.
  std::optional<QString> singleProblem() const;
  const std::optional<ParsedInput<std::string>>& parsedBatch() const { return parsed_; }

  Q_INVOKABLE void toggleBatch();
  // Confirm or Enter: true when the form passes, and then result() holds the values.
  Q_INVOKABLE bool submit();
  const std::vector<std::string>& result() const { return result_; }

 signals:
  void changed();
  void accepted();

 private:
  QString issueMessage(const InputIssue& issue) const;
  void parseBatch();

  Config config_;
  QString text_;
  QString batchText_;
  bool batch_ = false;
  bool interacted_ = false;
  std::optional<ParsedInput<std::string>> parsed_;
  std::vector<std::string> result_;
};

}  // namespace tw::ui
