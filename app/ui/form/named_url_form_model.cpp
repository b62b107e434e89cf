/*
 * Checks a form with a label and a URL, and turns pasted text into a batch of URLs. In single mode
 * issue() runs the label check and then validateUrl, which picks one of three URL checks. In batch
 * mode parseBatch hands validateBatchUrl to parseUrlInput as its accept test, and
 * batchIssueMessage runs the same check again to word each rejected token. Both modes therefore
 * judge a URL by the same rules, apart from the length limit added for batch tokens.
 */
#include "ui/form/named_url_form_model.h"

#include <QUrl>
#include <set>

#include "ui/form/form_messages.h"
#include "ui/form/input_parsing.h"
#include "ui/form/web_address.h"

namespace tw::ui {

NamedUrlFormModel::NamedUrlFormModel(QObject* parent) : TwoFieldBatchForm(parent) {}

void NamedUrlFormModel::setLabelValidatorJs(const QJSValue& v) {
  labelValidatorJs_ = v;
  if (v.isCallable()) {
    // The lambda calls the stored member, so labelValidatorJs_ must be assigned as well. An answer
    // that is not a string, such as undefined or a thrown error, counts as no problem.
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
  // Batch entries were accepted by the previous check, so the text is parsed again. The label
  // validator needs no such step, because batch entries carry an empty label.
  reparseBatch();
  emit stateChanged();
}

QString NamedUrlFormModel::validateProviderUrl(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return form::emptyTip(form::urlLabel());
  const QUrl parsed(trimmed, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return form::text("providerUrlTip");
  }
  return {};
}

QString NamedUrlFormModel::validateUrl(const QString& text) const {
  // A custom validator replaces both built-in checks and receives the text untrimmed.
  if (urlValidator_) return urlValidator_(text);
  if (remoteProviders_) return validateProviderUrl(text);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return form::emptyTip(form::urlLabel());
  if (!isWebAddress(trimmed)) return form::urlTip(form::urlLabel());
  return {};
}

QString NamedUrlFormModel::validateBatchUrl(const QString& token) const {
  // Counts UTF-16 units: 2048 pass, 2049 give the length tip before any URL check runs.
  if (token.size() > kUrlLimit) return form::maxLengthTip(form::urlLabel(), kUrlLimit);
  return validateUrl(token);
}

TwoFieldBatchForm::Batch NamedUrlFormModel::parseBatch(const QString& text) const {
  std::set<std::string> taken;
  for (const QString& u : takenUrls_) taken.insert(u.toStdString());
  const ParsedInput<std::string> parsed =
      parseUrlInput(text.toStdString(), taken, [this](const std::string& token) {
        return validateBatchUrl(QString::fromStdString(token)).isEmpty();
      });
  Batch batch{{}, parsed.skipped, parsed.issues};
  for (const std::string& u : parsed.entries)
    batch.entries.append(QVariantMap{{"label", QString()}, {"url", QString::fromStdString(u)}});
  return batch;
}

QString NamedUrlFormModel::batchIssueMessage(const InputIssue& issue) const {
  return validateBatchUrl(QString::fromStdString(issue.raw));
}

QString NamedUrlFormModel::batchLabel() const { return form::urlLabel(); }

NamedUrlFormModel::Issue NamedUrlFormModel::issue() const {
  // A label problem hides a URL problem until it is solved.
  if (labelValidator_) {
    const QString problem = labelValidator_(label());
    if (!problem.isEmpty()) return {kLabel, problem};
  }
  const QString problem = validateUrl(url());
  if (!problem.isEmpty()) return {kUrl, problem};
  return {};
}

QString NamedUrlFormModel::pageTitle() const {
  if (!batchMode()) return title();
  return form::text("batchImport");
}

QString NamedUrlFormModel::toggleText() const {
  if (!allowBatch_) return {};
  // Names the mode the toggle leads to, not the current one.
  return form::text(batchMode() ? "singleImport" : "batchImport");
}

QVariantMap NamedUrlFormModel::singleEntry() const {
  return {{"label", label().trimmed()}, {"url", url().trimmed()}};
}

QString NamedUrlFormModel::fieldName(Field field) const {
  return field == kLabel ? QStringLiteral("label") : QStringLiteral("url");
}

}  // namespace tw::ui

#include "moc_named_url_form_model.cpp"
