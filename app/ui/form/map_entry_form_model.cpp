/*
 * Supplies the map-specific half of a two-field form whose texts and modes live in the base class:
 * key and value are its first and second field. The single entry is checked field by field here,
 * while pasted lines go to the map parser together with the taken keys, the case rule and both
 * limits. Either way an entry ends up as the same small map with "key" and "value".
 */
#include "ui/form/map_entry_form_model.h"

#include <set>

#include "ui/form/input_parsing.h"
#include "ui/form/form_inputs.h"
#include "ui/form/form_messages.h"

namespace tw::ui {

namespace {

QVariantMap entryVariant(const QString& key, const QString& value) {
  return {{"key", key}, {"value", value}};
}

}  // namespace

MapEntryFormModel::MapEntryFormModel(QObject* parent) : TwoFieldBatchForm(parent) {}

void MapEntryFormModel::setEntryKey(const QString& v) {
  // Setting the same key again must not overwrite what the user has typed since.
  if (v == entryKey_) return;
  // The fields start from the entry being edited.
  setFirstText(v);
  setConfig(entryKey_, v);
}

void MapEntryFormModel::setEntryValue(const QString& v) {
  if (v == entryValue_) return;
  setSecondText(v);
  setConfig(entryValue_, v);
}

QString MapEntryFormModel::pageTitle() const {
  if (batchMode()) return form::text("batchAdd");
  return form::text(editing_ ? "edit" : "add");
}

QString MapEntryFormModel::toggleText() const {
  if (editing_) return {};
  return form::text(batchMode() ? "singleAdd" : "batchAdd");
}

// The edited entry is skipped by its exact stored spelling, and the rest are compared by the case
// rule. Editing Host with Host and Accept taken and case ignored, "host" passes, but "accept" is
// taken.
bool MapEntryFormModel::isTakenKey(const QString& key) const {
  for (const QString& t : takenKeys_) {
    // The edited entry keeps its own key.
    if (editing_ && t == entryKey_) continue;
    if (ignoreKeyCase_ ? t.toLower() == key.toLower() : t == key) return true;
  }
  return false;
}

// Reports one problem at a time, the key's before the value's. Both texts are trimmed first, so
// blanks alone count as empty, and singleEntry() trims the same way to store what was checked
// here.
MapEntryFormModel::Issue MapEntryFormModel::issue() const {
  const QString key = keyText().trimmed();
  const QString value = valueText().trimmed();
  if (key.isEmpty()) return {kKey, form::emptyTip(form::keyLabel())};
  if (isTakenKey(key)) return {kKey, form::existsTip(form::keyLabel())};
  if (value.isEmpty()) return {kValue, form::emptyTip(form::valueLabel())};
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

QVariantMap MapEntryFormModel::singleEntry() const {
  return entryVariant(keyText().trimmed(), valueText().trimmed());
}

QString MapEntryFormModel::fieldName(Field field) const {
  return field == kKey ? QStringLiteral("key") : QStringLiteral("value");
}

QString MapEntryFormModel::batchSeed() const {
  QStringList parts;
  for (const QString& p : {keyText().trimmed(), valueText().trimmed()})
    if (!p.isEmpty()) parts.append(p);
  return parts.join(QLatin1Char(' '));
}

TwoFieldBatchForm::Batch MapEntryFormModel::parseBatch(const QString& text) const {
  std::set<std::string> taken;
  for (const QString& k : takenKeys_) taken.insert(k.toStdString());
  const ParsedInput<MapEntry> parsed =
      parseMapInput(text.toStdString(), taken, ignoreKeyCase_, keyLimit_, valueLimit_);
  // Skipped count and issues pass through unchanged; only the entries are converted, in the
  // parser's order.
  Batch batch{{}, parsed.skipped, parsed.issues};
  for (const MapEntry& e : parsed.entries)
    batch.entries.append(
        entryVariant(QString::fromStdString(e.first), QString::fromStdString(e.second)));
  return batch;
}

// issue() tests no length, so in single mode the limits act through these formatters; in batch
// mode the parser gets the same numbers.
QVariantList MapEntryFormModel::keyFormatters() const { return FormInputs::limit(keyLimit_); }
QVariantList MapEntryFormModel::valueFormatters() const { return FormInputs::limit(valueLimit_); }

}  // namespace tw::ui

#include "moc_map_entry_form_model.cpp"
