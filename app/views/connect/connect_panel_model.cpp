/*
 * Joins the connect flow to the QML panel: a press goes down to the flow, and the flow's callback
 * comes back up as the changed signal, on which QML reads state, step and enabled again. The flow
 * is made when the container is bound, or at once when ports are handed in; before that the
 * getters give idle values and a press does nothing. The gateway session and the profile's usage
 * feed one block decision, which is passed on to the flow.
 */
#include "views/connect/connect_panel_model.h"

#include <utility>

#include "base/display_format.h"
#include "providers/app/runtime_providers.h"
#include "providers/setup/profile_lookups.h"
#include "views/shared/home_actions.h"
#include "views/shared/home_block.h"
#include "views/connect/tip_prompts.h"

namespace tw::connect {

ConnectPanelModel::ConnectPanelModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  // The flow runs on the container the panel's scope gives; the panel shows disconnected until.
  whenBound([this](state::Container& c) {
    // dialogs_ is read when a question is asked, not here, so dialogs set after the binding are
    // still used.
    start(ConnectPorts::live(
        c, [this](ConnectMessage m) { return tipAsk(dialogs_)(std::move(m)); },
        [this](std::string title, std::string text) {
          return tipAlert(dialogs_)(std::move(title), std::move(text));
        }));
  });
}

ConnectPanelModel::ConnectPanelModel(state::Container* container, ConnectPorts ports,
                                     QObject* parent)
    : ui::ViewModel(container, parent) {
  start(std::move(ports));
}

ConnectPanelModel::~ConnectPanelModel() = default;

void ConnectPanelModel::start(ConnectPorts ports) {
  // A new flow starts unblocked: the watches below tell it the block again.
  homeBlocked_ = false;
  // The flow must exist before the watches: their callbacks end in updateBlock, which would record
  // a block in homeBlocked_ without a flow to tell, and then skip it as unchanged.
  flow_ = std::make_unique<ConnectFlow>(container(), std::move(ports), [this] { emit changed(); });
  emit changed();
  watch(gatewaySessionProvider, [this](const GatewaySessionState& session) {
    session_ = session;
    updateBlock();
  });
  select(
      currentProfileProvider,
      [](const std::optional<Profile>& profile) { return home::gatewayInfoOf(profile); },
      [this](const std::optional<SubscriptionInfo>& usage) {
        usage_ = usage;
        updateBlock();
      });
  watch(runTimeProvider, [this](const std::optional<int64_t>& ms) {
    assign(runTimeText_, QString::fromStdString(getTimeText(ms)),
           &ConnectPanelModel::runTimeTextChanged);
  });
}

void ConnectPanelModel::setDialogs(TipDialog* dialogs) {
  if (dialogs_ == dialogs) return;
  dialogs_ = dialogs;
  emit dialogsChanged();
}

void ConnectPanelModel::updateBlock() {
  const auto now = container().read(home::homeClockProvider)();
  const bool blocked = home::homeBlockOf(usage_, now, session_).has_value();
  // An unchanged answer is not passed on. This is why start() resets homeBlocked_: left true from
  // an earlier flow, it would keep a block that still holds from reaching the new one.
  if (homeBlocked_ == blocked) return;
  homeBlocked_ = blocked;
  if (flow_) flow_->setHomeBlocked(blocked);
}

void ConnectPanelModel::toggle() {
  // A failure nobody waits for is reported by the async layer when the future goes.
  if (!flow_) return;
  auto pressed = flow_->toggle();
  (void)pressed;
}

ConnectPanelModel::State ConnectPanelModel::state() const {
  if (!flow_) return State::Disconnected;
  switch (flow_->displayed()) {
    case ConnectState::disconnected:
      return State::Disconnected;
    case ConnectState::connecting:
      return State::Connecting;
    case ConnectState::connected:
      return State::Connected;
    case ConnectState::disconnecting:
      return State::Disconnecting;
  }
  return State::Disconnected;
}

ConnectPanelModel::Step ConnectPanelModel::step() const {
  if (!flow_ || !flow_->step()) return Step::None;
  return *flow_->step() == ConnectStep::finding ? Step::Finding : Step::Checking;
}

}  // namespace tw::connect

#include "moc_connect_panel_model.cpp"
