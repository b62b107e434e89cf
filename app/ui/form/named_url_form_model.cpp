#include "ui/form/named_url_form_model.h"

#include <QUrl>
#include <set>

#include "common/base/web_uri.h"
#include "common/input_parsing.h"
#include "l10n/app_localizations.h"
#include "ui/form/form_messages.h"

namespace tw::ui {

NamedUrlFormModel::NamedUrlFormModel(QObject* parent) : QObject(parent) {}

void NamedUrlFormModel::setTitle(const QString& v) {
  if (v == title_) return;
  title_ = v;
  emit configChanged();
  emit stateChanged();
}

void NamedUrlFormModel::setAllowBatch(bool v) {
  if (v == allowBatch_) return;
  allowBatch_ = v;
  emit configChanged();
  emit stateChanged();
}

void NamedUrlFormModel::setTakenUrls(const QStringList& v) {
  if (v == takenUrls_) return;
  takenUrls_ = v;
  emit configChanged();
  if (parsed_) parseBatch();
  emit stateChanged();
}

void NamedUrlFormModel::setRemoteProviders(bool v) {
  if (v == remoteProviders_) return;
  remoteProviders_ = v;
  emit configChanged();
  if (parsed_) parseBatch();
  emit stateChanged();
}

void NamedUrlFormModel::setLabelValidatorJs(const QJSValue& v) {
  labelValidatorJs_ = v;
  if (v.isCallable()) {
    labelValidator_ = [this](const QString& text) {
      const QJSValue answer = labelValidatorJs_.call({QJSValue(text)});
      return answer.isString() ? answer.toString() : QString();
    };
  } else {
    labelValidator_ = nullptr;
  }
  emit configChanged();
  emit stateChanged();
}

void NamedUrlFormModel::setLabelValidator(Validator v) {
  labelValidator_ = std::move(v);
  emit stateChanged();
}

void NamedUrlFormModel::setUrlValidator(Validator v) {
  urlValidator_ = std::move(v);
  if (parsed_) parseBatch();
  emit stateChanged();
}

void NamedUrlFormModel::setLabel(const QString& v) {
  if (v == label_) return;
  label_ = v;
  emit stateChanged();
}

void NamedUrlFormModel::setUrl(const QString& v) {
  if (v == url_) return;
  url_ = v;
  emit stateChanged();
}

void NamedUrlFormModel::setBatchText(const QString& v) {
  if (v == batchText_ && parsed_) return;
  batchText_ = v;
  parseBatch();
  emit stateChanged();
}

QString NamedUrlFormModel::validateProviderUrl(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return form::emptyTip(form::urlLabel());
  const QUrl parsed(trimmed, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    const auto c = form::catalog();
    return c ? c->providerUrlTip() : QString();
  }
  return {};
}

QString NamedUrlFormModel::validateUrl(const QString& text) const {
  if (urlValidator_) return urlValidator_(text);
  if (remoteProviders_) return validateProviderUrl(text);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return form::emptyTip(form::urlLabel());
  if (!isUrl(trimmed.toStdString())) return form::urlTip(form::urlLabel());
  return {};
}

QString NamedUrlFormModel::validateBatchUrl(const QString& token) const {
  if (token.size() > kUrlLimit) return form::maxLengthTip(form::urlLabel(), kUrlLimit);
  return validateUrl(token);
}

void NamedUrlFormModel::parseBatch() {
  std::set<std::string> taken;
  for (const QString& u : takenUrls_) taken.insert(u.toStdString());
  parsed_ = parseUrlInput(batchText_.toStdString(), taken, [this](const std::string& token) {
    return validateBatchUrl(QString::fromStdString(token)).isEmpty();
  });
}

NamedUrlFormModel::Issue NamedUrlFormModel::issue() const {
  if (labelValidator_) {
    const QString problem = labelValidator_(label_);
    if (!problem.isEmpty()) return {Field::label, problem};
  }
  const QString problem = validateUrl(url_);
  if (!problem.isEmpty()) return {Field::url, problem};
  return {};
}

QString NamedUrlFormModel::pageTitle() const {
  if (!batch_) return title_;
  const auto c = form::catalog();
  return c ? c->batchImport() : QString();
}

QString NamedUrlFormModel::toggleText() const {
  const auto c = form::catalog();
  if (!c || !allowBatch_) return {};
  return batch_ ? c->singleImport() : c->batchImport();
}

QString NamedUrlFormModel::errorText() const {
  if (batch_) {
    if (!parsed_) return submitted_ ? form::emptyTip(form::urlLabel()) : QString();
    return form::batchErrorOf(
        parsed_->issues, static_cast<int>(parsed_->entries.size()), submitted_, form::urlLabel(),
        [this](const InputIssue& i) { return validateBatchUrl(QString::fromStdString(i.raw)); });
  }
  if (!submitted_) return {};
  return issue().message;
}

QString NamedUrlFormModel::errorField() const {
  if (batch_ || !submitted_) return {};
  switch (issue().field) {
    case Field::label:
      return QStringLiteral("label");
    case Field::url:
      return QStringLiteral("url");
    case Field::none:
      break;
  }
  return {};
}

QVariant NamedUrlFormModel::parsedVariant() const {
  if (!parsed_) return {};
  return QVariantMap{{"entries", static_cast<int>(parsed_->entries.size())},
                     {"skipped", parsed_->skipped}};
}

QVariantList NamedUrlFormModel::submit() {
  QVariantList entries;
  if (!batch_) {
    if (issue().field == Field::none)
      entries.append(QVariantMap{{"label", label_.trimmed()}, {"url", url_.trimmed()}});
  } else if (parsed_ && parsed_->isValid()) {
    for (const std::string& u : parsed_->entries)
      entries.append(QVariantMap{{"label", QString()}, {"url", QString::fromStdString(u)}});
  }
  if (entries.isEmpty()) {
    submitted_ = true;
    emit stateChanged();
    return {};
  }
  emit accepted(entries);
  return entries;
}

void NamedUrlFormModel::toggleBatch() {
  if (!allowBatch_ && !batch_) return;
  batch_ = !batch_;
  submitted_ = false;
  if (batch_) {
    if (batchText_.isEmpty()) batchText_ = url_.trimmed();
    parseBatch();
  }
  emit stateChanged();
}

}  // namespace tw::ui
