/*
 * Keeps the texts of a name-and-URL form and decides when its problems are shown. In single mode
 * the check runs on demand and stays silent until a submit has failed; in batch mode every text
 * change is parsed at once and the outcome kept in parsed_. One URL check serves both modes, with
 * a length test added for batch tokens. A submit either fills result_ and emits accepted(), or
 * marks the form as submitted and emits changed().
 */
#include "ui/form/named_url_form.h"

#include <QUrl>
#include <utility>

#include "ui/form/form_messages.h"
#include "ui/form/input_parsing.h"
#include "ui/form/web_address.h"

namespace tw::ui {

// label_ and url_ start from config_, not from the parameter, which has been moved from by then.
// This relies on config_ being declared before them in the class.
NamedUrlForm::NamedUrlForm(Config config, QObject* parent)
    : QObject(parent), config_(std::move(config)), label_(config_.label), url_(config_.url) {}

std::optional<QString> NamedUrlForm::providerUrlProblem(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return form::emptyTip(form::urlLabel());
  // Strict mode makes QUrl reject malformed input rather than repair it.
  const QUrl url(trimmed, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return form::text("providerUrlTip");
  return std::nullopt;
}

QString NamedUrlForm::title() const { return batch_ ? form::text("batchImport") : config_.title; }

QString NamedUrlForm::toggleText() const {
  return form::text(batch_ ? "singleImport" : "batchImport");
}

void NamedUrlForm::setLabel(const QString& text) {
  if (text == label_) return;
  // Longer text is cut to the limit, so the single fields need no length message.
  label_ = text.left(kLabelLimit);
  emit changed();
}

void NamedUrlForm::setUrl(const QString& text) {
  if (text == url_) return;
  url_ = text.left(kUrlLimit);
  emit changed();
}

void NamedUrlForm::setBatchText(const QString& text) {
  // The same text is skipped only once a parse exists; setting an empty text the first time still
  // fills parsed_.
  if (text == batchText_ && parsed_) return;
  batchText_ = text;
  parseBatch();
  emit changed();
}

std::optional<QString> NamedUrlForm::urlProblem(const QString& text) const {
  // A given validator replaces the whole default check, the empty test included, and gets the text
  // untrimmed.
  if (config_.urlValidator) return config_.urlValidator(text);
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return form::emptyTip(form::urlLabel());
  if (!isWebAddress(trimmed)) return form::urlTip(form::urlLabel());
  return std::nullopt;
}

std::optional<QString> NamedUrlForm::batchUrlProblem(const QString& token) const {
  // Batch text is not cut the way setUrl() cuts, so the length is tested per token: 2048 units
  // pass, 2049 do not.
  if (token.size() > kUrlLimit) return form::maxLengthTip(form::urlLabel(), kUrlLimit);
  return urlProblem(token);
}

// Stops at the first problem, the label's before the URL's, so labelError() and urlError() are
// never both true.
std::optional<NamedUrlForm::Problem> NamedUrlForm::singleProblem() const {
  if (config_.labelValidator)
    if (auto p = config_.labelValidator(label_)) return Problem{Field::label, *p};
  if (auto p = urlProblem(url_)) return Problem{Field::url, *p};
  return std::nullopt;
}

QString NamedUrlForm::errorText() const {
  if (batch_) {
    if (!parsed_) return {};
    return form::batchErrorOf(
        parsed_->issues, static_cast<int>(parsed_->entries.size()), submitted_, form::urlLabel(),
        [this](const InputIssue& i) {
          return batchUrlProblem(QString::fromStdString(i.raw)).value_or(QString());
        });
  }
  if (!submitted_) return {};
  const auto p = singleProblem();
  return p ? p->text : QString();
}

bool NamedUrlForm::labelError() const {
  if (batch_ || !submitted_) return false;
  const auto p = singleProblem();
  return p && p->field == Field::label;
}

bool NamedUrlForm::urlError() const {
  if (batch_ || !submitted_) return false;
  const auto p = singleProblem();
  return p && p->field == Field::url;
}

QString NamedUrlForm::batchPreview() const {
  if (!parsed_ || batchText_.trimmed().isEmpty()) return form::text("batchUrlInputTip");
  const TextArg args[] = {qint64(parsed_->entries.size()), qint64(parsed_->skipped)};
  return form::text("batchPreviewTip", args);
}

void NamedUrlForm::parseBatch() {
  parsed_ =
      parseUrlInput(batchText_.toStdString(), config_.takenUrls, [this](const std::string& t) {
        // The parser learns only pass or fail; errorText() runs the same check again on the raw
        // token to get the message.
        return !batchUrlProblem(QString::fromStdString(t)).has_value();
      });
}

void NamedUrlForm::toggleBatch() {
  if (!batchOffered()) return;
  batch_ = !batch_;
  // A failed submit in one mode must not make the other open with errors.
  submitted_ = false;
  if (batch_) {
    // The single field's URL starts an empty batch; the single fields keep their texts.
    if (batchText_.isEmpty()) batchText_ = url_.trimmed();
    parseBatch();
  }
  emit changed();
}

bool NamedUrlForm::submit() {
  // Cleared first, so a failed submit leaves no entries from an earlier one.
  result_.clear();
  if (batch_) {
    // At least one entry has to remain: a batch holding nothing but taken URLs does not pass.
    if (parsed_ && parsed_->isValid() && !parsed_->entries.empty()) {
      for (const std::string& u : parsed_->entries)
        result_.push_back({QString(), QString::fromStdString(u)});
      emit accepted();
      return true;
    }
  } else if (!singleProblem()) {
    result_.push_back({label_.trimmed(), url_.trimmed()});
    emit accepted();
    return true;
  }
  // Set before changed() is emitted, because the error getters that listeners then read depend on
  // it.
  submitted_ = true;
  emit changed();
  return false;
}

}  // namespace tw::ui

#include "moc_named_url_form.cpp"
