/*
 * Turns the gateway session into the gate's three states and answers TV approvals while the gate
 * lives. Two watches copy the ready and signed-in flags; when the second falls, the dialogs close
 * first and the sign-out is announced after. Once a container is bound, an approval handler is
 * registered under a token, which the destructor uses to withdraw it.
 */
#include "gateway_gate_model.h"

#include <QFile>
#include <QPointer>

#include "providers/gateway/gateway_link_route.h"
#include "providers/gateway/gateway_session.h"
#include "tv_approval.h"

namespace tw::views {

GatewayGateModel::GatewayGateModel(QObject* parent) : GatewayGateModel(nullptr, parent) {}

GatewayGateModel::GatewayGateModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent), picker_(new SlotPickerPrompt(this)) {
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.ready; },
      [this](bool ready) { assign(ready_, ready, &GatewayGateModel::stateChanged); });
  // Only the flag: other fields of the session never reach the watcher.
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.signedIn; },
      [this](bool signedIn) {
        // Taken before assign overwrites the member, since only the step from true to false is a
        // sign-out; starting without a session announces nothing.
        const bool was = signedIn_;
        assign(signedIn_, signedIn, &GatewayGateModel::stateChanged);
        if (!was || signedIn) return;
        // Nothing asked of the ended session stays open over the sign-in screen.
        dialogs()->closeAll();
        emit signedOut();
      });
  whenBound([this](state::Container& bound) { routeApprovals(bound); });
}

GatewayGateModel::State GatewayGateModel::state() const {
  // Readiness comes first, so a session not yet read shows as loading and not as the sign-in
  // screen.
  if (!ready_) return State::Loading;
  return signedIn_ ? State::SignedIn : State::SignIn;
}

GatewayGateModel::~GatewayGateModel() {
  if (routes_) routes_->clearTvApproval(routeToken_);
}

void GatewayGateModel::routeApprovals(state::Container& container) {
  if (routes_) routes_->clearTvApproval(routeToken_);
  state::Container* c = &container;
  // Guarded because the handler can outlast the gate and its child prompt; the pointer then reads
  // null.
  QPointer<SlotPickerPrompt> prompt(picker_);
  routes_ = c->read(gatewayLinkRoutesProvider);
  routeToken_ = routes_->setTvApproval([c, prompt](std::string code, GatewayLinkUi ui) {
    TvApprovalUi approval;
    approval.confirm = [confirm = std::move(ui.confirm)](const QString& title,
                                                         const QString& text) {
      return confirm(title.toStdString(), text.toStdString());
    };
    approval.showInfo = [info = std::move(ui.showInfo)](const QString& text) {
      info(text.toStdString());
    };
    approval.picker = [prompt](const SlotPickerRequest& request) {
      // The gate went while the link waited: nobody is left to choose.
      if (!prompt) return async::makeReadyFuture(std::optional<std::string>());
      return prompt->ask(request);
    };
    return approveTvWithCode(*c, std::move(code), std::move(approval));
  });
}

}  // namespace tw::views

namespace tw::views {

QUrl GatewayGateModel::homeSource() {
  static const QString path = QStringLiteral(":/qt/qml/Tarnwick/Views/Navigation/HomePage.qml");
  // QFile takes the path as ":/qt/..." while QML needs a URL, so the same text gains "qrc" in
  // front and becomes "qrc:/qt/...".
  return QFile::exists(path) ? QUrl(QStringLiteral("qrc") + path) : QUrl();
}

}  // namespace tw::views

#include "moc_gateway_gate_model.cpp"
