// TvLoginPanelModel: one device-code login of this device at a time: asks for a code, shows it
// while a signed-in phone approves it, and offers a new code when it expires or fails. The first
// code is asked for once the model runs on its container (the given one, or its scope's).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <memory>

#include "gateway/tv_login_flow.h"
#include "viewkit/view_model.h"
#include "views/shared/gateway_screen_services.h"

namespace tw::views {

class TvLoginPanelModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // "requesting", "waiting", "approved", "expired" or "failed".
  Q_PROPERTY(QString phase READ phase NOTIFY changed FINAL)
  // The verification link the QR code holds, and the user code as shown ("ABCD-EFGH").
  Q_PROPERTY(QString link READ link NOTIFY changed FINAL)
  Q_PROPERTY(QString userCode READ userCode NOTIFY changed FINAL)
  // The text of the retry block (expired or failed).
  Q_PROPERTY(QString retryText READ retryText NOTIFY changed FINAL)

 public:
  explicit TvLoginPanelModel(state::Container* container = nullptr, QObject* parent = nullptr);
  ~TvLoginPanelModel() override;

  QString phase() const { return phase_; }
  QString link() const { return link_; }
  QString userCode() const { return userCode_; }
  QString retryText() const { return retryText_; }

  // Cancels a running flow and starts a new one (a new code); nothing before the model is bound.
  Q_INVOKABLE void start();

 signals:
  void changed();

 private:
  void show(const gateway::TvLoginState& state);
  void fail(const std::exception_ptr& error);

  std::shared_ptr<const GatewayScreenServices> services_;
  std::shared_ptr<gateway::TvLoginFlow> flow_;
  QString phase_ = QStringLiteral("requesting");
  QString link_, userCode_, retryText_;
};

}  // namespace tw::views
