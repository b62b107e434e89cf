// ServiceManageModel: the manage page of the service checks: every target in the user's order,
// switching targets on and off (at least one stays on) and moving them.
#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "providers/state/route/service_status.h"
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
};

std::vector<ManageRow> manageRowsOf(const std::vector<ServiceTarget>& all,
                                    const std::vector<ServiceTarget>& enabled, int shownCount);

// The disabled list after switching one id: on removes it, off appends it once.
std::vector<std::string> toggledDisabled(std::vector<std::string> disabled, const std::string& id,
                                         bool enable);

class ServiceManageModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  explicit ServiceManageModel(QObject* parent = nullptr);
  explicit ServiceManageModel(state::Container* container, QObject* parent = nullptr);

  QVariantList rows() const;
  int count() const { return static_cast<int>(rows_.size()); }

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
  std::vector<ManageRow> rows_;
};

}  // namespace tw::services
