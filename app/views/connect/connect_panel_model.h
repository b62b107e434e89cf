// ConnectPanelModel: what the connect panel shows (displayed state, pre-check step, whether the
// button has a handler, the run time) and its press, over the connect flow.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "models/app/subscription_info.h"
#include "providers/gateway/gateway_session.h"
#include "shell/tip_dialog.h"
#include "viewkit/view_model.h"
#include "views/connect/connect_flow.h"

namespace tw::connect {

class ConnectPanelModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(Step step READ step NOTIFY changed FINAL)
  Q_PROPERTY(bool enabled READ enabled NOTIFY changed FINAL)
  Q_PROPERTY(QString runTimeText READ runTimeText NOTIFY runTimeTextChanged FINAL)
  // The root's message dialogs, through which the prompts are asked.
  Q_PROPERTY(tw::TipDialog* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged FINAL)
  // The account blocks connecting (never disconnecting).
  Q_PROPERTY(bool homeBlocked READ homeBlocked NOTIFY changed FINAL)

 public:
  // The displayed state, as ConnectState.
  enum class State { Disconnected, Connecting, Connected, Disconnecting };
  Q_ENUM(State)
  // The pre-check step: finding a line (automatic) or checking the chosen one.
  enum class Step { None, Finding, Checking };
  Q_ENUM(Step)

  explicit ConnectPanelModel(QObject* parent = nullptr);
  // For tests: the flow over other ports.
  ConnectPanelModel(state::Container* container, ConnectPorts ports, QObject* parent = nullptr);
  ~ConnectPanelModel() override;

  // Until the panel knows its container: disconnected, no step, not pressable.
  State state() const;
  Step step() const;
  bool enabled() const { return flow_ && flow_->enabled(); }
  QString runTimeText() const { return runTimeText_; }
  TipDialog* dialogs() const { return dialogs_; }
  void setDialogs(TipDialog* dialogs);
  bool homeBlocked() const { return homeBlocked_; }
  ConnectFlow& flow() { return *flow_; }

  Q_INVOKABLE void toggle();

 signals:
  void changed();
  void runTimeTextChanged();
  void dialogsChanged();

 private:
  void start(ConnectPorts ports);
  void updateBlock();

  std::unique_ptr<ConnectFlow> flow_;
  QPointer<TipDialog> dialogs_;
  QString runTimeText_;
  bool homeBlocked_ = false;
  GatewaySessionState session_;
  std::optional<SubscriptionInfo> usage_;
};

}  // namespace tw::connect
