// EditorRowsModel: the rows a list editor shows: each entry with its id and whether it is
// selected, keyed so that an add, an edit, a toggle, a move or a delete touches only its rows and
// the delegates of the others stay as they are.
#pragma once

#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/keyed_list_model.h"

namespace tw::ui {

struct EditorRow {
  QVariant entry;
  QVariant id;
  bool selected = false;
  bool operator==(const EditorRow&) const = default;
};

class EditorRowsModel : public KeyedListModel {
  Q_OBJECT

 public:
  enum Role {
    KeyRole = Qt::UserRole + 1,  // [key] the row's key as text, unique in the list
    EntryRole,                   // [entry] the entry as the editor's caller gave it
    IdRole,                      // [id] what the editor's selection and edits name it by
    SelectedRole,                // [selected] bool
  };
  Q_ENUM(Role)

  using KeyedListModel::KeyedListModel;

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const std::vector<EditorRow>& rows() const { return rows_; }
  const EditorRow& at(int row) const { return rows_[static_cast<size_t>(row)]; }
  std::string keyAt(int row) const { return keyAtRow(row); }

  // Makes the rows `next` under `keys` (one each, unique): a row whose key stays keeps its
  // delegate, and only rows that came, went, moved or changed are announced.
  void assign(const std::vector<EditorRow>& next, std::vector<std::string> keys);
  // One row at `at` under a key no row has.
  void insert(int at, EditorRow row, std::string key);
  void removeAt(int row);
  // `to` is the moved row's final index.
  void move(int from, int to);
  // Announces only the roles that changed.
  void update(int row, EditorRow next);
  void setSelected(int row, bool selected);

 private:
  std::vector<EditorRow> rows_;
};

// An editor's rows go a turn after their editor: a list drawing them is torn down with the same
// page, and would otherwise empty itself row by row while its own bindings are already gone.
struct DeleteRowsLater {
  void operator()(EditorRowsModel* rows) const;
};
using EditorRows = std::unique_ptr<EditorRowsModel, DeleteRowsLater>;
EditorRows makeEditorRows();

}  // namespace tw::ui
