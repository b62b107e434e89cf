// ProxyGroupsSectionModel: the proxy-group list of a custom profile's page: its rows, the
// selection and sort mode, deleting with the names still in use, duplicating and reordering.
#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "models/clash/proxy_group.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/group_row.h"

namespace tw::views {

class ProxyGroupsSectionModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(bool selecting READ selecting NOTIFY changed FINAL)
  Q_PROPERTY(bool sorting READ sorting NOTIFY changed FINAL)
  // The sort action: while sorting, or with more than one group.
  Q_PROPERTY(bool sortOffered READ sortOffered NOTIFY changed FINAL)
  // Back is taken by the section while something is selected or sort mode is on.
  Q_PROPERTY(bool holdsBack READ holdsBack NOTIFY changed FINAL)

 public:
  enum class State { Loading, Empty, Listed };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<GroupRow>;

  explicit ProxyGroupsSectionModel(state::Container* container = nullptr,
                                   QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  QAbstractItemModel* rows() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }
  State state() const;
  // The selection as it counts: only ids of groups still listed.
  std::set<int64_t> effectiveSelection() const;
  bool selecting() const { return !effectiveSelection().empty(); }
  bool sorting() const { return sorting_; }
  bool sortOffered() const { return sorting_ || (groups_ && groups_->size() > 1); }
  bool holdsBack() const { return selecting() || sorting_; }

  Q_INVOKABLE static double rowExtent(double bodyLine, double subheadlineLine) {
    return groupRowExtent(bodyLine, subheadlineLine);
  }
  Q_INVOKABLE void toggle(const QString& id);
  Q_INVOKABLE void selectAll();
  Q_INVOKABLE void toggleSorting();
  // Clears the selection and sort mode; false when there was nothing to clear.
  Q_INVOKABLE bool back();
  // A tap: toggles while selecting, else opens the group's editor.
  Q_INVOKABLE void tap(const QString& id);
  // The group editor over a group of this profile: an id, or empty for a new group.
  Q_INVOKABLE void openEditor(const QString& id);
  Q_INVOKABLE void deleteSelected();
  Q_INVOKABLE void deleteOne(const QString& id);
  Q_INVOKABLE void duplicate(const QString& id);
  Q_INVOKABLE void move(int from, int to);

 signals:
  void changed();

 private:
  void rebuild();
  void askDelete(std::set<int64_t> ids, QString plain);

  std::optional<int64_t> id_;
  std::optional<std::vector<ProxyGroup>> groups_;
  std::map<int64_t, std::vector<CustomIssue>> issues_;
  std::optional<std::vector<std::string>> proxyNames_;
  std::set<int64_t> selected_;
  bool sorting_ = false;
  RowModel rows_{&GroupRow::id};
};

}  // namespace tw::views
