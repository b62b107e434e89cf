// AccountPageModel: the "Me" page: the signed-in account, its data use and plan, the devices with
// their unbinding and the cooldown footer, the refresh, the diagnostics export and the log-out;
// one guarded operation at a time. The page opens on the last load of the same account at once,
// then loads afresh.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/async/promise.h"

#include "gateway/gateway_account_records.h"
#include "viewkit/view_model.h"
#include "viewkit/operation.h"
#include "views/account/device_row.h"
#include "views/shared/page_file_dialog.h"
#include "views/shared/page_ids.h"

namespace tw::account {

class AccountPageModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
  // Failed only while nothing was loaded.
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
  // The guarded operations' one slot: refresh, TV approval, unbind, diagnostics, log-out.
  Q_PROPERTY(tw::ui::Operation* guardOperation READ guardOperation CONSTANT FINAL)
  Q_PROPERTY(QString accountTitle READ accountTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString accountSubtitle READ accountSubtitle NOTIFY changed FINAL)
  // Empty when the row is not shown.
  Q_PROPERTY(QString trafficText READ trafficText NOTIFY changed FINAL)
  Q_PROPERTY(QString benefitsText READ benefitsText NOTIFY changed FINAL)
  Q_PROPERTY(bool canBuyTraffic READ canBuyTraffic NOTIFY changed FINAL)
  Q_PROPERTY(QString devicesTitle READ devicesTitle NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* devices READ devices CONSTANT FINAL)
  Q_PROPERTY(QString cooldownFooter READ cooldownFooter NOTIFY changed FINAL)
  Q_PROPERTY(bool isTv READ isTv NOTIFY changed FINAL)
  Q_PROPERTY(bool developerMode READ developerMode NOTIFY changed FINAL)
  // The page's save dialog for the diagnostics.
  Q_PROPERTY(tw::views::PageFileDialog* saveDialog READ saveDialog CONSTANT FINAL)

 public:
  enum class State { Loading, Failed, Loaded };
  Q_ENUM(State)

  explicit AccountPageModel(QObject* parent = nullptr);
  ~AccountPageModel() override;

  bool signedIn() const { return signedIn_; }
  State state() const;
  QString failureText() const;
  bool busy() const { return guard_.running(); }
  ui::Operation* guardOperation() { return &guard_; }
  QString accountTitle() const;
  QString accountSubtitle() const;
  QString trafficText() const;
  QString benefitsText() const;
  bool canBuyTraffic() const;
  QString devicesTitle() const;
  QAbstractItemModel* devices() { return &devices_; }
  const DeviceRowsModel& deviceRows() const { return devices_; }
  QString cooldownFooter() const;
  bool isTv() const { return isTv_; }
  bool developerMode() const { return developerMode_; }
  views::PageFileDialog* saveDialog() const { return saveDialog_; }

  // Loads again (the failed row's retry; not guarded).
  Q_INVOKABLE void load();
  // The app bar's refresh: the session's refresh, then a load.
  Q_INVOKABLE void refresh();
  // The confirmation text for unbinding the device.
  Q_INVOKABLE QString unbindQuestion(const QString& deviceId) const;
  // After the user confirmed.
  Q_INVOKABLE void unbind(const QString& deviceId);
  // "Log in a TV": asks for the code the TV shows, then approves that TV (its confirmation, a
  // device to replace when the plan is full, the notice) and loads the devices again.
  Q_INVOKABLE void approveTv();
  Q_INVOKABLE void logout();
  // "Buy traffic": the traffic shop for the account's card.
  Q_INVOKABLE void buyTraffic();
  // "Export diagnostics": the bundle of this installation, then the page's save dialog
  // (saveDialog); a chosen place gets the file and a success notice.
  Q_INVOKABLE void exportDiagnostic();
  // The pages the rows open (a TV offers no support; the advanced settings open after their
  // warning, in developer mode only).
  Q_INVOKABLE void openSupport();
  Q_INVOKABLE void openInvite();
  Q_INVOKABLE void openNotices();
  Q_INVOKABLE void openTroubleshoot();
  Q_INVOKABLE void openAbout();
  Q_INVOKABLE void openAdvanced();

  const std::optional<gateway::AccountOverview>& overview() const { return overview_; }

 signals:
  void changed();

 private:
  // Runs the task unless one runs already; busy while it runs.
  void guard(std::function<async::Future<void>()> task);
  void refreshDevices();
  void openPage(views::PageId page);

  bool signedIn_ = false;
  std::string accountId_;
  std::optional<gateway::AccountOverview> overview_;
  std::optional<gateway::DeviceList> deviceList_;
  std::exception_ptr error_;
  ui::Operation guard_;
  views::PageFileDialog* saveDialog_ = new views::PageFileDialog(this);
  bool isTv_ = false;
  bool developerMode_ = false;
  DeviceRowsModel devices_{&DeviceRow::id};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::account
