// MemberPickerModel: the picker of a group editor's members: what can still be added, by
// category and searchable; a tap adds or takes back one member on the editor's copy.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "ui/kit/typed_list_model.h"
#include "views/custom_profile/group_editor_view_model.h"
#include "views/custom_profile/member_rows.h"

namespace tw::views {

class MemberPickerModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      tw::views::GroupEditorViewModel* editor READ editor WRITE setEditor NOTIFY changed FINAL)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed FINAL)
  // Rows with a category role, in the categories' order.
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT FINAL)
  Q_PROPERTY(bool empty READ empty NOTIFY changed FINAL)

 public:
  using EntryModel = ui::TypedListModel<PickerEntry>;
  explicit MemberPickerModel(QObject* parent = nullptr) : QObject(parent) {}

  GroupEditorViewModel* editor() const { return editor_; }
  // The group as it stood when the picker opened: presence is judged against it.
  void setEditor(GroupEditorViewModel* editor);
  QString search() const { return search_; }
  void setSearch(const QString& text);
  QAbstractItemModel* entries() { return &entries_; }
  const EntryModel& entryModel() const { return entries_; }
  bool empty() const { return entries_.rowCount() == 0; }

  Q_INVOKABLE void toggle(const QString& key);

 signals:
  void changed();

 private:
  void rebuild();
  // A proxy put on or taken off the copy in place, when the copy is as the last toggle left it;
  // false when the whole pick must be made again.
  bool pickProxy(const Member& member, bool adding);

  QPointer<GroupEditorViewModel> editor_;
  std::optional<ProxyGroup> origin_;
  std::vector<Member> selection_;
  QString search_;
  EntryModel entries_{&PickerEntry::key};
  bool toggling_ = false;
  // The editor's revision as the picker last left the copy.
  uint64_t revision_ = 0;
};

}  // namespace tw::views
