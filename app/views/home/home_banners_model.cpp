/*
 * Derives the banners from the account inputs, the notice and the clock, and polls the session
 * while a plan block asks for it. Each recompute decides the block first, passes it to the other
 * account banners, then starts or stops the timer to match. The timer, the return to the app and
 * the Refresh button all go through refreshSession, which lets one refresh run at a time and
 * reloads the account card after it.
 */
#include "views/home/home_banners_model.h"

#include "base/text_ext.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_data_holders.h"
#include "providers/global_state.h"
#include "views/shared/home_actions.h"

namespace tw::home {

namespace {
constexpr std::chrono::seconds kPollInterval{60};
}

HomeBannersModel::HomeBannersModel(QObject* parent) : HomeBannersModel(nullptr, parent) {}

HomeBannersModel::HomeBannersModel(state::Container* c, QObject* parent)
    : HomeAccountWatch(c, parent) {
  watch(homeBannerNoticeProvider, [this](const std::optional<gateway::GatewayNotice>& n) {
    notice_ = n;
    emit changed();
  });
  watch(appVisibleProvider, [this](bool visible) {
    // visible_ starts true, so a first report of a visible app is no return; only hidden to
    // visible counts.
    const bool returned = visible && !visible_;
    visible_ = visible;
    if (returned && poll_) refreshSession(true);
  });
  // Some buttons hide while the user's refresh runs, so its start and end must also make QML read
  // them again.
  connect(&userRefresh_, &ui::Operation::runningChanged, this, &HomeBannersModel::changed);
  watchAccount();
}

HomeBannersModel::Block HomeBannersModel::planBlock() const {
  if (!plan_) return Block::None;
  switch (plan_->block) {
    case HomeBlock::planExpired:
      return Block::PlanExpired;
    case HomeBlock::quotaExhausted:
      return Block::QuotaExhausted;
    case HomeBlock::clientTooOld:
      return Block::ClientTooOld;
  }
  return Block::None;
}

HomeBannersModel::~HomeBannersModel() {
  if (poll_) poll_->cancel();
}

QString HomeBannersModel::noticeTitle() const {
  return notice_ ? QString::fromStdString(notice_->title) : QString();
}

QString HomeBannersModel::noticeSummary() const {
  return notice_ ? QString::fromStdString(trimmed(notice_->summary)) : QString();
}

void HomeBannersModel::recompute() {
  // One reading of the clock serves both the block and the expiry count, so they cannot disagree
  // about the moment.
  const auto now = container().read(homeClockProvider)();
  const auto block = homeBlockOf(usage(), now, session());
  plan_ = planBlockBannerOf(block, card().has_value(), isTv());
  expiryDays_ = expirySoonBannerOf(block, card(), now);
  trafficLow_ = trafficLowBannerOf(block, card(), isTv());
  updatePoll();
  emit changed();
}

void HomeBannersModel::updatePoll() {
  const bool wanted = plan_ && plan_->polls;
  // A running timer is left alone: a recompute 50 seconds into the interval must not put the next
  // poll off to second 110.
  if (wanted == poll_.has_value()) return;
  if (!wanted) {
    poll_->cancel();
    poll_.reset();
    return;
  }
  std::weak_ptr<char> alive = this->alive();
  poll_ = container().scheduler().periodic(kPollInterval, [this, alive] {
    if (alive.lock()) refreshSession(true);
  });
}

void HomeBannersModel::refreshSession(bool quiet) {
  // Shared by quiet and user refreshes: one asked for while another runs is dropped, not queued.
  if (refreshing_) return;
  refreshing_ = true;
  auto& c = container();
  const auto refresh = c.read(homeActionsProvider).refreshSession;
  std::function<async::Future<void>()> task = [refresh, &c] { return refresh(c); };
  std::weak_ptr<char> alive = this->alive();
  (quiet ? globalState().safeRunVoid(std::move(task)) : userRefresh_.run(std::move(task)))
      .onDone([this, alive, &c](const async::Future<bool>& done) {
        done.ignore();
        if (!alive.lock()) return;
        // The outcome is not looked at, so the card reloads after a failed refresh too.
        c.invalidate(gatewayAccountCardProvider);
        refreshing_ = false;
      });
}

// Callers copy the action and the card or notice into f, so it keeps its data when the banner
// changes while the action runs.
template <class F>
void HomeBannersModel::runAction(F f) {
  auto& c = container();
  run([f = std::move(f), &c]() mutable { return f(c); }).ignore();
}

void HomeBannersModel::addTraffic() {
  if (!card()) return;
  auto shown = *card();
  auto open = container().read(homeActionsProvider).openTrafficShop;
  runAction([open, shown](state::Container& c) { return open(c, shown); });
}

void HomeBannersModel::renew() {
  if (!card()) return;
  auto shown = *card();
  auto open = container().read(homeActionsProvider).openShop;
  runAction([open, shown](state::Container& c) { return open(c, shown, true); });
}

void HomeBannersModel::updateNow() {
  auto check = container().read(homeActionsProvider).checkUpdate;
  runAction([check](state::Container& c) { return check(c); });
}

void HomeBannersModel::openNotice() {
  // Until the notice page is built a tap opens nothing rather than failing.
  if (!notice_ || !noticeOpens()) return;
  auto notice = *notice_;
  auto open = container().read(homeActionsProvider).openNotice;
  runAction([open, notice](state::Container& c) { return open(c, notice); });
}

void HomeBannersModel::dismissNotice() {
  if (!notice_) return;
  const std::string id = notice_->id;
  runAction([id](state::Container& c) { return c.notifier(dismissedNoticesProvider).dismiss(id); });
}

}  // namespace tw::home

#include "moc_home_banners_model.cpp"
