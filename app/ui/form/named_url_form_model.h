// NamedUrlFormModel: the state and rules of the name-and-URL form: the URL checks (any web address,
// or remote providers only), the batch of URLs with its taken ones dropped and counted, and the
// titles of each mode.
#pragma once

#include <QJSValue>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "ui/form/two_field_batch_form.h"

namespace tw::ui {

class NamedUrlFormModel : public TwoFieldBatchForm {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool allowBatch READ allowBatch WRITE setAllowBatch NOTIFY configChanged FINAL)
  Q_PROPERTY(QStringList takenUrls READ takenUrls WRITE setTakenUrls NOTIFY configChanged FINAL)
  // The rule-provider check: only http and https URLs.
  Q_PROPERTY(
      bool remoteProviders READ remoteProviders WRITE setRemoteProviders NOTIFY configChanged FINAL)
  // name => problem text or empty; from QML.
  Q_PROPERTY(QJSValue labelValidator READ labelValidatorJs WRITE setLabelValidatorJs NOTIFY
                 configChanged FINAL)

  Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY stateChanged FINAL)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY stateChanged FINAL)

 public:
  static constexpr int kLabelLimit = 64;
  static constexpr int kUrlLimit = 2048;
  static constexpr Field kLabel = Field::first;
  static constexpr Field kUrl = Field::second;
  using Validator = std::function<QString(const QString&)>;

  explicit NamedUrlFormModel(QObject* parent = nullptr);

  bool allowBatch() const { return allowBatch_; }
  void setAllowBatch(bool v) { setConfig(allowBatch_, v); }
  QStringList takenUrls() const { return takenUrls_; }
  void setTakenUrls(const QStringList& v) { setConfig(takenUrls_, v, true); }
  bool remoteProviders() const { return remoteProviders_; }
  void setRemoteProviders(bool v) { setConfig(remoteProviders_, v, true); }
  QJSValue labelValidatorJs() const { return labelValidatorJs_; }
  void setLabelValidatorJs(const QJSValue& v);
  void setLabelValidator(Validator v);
  void setUrlValidator(Validator v);

  QString label() const { return firstText(); }
  void setLabel(const QString& v) { setFirstText(v); }
  QString url() const { return secondText(); }
  void setUrl(const QString& v) { setSecondText(v); }

  QString pageTitle() const override;
  QString toggleText() const override;
  Issue issue() const override;
  QString validateUrl(const QString& text) const;
  QString validateBatchUrl(const QString& token) const;
  // The rule-provider check on its own.
  static QString validateProviderUrl(const QString& text);

 protected:
  bool batchOffered() const override { return allowBatch_; }
  QVariantMap singleEntry() const override;
  QString fieldName(Field field) const override;
  QString batchSeed() const override { return url().trimmed(); }
  Batch parseBatch(const QString& text) const override;
  QString batchIssueMessage(const InputIssue& issue) const override;
  QString batchLabel() const override;

 private:
  bool allowBatch_ = false;
  QStringList takenUrls_;
  bool remoteProviders_ = false;
  QJSValue labelValidatorJs_;
  Validator labelValidator_;
  Validator urlValidator_;
};

}  // namespace tw::ui
