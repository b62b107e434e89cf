#include "ui/form/map_entry_form_model.h"

#include <set>

#include "common/input_parsing.h"
#include "l10n/app_localizations.h"
#include "ui/form/form_inputs.h"
#include "ui/form/form_messages.h"

namespace tw::ui {

namespace {

QVariantMap entryVariant(const QString& key, const QString& value) {
  return {{"key", key}, {"value", value}};
}

}  // namespace

MapEntryFormModel::MapEntryFormModel(QObject* parent) : QObject(parent) {}

void MapEntryFormModel::setTitle(const QString& v) {
  if (v == title_) return;
  title_ = v;
  emit configChanged();
  emit stateChanged();
}

void MapEntryFormModel::setEditing(bool v) {
  if (v == editing_) return;
  editing_ = v;
  emit configChanged();
  emit stateChanged();
}

void MapEntryFormModel::setEntryKey(const QString& v) {
  if (v == entryKey_) return;
  entryKey_ = v;
  // The fields start from the entry being edited.
  keyText_ = v;
  emit configChanged();
  emit stateChanged();
}

void MapEntryFormModel::setEntryValue(const QString& v) {
  if (v == entryValue_) return;
  entryValue_ = v;
  valueText_ = v;
  emit configChanged();
  emit stateChanged();
}

void MapEntryFormModel::setTakenKeys(const QStringList& v) {
  if (v == takenKeys_) return;
  takenKeys_ = v;
  emit configChanged();
  if (parsed_) parseBatch();
  emit stateChanged();
}

void MapEntryFormModel::setKeyLimit(int v) {
  if (v == keyLimit_) return;
  keyLimit_ = v;
  emit configChanged();
}

void MapEntryFormModel::setValueLimit(int v) {
  if (v == valueLimit_) return;
  valueLimit_ = v;
  emit configChanged();
}

void MapEntryFormModel::setIgnoreKeyCase(bool v) {
  if (v == ignoreKeyCase_) return;
  ignoreKeyCase_ = v;
  emit configChanged();
  emit stateChanged();
}

void MapEntryFormModel::setKeyText(const QString& v) {
  if (v == keyText_) return;
  keyText_ = v;
  emit stateChanged();
}

void MapEntryFormModel::setValueText(const QString& v) {
  if (v == valueText_) return;
  valueText_ = v;
  emit stateChanged();
}

void MapEntryFormModel::setBatchText(const QString& v) {
  if (v == batchText_ && parsed_) return;
  batchText_ = v;
  parseBatch();
  emit stateChanged();
}

void MapEntryFormModel::parseBatch() {
  std::set<std::string> taken;
  for (const QString& k : takenKeys_) taken.insert(k.toStdString());
  parsed_ = parseMapInput(batchText_.toStdString(), taken, ignoreKeyCase_, keyLimit_, valueLimit_);
}

QString MapEntryFormModel::pageTitle() const {
  const auto c = form::catalog();
  if (!c) return {};
  if (batch_) return c->batchAdd();
  return editing_ ? c->edit() : c->add();
}

QString MapEntryFormModel::toggleText() const {
  const auto c = form::catalog();
  if (!c || editing_) return {};
  return batch_ ? c->singleAdd() : c->batchAdd();
}

bool MapEntryFormModel::isTakenKey(const QString& key) const {
  for (const QString& t : takenKeys_) {
    // The edited entry keeps its own key.
    if (editing_ && t == entryKey_) continue;
    if (ignoreKeyCase_ ? t.toLower() == key.toLower() : t == key) return true;
  }
  return false;
}

MapEntryFormModel::Issue MapEntryFormModel::issue() const {
  const QString key = keyText_.trimmed();
  const QString value = valueText_.trimmed();
  if (key.isEmpty()) return {Field::key, form::emptyTip(form::keyLabel())};
  if (isTakenKey(key)) return {Field::key, form::existsTip(form::keyLabel())};
  if (value.isEmpty()) return {Field::value, form::emptyTip(form::valueLabel())};
  return {};
}

QString MapEntryFormModel::batchIssueMessage(const InputIssue& issue) const {
  switch (issue.kind) {
    case InputIssueKind::keyTooLong:
      return form::maxLengthTip(form::keyLabel(), keyLimit_);
    case InputIssueKind::valueTooLong:
      return form::maxLengthTip(form::valueLabel(), valueLimit_);
    case InputIssueKind::missingValue:
      return form::emptyTip(form::valueLabel());
    case InputIssueKind::invalidUrl:
    case InputIssueKind::invalidValue:
      return form::urlTip(form::valueLabel());
  }
  return {};
}

QString MapEntryFormModel::errorText() const {
  if (batch_) {
    if (!parsed_) return submitted_ ? form::emptyTip(title_) : QString();
    return form::batchErrorOf(parsed_->issues, static_cast<int>(parsed_->entries.size()),
                              submitted_, title_,
                              [this](const InputIssue& i) { return batchIssueMessage(i); });
  }
  if (!submitted_) return {};
  return issue().message;
}

QString MapEntryFormModel::errorField() const {
  if (batch_ || !submitted_) return {};
  switch (issue().field) {
    case Field::key:
      return QStringLiteral("key");
    case Field::value:
      return QStringLiteral("value");
    case Field::none:
      break;
  }
  return {};
}

QVariant MapEntryFormModel::parsedVariant() const {
  if (!parsed_) return {};
  return QVariantMap{{"entries", static_cast<int>(parsed_->entries.size())},
                     {"skipped", parsed_->skipped}};
}

QVariantList MapEntryFormModel::keyFormatters() const { return FormInputs::limit(keyLimit_); }
QVariantList MapEntryFormModel::valueFormatters() const { return FormInputs::limit(valueLimit_); }

QVariantList MapEntryFormModel::submit() {
  QVariantList entries;
  if (!batch_) {
    if (issue().field == Field::none)
      entries.append(entryVariant(keyText_.trimmed(), valueText_.trimmed()));
  } else if (parsed_ && parsed_->isValid()) {
    for (const MapEntry& e : parsed_->entries)
      entries.append(
          entryVariant(QString::fromStdString(e.first), QString::fromStdString(e.second)));
  }
  if (entries.isEmpty()) {
    submitted_ = true;
    emit stateChanged();
    return {};
  }
  emit accepted(entries);
  return entries;
}

void MapEntryFormModel::toggleBatch() {
  if (editing_ && !batch_) return;  // editing an entry offers no batch mode
  batch_ = !batch_;
  submitted_ = false;
  if (batch_) {
    if (batchText_.isEmpty()) {
      QStringList parts;
      for (const QString& p : {keyText_.trimmed(), valueText_.trimmed()})
        if (!p.isEmpty()) parts.append(p);
      batchText_ = parts.join(QLatin1Char(' '));
    }
    parseBatch();
  }
  emit stateChanged();
}

}  // namespace tw::ui
