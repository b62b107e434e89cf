// AccountPageModel: the "Me" page: the signed-in account, its data use and plan, the devices with
// their unbinding and the cooldown footer, the refresh and the log-out; one guarded operation at a
// time. The page opens on the last load of the same account at once, then loads afresh.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "gateway/gateway_account_records.h"
#include "viewkit/view_model.h"
#include "views/shared/value_rows_model.h"

namespace tw::account {

class AccountPageModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
  // "loading", "failed" (nothing loaded) or "loaded".
  Q_PROPERTY(QString status READ status NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  Q_PROPERTY(QString accountTitle READ accountTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString accountSubtitle READ accountSubtitle NOTIFY changed FINAL)
  // Empty when the row is not shown.
  Q_PROPERTY(QString trafficText READ trafficText NOTIFY changed FINAL)
  Q_PROPERTY(QString benefitsText READ benefitsText NOTIFY changed FINAL)
  Q_PROPERTY(bool canBuyTraffic READ canBuyTraffic NOTIFY changed FINAL)
  Q_PROPERTY(QString devicesTitle READ devicesTitle NOTIFY changed FINAL)
  // { id, name, detail, current }
  Q_PROPERTY(QObject* devices READ devices CONSTANT FINAL)
  Q_PROPERTY(QString cooldownFooter READ cooldownFooter NOTIFY changed FINAL)
  Q_PROPERTY(bool isTv READ isTv NOTIFY changed FINAL)
  Q_PROPERTY(bool developerMode READ developerMode NOTIFY changed FINAL)

 public:
  explicit AccountPageModel(QObject* parent = nullptr);
  ~AccountPageModel() override;

  bool signedIn() const { return signedIn_; }
  QString status() const;
  QString failureText() const;
  bool busy() const { return busy_; }
  QString accountTitle() const;
  QString accountSubtitle() const;
  QString trafficText() const;
  QString benefitsText() const;
  bool canBuyTraffic() const;
  QString devicesTitle() const;
  QObject* devices() const { return devices_; }
  QString cooldownFooter() const;
  bool isTv() const { return isTv_; }
  bool developerMode() const { return developerMode_; }

  // Loads again (the failed row's retry; not guarded).
  Q_INVOKABLE void load();
  // The app bar's refresh: the session's refresh, then a load.
  Q_INVOKABLE void refresh();
  // The confirmation text for unbinding the device.
  Q_INVOKABLE QString unbindQuestion(const QString& deviceId) const;
  // After the user confirmed.
  Q_INVOKABLE void unbind(const QString& deviceId);
  Q_INVOKABLE void logout();
  // "Buy traffic": the traffic shop for the account's card.
  Q_INVOKABLE void buyTraffic();

  const std::optional<gateway::AccountOverview>& overview() const { return overview_; }

 signals:
  void changed();

 private:
  // Runs the task unless one runs already; busy while it runs.
  void guard(std::function<async::Future<void>()> task);
  void refreshDevices();

  bool signedIn_ = false;
  std::string accountId_;
  std::optional<gateway::AccountOverview> overview_;
  std::optional<gateway::DeviceList> deviceList_;
  std::exception_ptr error_;
  bool busy_ = false;
  bool isTv_ = false;
  bool developerMode_ = false;
  views::ValueRowsModel* devices_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::account
