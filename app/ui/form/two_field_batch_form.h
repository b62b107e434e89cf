// TwoFieldBatchForm: what the two-field forms with a batch mode share (the map entry and the
// name-and-URL forms): the two texts, the mode switch, the submitted flag that holds errors back
// until a confirm fails, the batch parse with its error banner, and what a confirm returns.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "ui/form/parsed_input.h"

namespace tw::ui {

class TwoFieldBatchForm : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the base of the two-field forms")
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY configChanged FINAL)
  Q_PROPERTY(QString batchText READ batchText WRITE setBatchText NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool submitted READ submitted NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY stateChanged FINAL)
  // The bar's mode switch; empty where the form offers no batch mode.
  Q_PROPERTY(QString toggleText READ toggleText NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
  // The name of the row the shown problem concerns, or "".
  Q_PROPERTY(QString errorField READ errorField NOTIFY stateChanged FINAL)
  // { entries, skipped } of the last batch parse, or null.
  Q_PROPERTY(QVariant parsed READ parsedVariant NOTIFY stateChanged FINAL)

 public:
  // Which of the two fields a single-entry problem concerns.
  enum class Field { none, first, second };
  struct Issue {
    Field field = Field::none;
    QString message;
  };
  // A batch parse as the form returns it: the entries ready to hand back, in line order.
  struct Batch {
    QVariantList entries;
    int skipped = 0;
    std::vector<InputIssue> issues;
    bool isValid() const { return issues.empty(); }
  };

  explicit TwoFieldBatchForm(QObject* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& v);
  QString batchText() const { return batchText_; }
  void setBatchText(const QString& v);
  bool batchMode() const { return batch_; }
  bool submitted() const { return submitted_; }
  const std::optional<Batch>& batch() const { return parsed_; }

  virtual QString pageTitle() const = 0;
  virtual QString toggleText() const = 0;
  // The single-entry problem of the fields as they stand.
  virtual Issue issue() const = 0;
  QString errorText() const;
  QString errorField() const;
  QVariant parsedVariant() const;

  // Confirm: the entries to return, or an empty list after which the form shows its problem.
  // `accepted` carries the same entries.
  Q_INVOKABLE QVariantList submit();
  Q_INVOKABLE void toggleBatch();

 signals:
  void configChanged();
  void stateChanged();
  void accepted(const QVariantList& entries);

 protected:
  QString firstText() const { return first_; }
  QString secondText() const { return second_; }
  void setFirstText(const QString& v);
  void setSecondText(const QString& v);
  // Sets a config value and announces it; re-parses a batch that exists when `reparse`.
  template <typename T>
  void setConfig(T& slot, const T& v, bool reparse = false) {
    if (slot == v) return;
    slot = v;
    emit configChanged();
    if (reparse) reparseBatch();
    emit stateChanged();
  }
  void reparseBatch();

  virtual bool batchOffered() const = 0;
  virtual QVariantMap singleEntry() const = 0;
  virtual QString fieldName(Field field) const = 0;
  // The batch text when the form enters batch mode with an empty one.
  virtual QString batchSeed() const = 0;
  virtual Batch parseBatch(const QString& text) const = 0;
  virtual QString batchIssueMessage(const InputIssue& issue) const = 0;
  // {0} of the empty-batch message.
  virtual QString batchLabel() const = 0;

 private:
  QString title_;
  QString first_, second_, batchText_;
  bool batch_ = false;
  bool submitted_ = false;
  std::optional<Batch> parsed_;
};

}  // namespace tw::ui
