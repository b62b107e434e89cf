#include "navigation.h"

#include <QFile>

#include "platform/state/container.h"
#include "providers/state/navigation/navigation_providers.h"

namespace tw {

namespace {
using M = NavigationItemMode;
}

const std::vector<NavigationPage>& Navigation::pages() {
  static const std::vector<NavigationPage> kPages = {
      {PageLabel::dashboard,
       "navHome",
       "navDashboard",
       "HomeView.qml",
       {},
       {M::mobile, M::desktop}},
      {PageLabel::proxies, "navLines", "navProxies", "LinesView.qml", {}, {M::mobile, M::desktop}},
      {PageLabel::services,
       "serviceStatus",
       "navServices",
       "ServiceStatusSheet.qml",
       "HomeExitIpSection.qml",
       {M::mobile, M::desktop}},
      {PageLabel::tools,
       "navMine",
       "navTools",
       "GatewayAccountView.qml",
       {},
       {M::mobile, M::desktop}},
      {PageLabel::profiles, "profiles", "navProfiles", "ProfilesView.qml", {}, {M::more}},
      {PageLabel::resources, "resources", "navResources", "ResourcesView.qml", {}, {M::more}},
  };
  return kPages;
}

const state::Provider<PageBuilt> pageBuiltProvider("pageBuiltProvider", state::Lifetime::keepAlive,
                                                   [](state::Ref&) -> PageBuilt {
                                                     return Navigation::isBuilt;
                                                   });

bool Navigation::isBuilt(const NavigationPage& page) {
  return QFile::exists(QStringLiteral(":/qt/qml/Tarnwick/Views/") + page.file);
}

std::vector<NavigationItem> Navigation::getItems(const PageBuilt& built) {
  std::vector<NavigationItem> items;
  for (const auto& page : pages()) {
    if (!built(page)) continue;
    NavigationItem item;
    item.glyph = page.glyph.toStdString();
    item.label = page.label;
    item.modes = page.modes;
    items.push_back(std::move(item));
  }
  return items;
}

const NavigationPage* Navigation::pageOf(PageLabel label) {
  for (const auto& page : pages()) {
    if (page.label == label) return &page;
  }
  return nullptr;
}

void Navigation::install(state::Container& container) {
  container.notifier(navigationItemsProvider).setValue(getItems(container.read(pageBuiltProvider)));
}

}  // namespace tw
