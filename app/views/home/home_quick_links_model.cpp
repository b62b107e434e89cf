/*
 * Takes the television flag and the availability of account pages from the home actions once a
 * container is bound, follows the support reply flag for the badge, and turns each open call into
 * an external launch, a page request or an account page. The open calls drop their results here
 * with ignore().
 */
#include "views/home/home_quick_links_model.h"

#include "views/shared/home_actions.h"
#include "views/home/sites_model.h"
#include "views/shared/view_requests.h"

namespace tw::home {

HomeQuickLinksModel::HomeQuickLinksModel(QObject* parent) : HomeQuickLinksModel(nullptr, parent) {}

HomeQuickLinksModel::HomeQuickLinksModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {
  whenBound([this](state::Container& bound) {
    const HomeActions& actions = bound.read(homeActionsProvider);
    isTv_ = actions.isTv;
    accountPagesOffered_ = actions.openAccountPage.built();
    emit changed();
  });
  watch(hasSupportReplyProvider,
        [this](bool reply) { assign(supportBadge_, reply, &HomeQuickLinksModel::changed); });
}

void HomeQuickLinksModel::openApps() {
  auto& c = container();
  run([&c] { return launchExternal(c, commonAppsUrl()); }).ignore();
}

void HomeQuickLinksModel::openSites() {
  container().read(views::viewRequestsProvider)->open(views::PageId::Sites).ignore();
}

void HomeQuickLinksModel::openInvite() {
  auto& c = container();
  // A copy, so the task's lambda owns the callable instead of pointing into the provider's record.
  auto open = c.read(homeActionsProvider).openAccountPage;
  run([open, &c] { return open(c, AccountPage::invite); }).ignore();
}

void HomeQuickLinksModel::openSupport() {
  auto& c = container();
  auto open = c.read(homeActionsProvider).openAccountPage;
  run([open, &c] { return open(c, AccountPage::support); }).ignore();
}

}  // namespace tw::home

#include "moc_home_quick_links_model.cpp"
