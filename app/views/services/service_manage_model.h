// ServiceManageModel: the manage page of the service checks: every target in the user's order,
// switching targets on and off (at least one stays on) and moving them.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "providers/state/route/service_status.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw::services {

struct ManageRow {
  std::string id;
  std::string name;
  std::string iconSource;
  std::string letter;
  bool enabled = false;
  bool shown = false;     // among the first enabled ones the dashboard shows
  bool canToggle = true;  // false for the only enabled target
  bool operator==(const ManageRow&) const = default;

  static constexpr std::string_view recordName = "ManageRow";
  template <class Self = ManageRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("id", &Self::id), field("name", &Self::name),
                        field("iconSource", &Self::iconSource), field("letter", &Self::letter),
                        // Not "enabled": a delegate's own property of that name is the item's.
                        field("enabled", &Self::enabled).named("switchedOn"),
                        field("shown", &Self::shown), field("canToggle", &Self::canToggle));
    return table;
  }
};

std::vector<ManageRow> manageRowsOf(const std::vector<ServiceTarget>& all,
                                    const std::vector<ServiceTarget>& enabled, int shownCount);

// The disabled list after switching one id: on removes it, off appends it once.
std::vector<std::string> toggledDisabled(std::vector<std::string> disabled, const std::string& id,
                                         bool enable);

class ServiceManageModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // Every target in the user's order, keyed by its id: ManageRow's roles.
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT FINAL)
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)

 public:
  explicit ServiceManageModel(QObject* parent = nullptr);
  explicit ServiceManageModel(state::Container* container, QObject* parent = nullptr);

  QAbstractItemModel* rowsModel() const { return rows_; }
  const std::vector<ManageRow>& rows() const { return rows_->rows(); }
  int count() const { return static_cast<int>(rows().size()); }

  Q_INVOKABLE void toggle(const QString& id);
  // Moves the target at `from` to `to` and saves the whole order.
  Q_INVOKABLE void move(int from, int to);

 signals:
  void changed();

 private:
  void recompute();

  std::vector<ServiceTarget> all_;
  std::vector<ServiceTarget> enabled_;
  int shownCount_ = 2;
  ui::TypedListModel<ManageRow>* rows_ = new ui::TypedListModel<ManageRow>(&ManageRow::id, this);
};

}  // namespace tw::services
