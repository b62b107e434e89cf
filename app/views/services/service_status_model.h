// ServiceStatusModel: the service page's rows (one per enabled target with its status, badge dot
// and outbound address), "Check all" and the per-row re-check.
#pragma once

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "providers/state/route/outbound_ip_probe.h"
#include "providers/state/route/service_status.h"
#include "viewkit/view_model.h"
#include "views/shared/service_view.h"

namespace tw::services {

// One row as QML reads it.
struct ServiceRow {
  std::string id;
  std::string name;
  std::string iconSource;  // a file URL; empty: the letter
  std::string letter;
  bool probing = false;
  StatusText status;
  StatusColor dot = StatusColor::none;
  // The outbound line: the place (flag or code), the address, or the node name.
  std::string place;
  std::string ip;
  bool ipLoading = false;
  std::string node;
  bool ipTappable = false;
  bool empty = false;  // nothing to say: a dash
  bool operator==(const ServiceRow&) const = default;
};

// The row of a target given its entry and, when the exit check is offered, its node's entry.
ServiceRow serviceRowOf(const ServiceTarget& target, const ProbeEntry<ServiceCheck>& entry,
                        const std::optional<ProbeEntry<OutboundIp>>& nodeEntry);

// The asset of an icon name beside the executable, when it is there.
std::string serviceIconSource(const std::optional<std::string>& icon);

class ServiceStatusModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
  Q_PROPERTY(bool checkingAll READ checkingAll NOTIFY changed)
  Q_PROPERTY(bool hideIp READ hideIp NOTIFY changed)

 public:
  explicit ServiceStatusModel(QObject* parent = nullptr);
  explicit ServiceStatusModel(state::Container* container, QObject* parent = nullptr);
  ~ServiceStatusModel() override;

  QVariantList rows() const;
  bool checkingAll() const;
  bool hideIp() const { return hideIp_; }

  Q_INVOKABLE void checkAll();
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
  std::vector<ServiceRow> rows_;
  std::map<std::string, std::string> nodes_;  // target id -> watched node
};

}  // namespace tw::services
