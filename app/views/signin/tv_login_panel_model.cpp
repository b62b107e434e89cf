#include "tv_login_panel_model.h"

#include <QPointer>

#include "gateway/login_code.h"
#include "l10n/app_localizations.h"
#include "platform/state/container.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/screen_notice.h"

namespace tw::views {

TvLoginPanelModel::TvLoginPanelModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // A panel moved to another container (a sheet's) asks that one's gateway for a new code.
  whenBound([this](state::Container& c) {
    services_ = c.read(gatewayScreenServicesProvider);
    start();
  });
}

TvLoginPanelModel::~TvLoginPanelModel() {
  if (flow_) flow_->cancel();
}

void TvLoginPanelModel::start() {
  if (!services_) return;
  if (flow_) flow_->cancel();
  show(gateway::TvLoginRequesting{});
  auto flow = services_->tvLoginFlow();
  flow_ = flow;
  QPointer<TvLoginPanelModel> self(this);
  auto running = flow->run([self, flow](const gateway::TvLoginState& state) {
    if (!self || flow->isCancelled()) return false;
    self->show(state);
    return true;
  });
  // A failure the flow does not turn into a state still ends this code: offer a new one.
  running
      .catchError([self, flow](std::exception_ptr error) {
        if (self && !flow->isCancelled()) self->fail(error);
      })
      .ignore();
}

void TvLoginPanelModel::show(const gateway::TvLoginState& state) {
  const auto l10n = currentAppLocalizations();
  link_.clear();
  userCode_.clear();
  retryText_.clear();
  if (std::holds_alternative<gateway::TvLoginRequesting>(state)) {
    phase_ = QStringLiteral("requesting");
  } else if (const auto* waiting = std::get_if<gateway::TvLoginWaiting>(&state)) {
    phase_ = QStringLiteral("waiting");
    link_ = QString::fromStdString(waiting->grant.verificationUri);
    userCode_ = QString::fromStdString(gateway::formatCode(waiting->grant.userCode));
  } else if (std::holds_alternative<gateway::TvLoginApproved>(state)) {
    phase_ = QStringLiteral("approved");
    // The client holds the session now; publishing it makes the gate show the home page.
    detach(services_->afterSignIn(), "finish the TV sign-in");
  } else if (std::holds_alternative<gateway::TvLoginExpired>(state)) {
    phase_ = QStringLiteral("expired");
    retryText_ = l10n->gatewayTvCodeExpired();
  } else {
    fail(std::get<gateway::TvLoginFailed>(state).error);
    return;
  }
  emit changed();
}

void TvLoginPanelModel::fail(const std::exception_ptr& error) {
  phase_ = QStringLiteral("failed");
  link_.clear();
  userCode_.clear();
  retryText_ = gatewayErrorText(error, *currentAppLocalizations());
  emit changed();
}

}  // namespace tw::views

#include "moc_tv_login_panel_model.cpp"
