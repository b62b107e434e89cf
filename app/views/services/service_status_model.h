// ServiceStatusModel: the service page's rows (one per enabled target with its status, badge dot
// and outbound address), "Check all" and the per-row re-check.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "providers/state/route/outbound_ip_probe.h"
#include "providers/state/route/service_status.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/shared/service_view.h"

namespace tw::services {

// One row as QML reads it (the colours by their number).
struct ServiceRow {
  std::string id;
  std::string name;
  std::string iconSource;  // a file URL; empty: the letter
  std::string letter;
  bool probing = false;
  std::string statusText;
  StatusColor statusColor = StatusColor::secondary;
  StatusColor dot = StatusColor::none;
  // The outbound line: the place (flag or code), the address, or the node name.
  std::string place;
  std::string ip;
  bool ipLoading = false;
  std::string node;
  bool ipTappable = false;
  bool empty = false;  // nothing to say: a dash
  bool operator==(const ServiceRow&) const = default;

  static constexpr std::string_view recordName = "ServiceRow";
  template <class Self = ServiceRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("id", &Self::id), field("name", &Self::name), field("iconSource", &Self::iconSource),
        field("letter", &Self::letter), field("probing", &Self::probing),
        field("statusText", &Self::statusText), field("statusColor", &Self::statusColor),
        field("dotColor", &Self::dot), field("place", &Self::place), field("ip", &Self::ip),
        field("ipLoading", &Self::ipLoading), field("node", &Self::node),
        field("ipTappable", &Self::ipTappable), field("empty", &Self::empty));
    return table;
  }
};

// The row of a target given its entry and, when the exit check is offered, its node's entry.
ServiceRow serviceRowOf(const ServiceTarget& target, const ProbeEntry<ServiceCheck>& entry,
                        const std::optional<ProbeEntry<OutboundIp>>& nodeEntry);

// The asset of an icon name beside the executable, when it is there.
std::string serviceIconSource(const std::optional<std::string>& icon);

class ServiceStatusModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // One row per enabled target, keyed by its id: ServiceRow's roles.
  Q_PROPERTY(QAbstractItemModel* rows READ rowsModel CONSTANT FINAL)
  Q_PROPERTY(bool checkingAll READ checkingAll NOTIFY changed FINAL)
  Q_PROPERTY(bool hideIp READ hideIp NOTIFY changed FINAL)

 public:
  explicit ServiceStatusModel(QObject* parent = nullptr);
  explicit ServiceStatusModel(state::Container* container, QObject* parent = nullptr);
  ~ServiceStatusModel() override;

  QAbstractItemModel* rowsModel() const { return rows_; }
  const std::vector<ServiceRow>& rows() const { return rows_->rows(); }
  bool checkingAll() const;
  bool hideIp() const { return hideIp_; }

  Q_INVOKABLE void checkAll();
  // The list of services to enable and order.
  Q_INVOKABLE void openManage();
  Q_INVOKABLE void checkRow(const QString& id);
  // Opens the node's exit-address sheet; a row offers it only once the sheet is built.
  Q_INVOKABLE void openNode(const QString& node);

  // The nodes whose outbound address the rows watch (for tests).
  std::vector<std::string> watchedNodes() const;

 signals:
  void changed();

 private:
  void recompute();
  // Whether the exit-address sheet a node's address opens is built.
  bool sheetBuilt();
  void showNode(const std::string& targetId, const std::optional<std::string>& node);

  std::vector<ServiceTarget> targets_;
  ServiceStatus::State status_;
  OutboundIpProbe::State outbound_;
  bool offered_ = false;
  bool hideIp_ = false;
  ui::TypedListModel<ServiceRow>* rows_ = new ui::TypedListModel<ServiceRow>(&ServiceRow::id, this);
  std::map<std::string, std::string> nodes_;  // target id -> watched node
};

}  // namespace tw::services
