/*
 * Runs single and batch input through the same list parser, so both split and limit values alike.
 * Single mode parses on demand and insists on exactly one value; batch mode parses whenever its
 * text changes or the mode is entered, and keeps the outcome in parsed_ for the helper line, the
 * error lines and the submit test. A passing submit fills result_ before it emits accepted(), so a
 * listener can read the values at once.
 */
#include "ui/form/list_entry_form.h"

#include <algorithm>
#include <set>

#include "ui/form/form_messages.h"
#include "ui/form/input_parsing.h"

namespace tw::ui {

namespace {

QString lengthTip(int limit) { return form::maxLengthTip(form::valueLabel(), limit); }

// Zero or a negative length means no limit, which the parser takes as an absent value.
std::optional<int> limitOf(int maxLength) {
  return maxLength > 0 ? std::optional<int>(maxLength) : std::nullopt;
}

}  // namespace

ListEntryForm::ListEntryForm(Config config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  if (config_.value) text_ = QString::fromStdString(*config_.value);
}

QString ListEntryForm::title() const {
  if (batch_) return form::text("batchAdd");
  return form::text(config_.value ? "edit" : "add");
}

QString ListEntryForm::toggleTip() const {
  if (!batchOffered()) return {};
  return form::text(batch_ ? "singleAdd" : "batchAdd");
}

void ListEntryForm::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  interacted_ = true;
  emit changed();
}

void ListEntryForm::setBatchText(const QString& text) {
  if (text == batchText_) return;
  batchText_ = text;
  parseBatch();
  emit changed();
}

// The order decides which message wins: too long, then empty, then more than one value, then
// already listed, and the item check last. "a.com,b.com" therefore gets the single value tip
// before either part is looked up.
std::optional<QString> ListEntryForm::singleProblem() const {
  const auto parsed = parseListInput(text_.toStdString(), {}, {}, limitOf(config_.maxLength));
  if (!parsed.issues.empty()) return lengthTip(config_.maxLength);
  if (parsed.entries.empty()) return form::emptyTip(form::valueLabel());
  if (parsed.entries.size() > 1) {
    const TextArg args[] = {form::valueLabel()};
    return form::text("singleValueTip", args);
  }
  const std::string& v = parsed.entries.front();
  const bool listed =
      std::find(config_.entries.begin(), config_.entries.end(), v) != config_.entries.end();
  // An edited entry may keep its own value. With a.com and b.com listed and a.com being edited,
  // a.com passes and b.com is reported as existing.
  if (listed && (!config_.value || v != *config_.value)) return form::existsTip(form::valueLabel());
  if (config_.itemCheck) return config_.itemCheck(v);
  return std::nullopt;
}

QString ListEntryForm::issueMessage(const InputIssue& issue) const {
  // The accept test gave the parser only a yes or no, so the check runs again on the raw value to
  // get its words.
  if (issue.kind == InputIssueKind::invalidValue && config_.itemCheck)
    return config_.itemCheck(issue.raw).value_or(QString());
  return lengthTip(config_.maxLength);
}

void ListEntryForm::parseBatch() {
  const std::set<std::string> existing(config_.entries.begin(), config_.entries.end());
  AcceptTest accept;
  // Without an item check accept stays an empty function, and issueMessage() then words any issue
  // as one of length.
  if (config_.itemCheck)
    accept = [check = config_.itemCheck](const std::string& v) { return !check(v).has_value(); };
  parsed_ = parseListInput(batchText_.toStdString(), existing, accept, limitOf(config_.maxLength));
}

QString ListEntryForm::batchHelper() const {
  if (parsed_ && !batchText_.trimmed().isEmpty()) {
    const TextArg args[] = {qint64(parsed_->entries.size()), qint64(parsed_->skipped)};
    return form::text("batchPreviewTip", args);
  }
  return form::text("batchListInputTip");
}

QString ListEntryForm::batchError() const {
  if (!parsed_) return {};
  return form::batchErrorOf(parsed_->issues, static_cast<int>(parsed_->entries.size()), false,
                            config_.listTitle,
                            [this](const InputIssue& i) { return issueMessage(i); });
}

bool ListEntryForm::canSubmit() const {
  // Single mode can always be submitted, so that a failing attempt gets to show its message.
  if (!batch_) return true;
  return parsed_ && parsed_->isValid() && !parsed_->entries.empty();
}

void ListEntryForm::toggleBatch() {
  if (!batchOffered()) return;
  batch_ = !batch_;
  if (batch_) {
    // The single text moves over only into an empty batch field.
    if (batchText_.isEmpty()) batchText_ = text_.trimmed();
    // Needed even when the text was not seeded, since parsed_ is empty until the first parse and
    // canSubmit() would stay false.
    parseBatch();
  }
  emit changed();
}

bool ListEntryForm::submit() {
  if (!canSubmit()) return false;
  if (batch_) {
    result_ = parsed_->entries;
  } else {
    // Set before the check so that errorText() shows the problem even if nothing was typed.
    interacted_ = true;
    if (singleProblem()) {
      emit changed();
      return false;
    }
    result_ = parseListInput(text_.toStdString(), {}, {}, limitOf(config_.maxLength)).entries;
  }
  emit accepted();
  return true;
}

}  // namespace tw::ui

#include "moc_list_entry_form.cpp"
