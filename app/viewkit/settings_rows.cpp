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
      return Value::Input;
    case SettingRowKind::List:
    case SettingRowKind::Map:
      return Value::Open;
    default:
      return Value::Next;
  }
}

}  // namespace

void SettingsRows::set(const std::vector<SettingRow>& rows) {
  applyKeyed(rows_, rows, [](const SettingRow& r) { return r.key.toStdString(); });
}

QVariant SettingsRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
  const SettingRow& r = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case KeyRole:
      return r.key;
    case KindRole:
      return r.kind;
    case TitleRole:
      return r.title;
    case ValueTextRole:
      return r.valueText;
    case CheckedRole:
      return r.checked;
    case OptionsRole:
      return r.options;
    case CurrentOptionRole:
      return r.currentOption;
    case ItemsRole:
      return r.items;
    case MaxLengthRole:
      return r.maxLength;
    case AllowEmptyRole:
      return r.allowEmpty;
    case SectionRole:
      return r.section;
    case SectionIndexRole:
      return r.sectionIndex;
    case PositionRole:
      return r.position;
    case FooterRole:
      return r.footer;
    case ActionRole:
      return actionOf(r.kind);
    case RemovableRole:
      return r.removable;
    default:
      return {};
  }
}

QHash<int, QByteArray> SettingsRows::roleNames() const {
  return {{KeyRole, "settingKey"},
          {KindRole, "kind"},
          {TitleRole, "title"},
          {ValueTextRole, "valueText"},
          {CheckedRole, "checked"},
          {OptionsRole, "options"},
          {CurrentOptionRole, "currentOption"},
          {ItemsRole, "items"},
          {MaxLengthRole, "maxLength"},
          {AllowEmptyRole, "allowEmpty"},
          {SectionRole, "section"},
          {SectionIndexRole, "sectionIndex"},
          {PositionRole, "position"},
          {FooterRole, "footer"},
          {ActionRole, "action"},
          {RemovableRole, "removable"}};
}

}  // namespace tw::viewkit

#include "moc_settings_rows.cpp"
