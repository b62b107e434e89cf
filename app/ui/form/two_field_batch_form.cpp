/*
 * Holds the state of both entry modes and derives the error texts from it on demand, so
 * stateChanged is what makes readers fetch them again. Subclasses supply the validation and
 * parsing through the virtual methods. In single mode errors stay hidden until submit() fails, and
 * toggleBatch() hides them again.
 */
#include "ui/form/two_field_batch_form.h"

#include "ui/form/form_messages.h"

namespace tw::ui {

TwoFieldBatchForm::TwoFieldBatchForm(QObject* parent) : QObject(parent) {}

void TwoFieldBatchForm::setTitle(const QString& v) { setConfig(title_, v); }

void TwoFieldBatchForm::setFirstText(const QString& v) {
  if (v == first_) return;
  first_ = v;
  emit stateChanged();
}

void TwoFieldBatchForm::setSecondText(const QString& v) {
  if (v == second_) return;
  second_ = v;
  emit stateChanged();
}

void TwoFieldBatchForm::setBatchText(const QString& v) {
  // An equal text still goes through while no parse exists, so setting "" on a fresh form produces
  // one.
  if (v == batchText_ && parsed_) return;
  batchText_ = v;
  parsed_ = parseBatch(batchText_);
  emit stateChanged();
}

void TwoFieldBatchForm::reparseBatch() {
  // Emits nothing itself: setConfig() calls this between its two signals, so stateChanged finds
  // the new parse in place.
  if (parsed_) parsed_ = parseBatch(batchText_);
}

QString TwoFieldBatchForm::errorText() const {
  if (batch_) {
    if (!parsed_) return submitted_ ? form::emptyTip(batchLabel()) : QString();
    return form::batchErrorOf(parsed_->issues, static_cast<int>(parsed_->entries.size()),
                              submitted_, batchLabel(),
                              [this](const InputIssue& i) { return batchIssueMessage(i); });
  }
  if (!submitted_) return {};
  return issue().message;
}

QString TwoFieldBatchForm::errorField() const {
  if (batch_ || !submitted_) return {};
  const Field field = issue().field;
  return field == Field::none ? QString() : fieldName(field);
}

QVariant TwoFieldBatchForm::parsedVariant() const {
  if (!parsed_) return {};
  return QVariantMap{{"entries", static_cast<int>(parsed_->entries.size())},
                     {"skipped", parsed_->skipped}};
}

QVariantList TwoFieldBatchForm::submit() {
  QVariantList entries;
  if (!batch_) {
    if (issue().field == Field::none) entries.append(singleEntry());
  } else if (parsed_ && parsed_->isValid()) {
    entries = parsed_->entries;
  }
  // Also reached by a batch that parsed without issues but holds no entries: it counts as a failed
  // confirm, and accepted is not emitted.
  if (entries.isEmpty()) {
    submitted_ = true;
    emit stateChanged();
    return {};
  }
  emit accepted(entries);
  return entries;
}

void TwoFieldBatchForm::toggleBatch() {
  // Only entering batch mode depends on the offer; a form already in it can still leave.
  if (!batch_ && !batchOffered()) return;
  batch_ = !batch_;
  submitted_ = false;
  if (batch_) {
    // The seed fills only an empty text, so a batch typed earlier survives switching back and
    // forth.
    if (batchText_.isEmpty()) batchText_ = batchSeed();
    parsed_ = parseBatch(batchText_);
  }
  emit stateChanged();
}

}  // namespace tw::ui

#include "moc_two_field_batch_form.cpp"
