/*
 * Checks the sign-up form locally, then leaves the sending to the sign-in model, held weakly
 * because it belongs to others. Asking for a code runs as an operation of its own, and the seconds
 * it yields start a one-second countdown. canSend combines the enabled state, that operation and
 * the countdown, so a change in one of them has to emit canSendChanged().
 */
#include "sign_up_form_model.h"

#include <memory>
#include <optional>
#include <string>

#include "l10n/app_localizations.h"
#include "platform/async/scheduler.h"
#include "views/shared/screen_notice.h"

namespace tw::views {

namespace {

// The sign-in model shows a failure itself and answers none for it.
async::Future<void> askCode(QPointer<GatewaySignInModel> signIn, std::string email,
                            std::shared_ptr<std::optional<int>> seconds) {
  if (!signIn) co_return;
  auto sending = signIn->sendSignupCode(std::move(email));
  *seconds = co_await sending;
}

}  // namespace

SignUpFormModel::SignUpFormModel(QObject* parent) : QObject(parent) {
  // The operation is part of canSend but does not know this model's signal.
  connect(&send_, &ui::Operation::runningChanged, this, &SignUpFormModel::canSendChanged);
}

SignUpFormModel::~SignUpFormModel() { timer_.cancel(); }

void SignUpFormModel::setSignIn(GatewaySignInModel* model) {
  if (signIn_ == model) return;
  signIn_ = model;
  emit signInChanged();
}

void SignUpFormModel::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  emit enabledChanged();
  emit canSendChanged();
}

void SignUpFormModel::setCountdown(int seconds) {
  if (countdown_ == seconds) return;
  countdown_ = seconds;
  emit countdownChanged();
  emit canSendChanged();
}

void SignUpFormModel::toggleMode() {
  if (!enabled_) return;
  usePhone_ = !usePhone_;
  emit usePhoneChanged();
  identifier_.clear();
  emit identifierChanged();
}

void SignUpFormModel::send() {
  if (!canSend()) return;
  detach(sendCode(), "send the sign-up code");
}

async::Future<void> SignUpFormModel::sendCode() {
  const QString email = identifier_.trimmed();
  // Only the @ is checked here, so "a@" passes and is left to the service.
  if (!email.contains(QLatin1Char('@'))) {
    showScreenNotice(currentAppLocalizations()->signupBadEmail());
    co_return;
  }
  // Repeated here because sendCode() is public and can be called without send()'s check.
  if (!signIn_ || send_.running()) co_return;
  QPointer<SignUpFormModel> self(this);
  auto seconds = std::make_shared<std::optional<int>>();
  auto sent = send_.run([signIn = signIn_, email = email.toStdString(), seconds] {
    return askCode(signIn, email, seconds);
  });
  co_await sent;
  if (!self) co_return;
  // A failure yields no seconds and so a countdown of 0: another code can be asked for at once.
  setCountdown(std::max(0, seconds->value_or(0)));
  // An earlier timer has to stop first, or two would count down together.
  timer_.cancel();
  if (countdown_ <= 0) co_return;
  // From 3 the ticks set 2, 1 and 0; the third finds 1, stops the timer and makes canSend true
  // again.
  timer_ = async::Scheduler::require().periodic(std::chrono::seconds(1), [self] {
    if (!self) return;
    if (self->countdown_ <= 1) self->timer_.cancel();
    self->setCountdown(std::max(0, self->countdown_ - 1));
  });
}

void SignUpFormModel::submit() {
  if (!enabled_ || !signIn_) return;
  const auto l10n = currentAppLocalizations();
  const QString identifier = identifier_.trimmed();
  // Ends silently, unlike the checks below, which show a notice.
  if (identifier.isEmpty() || password_.isEmpty()) return;
  // The service judges the rest of the password rule.
  if (password_.toUcs4().size() < 8) {
    showScreenNotice(l10n->signupWeakPassword());
    return;
  }
  const QString code = code_.trimmed();
  if (!usePhone_ && code.isEmpty()) {
    showScreenNotice(l10n->signupCodeNeeded());
    return;
  }
  const QString invite = invite_.trimmed();
  std::optional<std::string> sentCode;
  // In phone mode no code is sent, even if the field still holds one from e-mail mode.
  if (!usePhone_) sentCode = code.toStdString();
  std::optional<std::string> inviteCode;
  if (!invite.isEmpty()) inviteCode = invite.toStdString();
  detach(signIn_->signUp(sentCode, identifier.toStdString(), inviteCode, password_.toStdString()),
         "sign up");
}

}  // namespace tw::views

#include "moc_sign_up_form_model.cpp"
