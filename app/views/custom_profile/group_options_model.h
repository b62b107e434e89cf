// GroupOptionsModel: the "Options" section of a group editor: a row for each optional setting the
// group carries and its type takes, then "Add setting" while one is left. Every change goes into
// the editor's group (its holder); only the editor's save stores it.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "models/clash/group_option.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "views/custom_profile/group_editor_view_model.h"

namespace tw::views {

struct GroupOptionRow {
  std::string key;   // the option's name, or "add"
  std::string kind;  // toggle, number, text, picker or add
  std::string label;
  std::string value;  // a field's text, a picker's value
  std::string unit;   // "s", "ms" or none
  bool checked = false;
  int maxLength = 0;
  bool invalid = false;
  int position = 0;  // ItemPosition in the section

  bool operator==(const GroupOptionRow&) const = default;
  static constexpr std::string_view recordName = "GroupOptionRow";
  template <class Self = GroupOptionRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key).named("optionKey"), field("kind", &Self::kind),
        field("label", &Self::label), field("value", &Self::value), field("unit", &Self::unit),
        field("checked", &Self::checked), field("maxLength", &Self::maxLength),
        field("invalid", &Self::invalid), field("position", &Self::position));
    return table;
  }
};

class GroupOptionsModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      tw::views::GroupEditorViewModel* editor READ editor WRITE setEditor NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)

 public:
  using RowModel = ui::TypedListModel<GroupOptionRow>;
  explicit GroupOptionsModel(QObject* parent = nullptr) : QObject(parent) {}

  GroupEditorViewModel* editor() const { return editor_; }
  void setEditor(GroupEditorViewModel* editor);
  QAbstractItemModel* rows() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }
  const std::vector<GroupOption>& shown() const { return shown_; }

  // "Add setting": one of the options the group's type takes and has no row for.
  Q_INVOKABLE void add();
  Q_INVOKABLE void remove(const QString& key);
  // A number or text row: an empty text unsets the field, the row stays.
  Q_INVOKABLE void setText(const QString& key, const QString& text);
  Q_INVOKABLE void toggle(const QString& key);
  // The strategy, the default selection or the empty fallback: one of its choices.
  Q_INVOKABLE void pick(const QString& key);

  // The options the group's type takes and that have no row, in the add sheet's order.
  std::vector<GroupOption> addable() const;

 signals:
  void changed();

 private:
  void rebuild();
  void update(const std::function<ProxyGroup(ProxyGroup)>& change);

  QPointer<GroupEditorViewModel> editor_;
  std::vector<GroupOption> shown_;
  bool started_ = false;
  int generation_ = -1;
  RowModel rows_{&GroupOptionRow::key};
};

}  // namespace tw::views
