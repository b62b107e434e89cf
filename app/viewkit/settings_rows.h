// SettingsRows: the rows of a settings page as a QML list model of typed rows.
#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw::viewkit {

// What a settings row is; the same values for QML.
namespace SettingRowKind {
Q_NAMESPACE
QML_ELEMENT
// Secret: a text shown masked until revealed. Custom: a row the page's view draws itself.
// Add: the row that opens the add sheet, closing its section of chosen keys.
enum Value { Toggle, Choice, Number, Text, List, Link, Map, Secret, Custom, Add };
Q_ENUM_NS(Value)
}  // namespace SettingRowKind

// One row as QML sees it: one role per field, by the names in the table.
struct SettingRow {
  QString key;  // the field's key, or a hand-written row's own
  int kind = SettingRowKind::Toggle;
  QString title;
  // The second line: the current text, number, option or item count (lists, maps); a masked
  // secret's mask.
  QString valueText;
  bool checked = false;
  QStringList options;     // a choice's option texts, in order
  int currentOption = -1;  // -1 when the value is none of them
  QStringList items;       // a list's entries
  int maxLength = 0;       // 0: no limit
  bool allowEmpty = false;
  QString section;         // the section's title, "" for an untitled one
  int sectionIndex = 0;    // what ListView sections by
  int position = 0;        // ItemPosition in its section: Start, Middle, End or StartAndEnd
  QString footer;          // the section's footer, on its last row only
  int action = 0;          // the ListAction the row shows, from its kind
  bool removable = false;  // a chosen key's row: its remove button unchooses the key
  bool revealed = false;   // a secret row shows its text instead of the mask
  bool operator==(const SettingRow&) const = default;

  static constexpr std::string_view recordName = "SettingRow";
  template <class Self = SettingRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key).named("settingKey"), field("kind", &Self::kind),
        field("title", &Self::title), field("valueText", &Self::valueText),
        field("checked", &Self::checked), field("options", &Self::options),
        field("currentOption", &Self::currentOption), field("items", &Self::items),
        field("maxLength", &Self::maxLength), field("allowEmpty", &Self::allowEmpty),
        field("section", &Self::section), field("sectionIndex", &Self::sectionIndex),
        field("position", &Self::position), field("footer", &Self::footer),
        field("action", &Self::action), field("removable", &Self::removable),
        field("revealed", &Self::revealed));
    return table;
  }
};

// A key a page offers that is not chosen: what its add sheet lists.
// The roles are those a picker's entries have (SelectionEntries).
struct AddableSetting {
  std::string key;
  std::string title;
  std::string subtitle;  // the key's description, "" when it has none
  std::string section;
  bool operator==(const AddableSetting&) const = default;

  static constexpr std::string_view recordName = "AddableSetting";
  template <class Self = AddableSetting>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key).named("value"), field("title", &Self::title).named("label"),
        field("subtitle", &Self::subtitle), field("section", &Self::section));
    return table;
  }
};

// The rows matched by key, so a changed value updates one row (with the roles that changed) and
// the delegates keep their state.
class SettingsRows : public ui::TypedListModel<SettingRow> {
 public:
  SettingsRows();
  // Each row's action follows from its kind.
  void set(std::vector<SettingRow> rows);
  const std::vector<SettingRow>& all() const { return rows(); }
};

}  // namespace tw::viewkit
