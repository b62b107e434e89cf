// NamedUrlFormModel: the state and rules of the name-and-URL form: the URL checks (any web address,
// or remote providers only), the batch of URLs with its taken ones dropped and counted, the
// mode switch and what a submit returns.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

#include "common/parsed_input.h"

namespace tw::ui {

class NamedUrlFormModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY configChanged)
  Q_PROPERTY(bool allowBatch READ allowBatch WRITE setAllowBatch NOTIFY configChanged)
  Q_PROPERTY(QStringList takenUrls READ takenUrls WRITE setTakenUrls NOTIFY configChanged)
  // The rule-provider check: only http and https URLs.
  Q_PROPERTY(
      bool remoteProviders READ remoteProviders WRITE setRemoteProviders NOTIFY configChanged)
  // name => problem text or empty; from QML.
  Q_PROPERTY(
      QJSValue labelValidator READ labelValidatorJs WRITE setLabelValidatorJs NOTIFY configChanged)

  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY stateChanged)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY stateChanged)
  Q_PROPERTY(QString batchText READ batchText WRITE setBatchText NOTIFY stateChanged)
  Q_PROPERTY(bool batchMode READ batchMode NOTIFY stateChanged)
  Q_PROPERTY(bool submitted READ submitted NOTIFY stateChanged)

  Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY stateChanged)
  // "Batch import" / "Single import"; empty without batch mode.
  Q_PROPERTY(QString toggleText READ toggleText NOTIFY stateChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
  // "label", "url" or "".
  Q_PROPERTY(QString errorField READ errorField NOTIFY stateChanged)
  Q_PROPERTY(QVariant parsed READ parsedVariant NOTIFY stateChanged)

 public:
  static constexpr int kLabelLimit = 64;
  static constexpr int kUrlLimit = 2048;
  enum class Field { none, label, url };
  struct Issue {
    Field field = Field::none;
    QString message;
  };
  using Validator = std::function<QString(const QString&)>;

  explicit NamedUrlFormModel(QObject* parent = nullptr);

  QString title() const { return title_; }
  void setTitle(const QString& v);
  bool allowBatch() const { return allowBatch_; }
  void setAllowBatch(bool v);
  QStringList takenUrls() const { return takenUrls_; }
  void setTakenUrls(const QStringList& v);
  bool remoteProviders() const { return remoteProviders_; }
  void setRemoteProviders(bool v);
  QJSValue labelValidatorJs() const { return labelValidatorJs_; }
  void setLabelValidatorJs(const QJSValue& v);
  void setLabelValidator(Validator v);
  void setUrlValidator(Validator v);

  QString label() const { return label_; }
  void setLabel(const QString& v);
  QString url() const { return url_; }
  void setUrl(const QString& v);
  QString batchText() const { return batchText_; }
  void setBatchText(const QString& v);
  bool batchMode() const { return batch_; }
  bool submitted() const { return submitted_; }

  QString pageTitle() const;
  QString toggleText() const;
  QString errorText() const;
  QString errorField() const;
  QVariant parsedVariant() const;
  const std::optional<ParsedInput<std::string>>& parsedInput() const { return parsed_; }

  Issue issue() const;
  QString validateUrl(const QString& text) const;
  QString validateBatchUrl(const QString& token) const;
  // The rule-provider check on its own.
  static QString validateProviderUrl(const QString& text);

  // Submit: [{ label, url }] (label empty in batch mode), or an empty list after which the form
  // shows its problem. `accepted` carries the same entries.
  Q_INVOKABLE QVariantList submit();
  Q_INVOKABLE void toggleBatch();

 signals:
  void configChanged();
  void stateChanged();
  void accepted(const QVariantList& entries);

 private:
  void parseBatch();

  QString title_;
  bool allowBatch_ = false;
  QStringList takenUrls_;
  bool remoteProviders_ = false;
  QJSValue labelValidatorJs_;
  Validator labelValidator_;
  Validator urlValidator_;
  QString label_, url_, batchText_;
  bool batch_ = false;
  bool submitted_ = false;
  std::optional<ParsedInput<std::string>> parsed_;
};

}  // namespace tw::ui
