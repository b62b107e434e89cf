// SettingsRows: the rows of a settings page as a QML list model, matched by key, so a changed
// value updates one row and the delegates keep their state.
#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "record/record.h"
#include "ui/kit/keyed_list_model.h"

namespace tw::viewkit {

// What a settings row is; the same values for QML.
namespace SettingRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Toggle, Choice, Number, Text, List, Link, Map };
Q_ENUM_NS(Value)
}  // namespace SettingRowKind

struct SettingRow {
  QString key;  // the field's key, or a hand-written row's own
  int kind = SettingRowKind::Toggle;
  QString title;
  QString
      valueText;  // the second line: the current text, number, option or item count (lists, maps)
  bool checked = false;
  QStringList options;  // a choice's option texts, in order
  int currentOption = -1;
  QStringList items;  // a list's entries
  int maxLength = 0;
  bool allowEmpty = false;
  QString section;  // the section's title, "" for an untitled one
  int sectionIndex = 0;
  int position = 0;        // ItemPosition in its section: Start, Middle, End or StartAndEnd
  QString footer;          // the section's footer, on its last row only
  bool removable = false;  // a chosen key's row: its remove button unchooses the key
  bool operator==(const SettingRow&) const = default;
};

// A key a page offers that is not chosen: what its add sheet lists.
struct AddableSetting {
  std::string key;
  std::string title;
  std::string section;
  bool operator==(const AddableSetting&) const = default;

  static constexpr std::string_view recordName = "AddableSetting";
  template <class Self = AddableSetting>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key).named("settingKey"), field("title", &Self::title),
                        field("section", &Self::section));
    return table;
  }
};

class SettingsRows : public ui::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its settings page")

 public:
  // QML names in brackets.
  enum Role {
    KeyRole = Qt::UserRole + 1,  // [settingKey] string
    KindRole,                    // [kind] SettingRowKind
    TitleRole,                   // [title] string
    ValueTextRole,               // [valueText] string
    CheckedRole,                 // [checked] bool, toggles
    OptionsRole,                 // [options] list of strings, choices
    CurrentOptionRole,           // [currentOption] int, -1 when the value is none of them
    ItemsRole,                   // [items] list of strings, lists
    MaxLengthRole,               // [maxLength] int, 0: no limit
    AllowEmptyRole,              // [allowEmpty] bool
    SectionRole,                 // [section] string: the section title
    SectionIndexRole,            // [sectionIndex] int, what ListView sections by
    PositionRole,                // [position] ItemPosition within the section
    FooterRole,                  // [footer] string, on a section's last row
    ActionRole,                  // [action] the ListAction its row shows
    RemovableRole,               // [removable] bool
  };
  Q_ENUM(Role)

  using KeyedListModel::KeyedListModel;

  void set(const std::vector<SettingRow>& rows);
  const std::vector<SettingRow>& all() const { return rows_; }

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<SettingRow> rows_;
};

}  // namespace tw::viewkit
