/*
 * Checks what the entry dialog holds and turns it into the entries to store. The setters keep the
 * raw text and emit changed(), and the single entry's checks trim and test it anew at each read.
 * Batch text is instead parsed into parsed_ whenever it changes, and the preview, the error and
 * canSubmit() read that. submit() applies the same checks, fills result_ and emits accepted().
 * Both modes keep their own text, so toggling loses neither.
 */
#include "viewkit/map_entry_form.h"

#include <climits>
#include <set>
#include <string>

#include "ui/form/form_messages.h"
#include "models/clash/proxy_field_path.h"
#include "ui/form/input_parsing.h"

namespace tw::ui {

namespace {

std::string trimmed(const QString& text) { return tw::detail::trimmedText(text.toStdString()); }

// Lengths count UTF-16 units, as the fields' own limits do.
bool tooLong(const std::string& text, int limit) {
  // A text exactly at the limit passes: with a limit of 3, "abc" is accepted and "abcd" is too
  // long.
  return limit > 0 && tw::detail::utf16Length(text) > limit;
}

// A batch takes every line; no limit is no limit here either.
int batchLimit(int limit) { return limit > 0 ? limit : INT_MAX; }

}  // namespace

MapEntryForm::MapEntryForm(Config config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  // The members are set directly, not through the setters, so an edit opens with both fields
  // untouched and shows no message.
  if (config_.editing) {
    key_ = QString::fromStdString(config_.editing->first);
    value_ = QString::fromStdString(config_.editing->second);
  }
}

QString MapEntryForm::title() const {
  if (batch_) return form::text("batchAdd");
  return form::text(config_.editing ? "edit" : "add");
}

QString MapEntryForm::toggleTip() const {
  if (!batchOffered()) return {};
  return form::text(batch_ ? "singleAdd" : "batchAdd");
}

void MapEntryForm::setKey(const QString& key) {
  if (key == key_) return;
  key_ = key;
  keyTouched_ = true;
  emit changed();
}

void MapEntryForm::setValue(const QString& value) {
  if (value == value_) return;
  value_ = value;
  valueTouched_ = true;
  emit changed();
}

void MapEntryForm::setBatchText(const QString& text) {
  if (text == batchText_) return;
  batchText_ = text;
  parseBatch();
  emit changed();
}

// Reports the first problem only, in the order empty, too long, taken. It works whether or not the
// field was touched; keyError() is what holds the message back until then.
std::optional<QString> MapEntryForm::keyProblem() const {
  const std::string key = trimmed(key_);
  if (key.empty()) return form::emptyTip(form::keyLabel());
  if (tooLong(key, config_.keyMaxLength))
    return form::maxLengthTip(form::keyLabel(), config_.keyMaxLength);
  if (isTaken(key)) return form::existsTip(form::keyLabel());
  return std::nullopt;
}

// The edited entry's own key passes, compared exactly; the others compare as the map does.
bool MapEntryForm::isTaken(const std::string& key) const {
  if (config_.editing && config_.editing->first == key) return false;
  const auto same = [this, folded = asciiLower(key), &key](const std::string& other) {
    return config_.ignoreKeyCase ? asciiLower(other) == folded : other == key;
  };
  for (const auto& [k, v] : config_.entries)
    if (same(k)) return true;
  for (const std::string& k : config_.moreTaken)
    if (same(k)) return true;
  return false;
}

std::optional<QString> MapEntryForm::valueProblem() const {
  const std::string value = trimmed(value_);
  if (value.empty()) return form::emptyTip(form::valueLabel());
  if (tooLong(value, config_.valueMaxLength))
    return form::maxLengthTip(form::valueLabel(), config_.valueMaxLength);
  return std::nullopt;
}

void MapEntryForm::parseBatch() {
  // The parser gets one set of taken keys, so the entries and moreTaken block a batch line just as
  // isTaken() blocks a single key.
  std::set<std::string> taken;
  for (const auto& [k, v] : config_.entries) taken.insert(k);
  taken.insert(config_.moreTaken.begin(), config_.moreTaken.end());
  parsed_ = parseMapInput(batchText_.toStdString(), taken, config_.ignoreKeyCase,
                          batchLimit(config_.keyMaxLength), batchLimit(config_.valueMaxLength));
}

QString MapEntryForm::batchHelper() const {
  // An empty batch is parsed too, when toggleBatch() opens it. Testing the text as well keeps the
  // general hint there instead of a preview counting 0 and 0.
  if (parsed_ && !batchText_.trimmed().isEmpty()) {
    const TextArg args[] = {qint64(parsed_->entries.size()), qint64(parsed_->skipped)};
    return form::text("batchPreviewTip", args);
  }
  return form::text("batchMapInputTip");
}

QString MapEntryForm::batchError() const {
  if (!parsed_) return {};
  return form::batchErrorOf(parsed_->issues, static_cast<int>(parsed_->entries.size()), false,
                            config_.mapTitle, [this](const InputIssue& issue) {
                              switch (issue.kind) {
                                case InputIssueKind::keyTooLong:
                                  return form::maxLengthTip(form::keyLabel(), config_.keyMaxLength);
                                case InputIssueKind::valueTooLong:
                                  return form::maxLengthTip(form::valueLabel(),
                                                            config_.valueMaxLength);
                                // Whatever is not a length problem reads as an empty value, so an
                                // issue kind added to the parser needs its own case here to get
                                // another message.
                                default:
                                  return form::emptyTip(form::valueLabel());
                              }
                            });
}

// A single entry can always be submitted, because submit() itself brings up the messages of its
// fields. A batch needs a valid parse with at least one entry, so text that yields none cannot be
// confirmed.
bool MapEntryForm::canSubmit() const {
  if (!batch_) return true;
  return parsed_ && parsed_->isValid() && !parsed_->entries.empty();
}

void MapEntryForm::toggleBatch() {
  if (!batchOffered()) return;
  batch_ = !batch_;
  if (batch_) {
    // A single entry typed so far moves over only into an empty batch field.
    const std::string key = trimmed(key_), value = trimmed(value_);
    // Key "a" with value "1" becomes the line "a 1"; with no value the key stands alone, without a
    // trailing blank. A value without a key is not moved and stays in its field.
    if (batchText_.isEmpty() && !key.empty())
      batchText_ = QString::fromStdString(value.empty() ? key : key + " " + value);
    // batchText_ was set here without setBatchText(), so it must be parsed before changed() makes
    // QML read the preview.
    parseBatch();
  }
  emit changed();
}

bool MapEntryForm::submit() {
  if (!canSubmit()) return false;
  if (batch_) {
    result_ = parsed_->entries;
  } else {
    // Marking both fields lets keyError() and valueError() speak for a field the user never typed
    // in.
    keyTouched_ = valueTouched_ = true;
    if (keyProblem() || valueProblem()) {
      emit changed();
      return false;
    }
    result_ = {{trimmed(key_), trimmed(value_)}};
  }
  // result_ is filled before the signal, since a directly connected slot may read it at once.
  emit accepted();
  return true;
}

}  // namespace tw::ui

#include "moc_map_entry_form.cpp"
