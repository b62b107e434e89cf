/*
 * Derives each row's action from its kind before the keyed list model takes the rows, so an action
 * set by the caller is overwritten.
 */
#include "viewkit/settings_rows.h"

#include "ui/list/list_rules.h"

namespace tw::viewkit {
namespace {

int actionOf(int kind) {
  using ui::ListActionQml::Value;
  switch (kind) {
    case SettingRowKind::Toggle:
      return Value::Toggle;
    case SettingRowKind::Choice:
      return Value::Options;
    case SettingRowKind::Number:
    case SettingRowKind::Text:
    case SettingRowKind::Secret:
      return Value::Input;
    case SettingRowKind::Custom:
    case SettingRowKind::Add:
      return Value::Plain;
    case SettingRowKind::List:
    case SettingRowKind::Map:
      return Value::Open;
    // Link rows land here, as does a value outside the enum, since kind is a plain int.
    default:
      return Value::Next;
  }
}

}  // namespace

// Keys must be unique within a page, since they are the rows' identity.
SettingsRows::SettingsRows()
    : TypedListModel([](const SettingRow& r) { return r.key.toStdString(); }) {}

void SettingsRows::set(std::vector<SettingRow> rows) {
  for (SettingRow& r : rows) r.action = actionOf(r.kind);
  TypedListModel::set(std::move(rows));
}

}  // namespace tw::viewkit

#include "moc_settings_rows.cpp"
