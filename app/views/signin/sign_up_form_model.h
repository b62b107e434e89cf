// SignUpFormModel: the sign-up form's own fields, its e-mail or phone mode, the local checks before
// anything is sent, and the resend countdown of the mailed code.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QString>

#include "gateway_sign_in_model.h"
#include "platform/async/timer.h"
#include "viewkit/operation.h"

namespace tw::views {

class SignUpFormModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      tw::views::GatewaySignInModel* signIn READ signIn WRITE setSignIn NOTIFY signInChanged FINAL)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged FINAL)
  Q_PROPERTY(bool usePhone READ usePhone NOTIFY usePhoneChanged FINAL)
  // The mailed code asked for; the sign-in model shows its failure.
  Q_PROPERTY(tw::ui::Operation* sendOperation READ sendOperation CONSTANT FINAL)
  Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged FINAL)
  // Enabled, no code on its way and the countdown over.
  Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged FINAL)
  Q_PROPERTY(QString identifier MEMBER identifier_ NOTIFY identifierChanged FINAL)
  Q_PROPERTY(QString code MEMBER code_ NOTIFY codeChanged FINAL)
  Q_PROPERTY(QString password MEMBER password_ NOTIFY passwordChanged FINAL)
  Q_PROPERTY(QString invite MEMBER invite_ NOTIFY inviteChanged FINAL)

 public:
  explicit SignUpFormModel(QObject* parent = nullptr);
  ~SignUpFormModel() override;

  GatewaySignInModel* signIn() const { return signIn_; }
  void setSignIn(GatewaySignInModel* model);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool usePhone() const { return usePhone_; }
  ui::Operation* sendOperation() { return &send_; }
  bool sending() const { return send_.running(); }
  int countdown() const { return countdown_; }
  bool canSend() const { return enabled_ && !sending() && countdown_ == 0; }

  // Asks for the mailed code (e-mail mode).
  Q_INVOKABLE void send();
  Q_INVOKABLE void submit();
  // Flips the mode and clears the identifier; the other fields and a countdown go on.
  Q_INVOKABLE void toggleMode();

  async::Future<void> sendCode();

 signals:
  void signInChanged();
  void enabledChanged();
  void usePhoneChanged();
  void countdownChanged();
  void canSendChanged();
  void identifierChanged();
  void codeChanged();
  void passwordChanged();
  void inviteChanged();

 private:
  void setCountdown(int seconds);

  QPointer<GatewaySignInModel> signIn_;
  bool enabled_ = true;
  bool usePhone_ = false;
  ui::Operation send_;
  int countdown_ = 0;
  QString identifier_, code_, password_, invite_;
  async::Timer timer_;
};

}  // namespace tw::views
