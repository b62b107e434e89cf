// HomeExitIpModel: the exit-address section of the service page: the probe of the current route
// while the gateway offers it, the short hold after the proxy starts, "Hide IP" and "Check again".
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

#include "gateway/gateway_bootstrap.h"
#include "platform/async/timer.h"
#include "providers/state/route/outbound_ip_probe.h"
#include "viewkit/view_model.h"

namespace tw::services {

inline constexpr std::chrono::seconds kProbeStartHold{5};

// What the section's single row shows.
struct ExitIpTile {
  bool hasResult = false;
  bool failed = false;
  std::string placeCode;  // upper case, empty without
  std::string typeLabel;  // empty: none
  std::string details;
  std::string ip;
  bool operator==(const ExitIpTile&) const = default;
};
ExitIpTile exitIpTileOf(const std::optional<OutboundIp>& result, bool failed);

class HomeExitIpModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool offered READ offered NOTIFY changed FINAL)
  Q_PROPERTY(bool hideIp READ hideIp NOTIFY changed FINAL)
  Q_PROPERTY(bool probing READ probing NOTIFY changed FINAL)
  Q_PROPERTY(bool held READ held NOTIFY changed FINAL)
  Q_PROPERTY(bool hasResult READ hasResult NOTIFY changed FINAL)
  Q_PROPERTY(bool failed READ failed NOTIFY changed FINAL)
  Q_PROPERTY(QString flag READ flag NOTIFY changed FINAL)
  Q_PROPERTY(QString ip READ ip NOTIFY changed FINAL)
  Q_PROPERTY(QString typeLabel READ typeLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString details READ details NOTIFY changed FINAL)
  Q_PROPERTY(QString footer READ footer NOTIFY changed FINAL)

 public:
  explicit HomeExitIpModel(QObject* parent = nullptr);
  explicit HomeExitIpModel(state::Container* container, QObject* parent = nullptr);
  ~HomeExitIpModel() override;

  bool offered() const { return offered_; }
  bool hideIp() const { return hideIp_; }
  bool probing() const { return shownPhase() == ProbePhase::probing; }
  bool held() const { return hold_.has_value(); }
  bool hasResult() const { return tile_.hasResult; }
  bool failed() const { return tile_.failed; }
  QString flag() const;
  QString ip() const { return QString::fromStdString(tile_.ip); }
  QString typeLabel() const { return QString::fromStdString(tile_.typeLabel); }
  QString details() const { return QString::fromStdString(tile_.details); }
  QString footer() const;

  Q_INVOKABLE void toggleHideIp();
  Q_INVOKABLE void refresh();
  // A tap on the row: the sheet with a result, else a retry.
  Q_INVOKABLE void activate();

 signals:
  void changed();

 private:
  ProbePhase shownPhase() const;
  void setWatched(bool offered);
  void rearm(bool proxied);
  void recompute();

  bool offered_ = false;
  bool watched_ = false;
  bool hideIp_ = false;
  ProbeEntry<OutboundIp> entry_;
  std::vector<gateway::DataAttribution> attributions_;
  ExitIpTile tile_;
  std::optional<bool> proxied_;
  std::optional<async::Timer> hold_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tw::services
