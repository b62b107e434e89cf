// Figures for the custom proxy pool page with 5,000 proxies, the whole work a user waits for: the
// page opened until its first frame shows the rows, and one search keystroke until the frame
// shows the matches. The floor, in the same run and window, is a bare model of the same names
// under a stock ListView: opened, and filtered by the same text. The software renderer draws
// offscreen. Prints the figures beside the floor's; asserts nothing.
#include <QElapsedTimer>
#include <QQuickItem>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "support/view_fixture.h"
#include "views/custom_profile/proxy_pool_view_model.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace {

using namespace tw;
constexpr int kProxies = 5000;
// Typed into the search: matches one proxy in ten.
constexpr char kKeystroke[] = "7";

constexpr char kPage[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  CustomProxiesPage { anchors.fill: parent }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

constexpr char kBare[] =
    "import QtQuick\n"
    "Item {\n"
    "  required property var names\n"
    "  ListView {\n"
    "    objectName: 'bare'\n"
    "    anchors.fill: parent\n"
    "    model: parent.names\n"
    "    delegate: Text { required property string display; text: display; height: 56 }\n"
    "  }\n"
    "}\n";

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

CustomProxyList pool() {
  CustomProxyList out;
  for (int i = 0; i < kProxies; ++i) {
    CustomProxy p;
    p.id = 100000 + i;
    p.definition = Json{{"name", "proxy-" + std::to_string(i)},
                        {"type", "ss"},
                        {"server", "s" + std::to_string(i) + ".example.com"},
                        {"port", 8388},
                        {"cipher", "aes-128-gcm"},
                        {"password", "pw"}};
    out.push_back(std::move(p));
  }
  return out;
}

struct Figures {
  std::vector<double> open, keystroke;
};

// The page over a pool already read (its holder watched), as when the user comes back to it.
bool pageOnce(test::ViewFixture& f, Figures& out) {
  QElapsedTimer t;
  t.start();
  if (!f.load(kPage)) return false;
  f.settle();
  const double open = t.nsecsElapsed() / 1e6;
  QQuickItem* page = f.find(QStringLiteral("customProxiesPage"));
  auto* vm = page ? page->property("model").value<views::ProxyPoolViewModel*>() : nullptr;
  if (!vm || vm->page().count() != kProxies || !f.find(QStringLiteral("customProxy_100000")))
    return false;
  t.restart();
  vm->page().search(QString::fromLatin1(kKeystroke));
  f.settle();
  const double keystroke = t.nsecsElapsed() / 1e6;
  if (vm->page().shownCount() >= kProxies || !f.find(QStringLiteral("customProxy_100007")))
    return false;
  out.open.push_back(open);
  out.keystroke.push_back(keystroke);
  f.unload();
  return true;
}

bool bareOnce(test::ViewFixture& f, const QStringList& names, Figures& out) {
  QStringListModel model(names);
  QSortFilterProxyModel filtered;
  filtered.setSourceModel(&model);
  QElapsedTimer t;
  t.start();
  if (!f.load(kBare, {{"names", QVariant::fromValue<QObject*>(&filtered)}})) return false;
  f.settle();
  const double open = t.nsecsElapsed() / 1e6;
  t.restart();
  filtered.setFilterFixedString(QString::fromLatin1(kKeystroke));
  f.settle();
  const double keystroke = t.nsecsElapsed() / 1e6;
  if (filtered.rowCount() >= kProxies) return false;
  out.open.push_back(open);
  out.keystroke.push_back(keystroke);
  f.unload();
  return true;
}

}  // namespace

int main() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  test::viewTestApp();
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  test::ProfilesBench bench;
  test::ViewFixture f(bench.overrides(), QSize(900, 800));
  auto& c = f.container();
  const state::Subscription keep = c.listen(configProvider, [](const Config*, const Config&) {});
  const state::Subscription keepPool =
      c.listen(customProxiesProvider, [](const auto*, const auto&) {});
  const state::Subscription keepIssues =
      c.listen(customProxyListIssuesProvider, [](const auto*, const auto&) {});
  c.notifier(customProxiesProvider).setAll(pool());
  f.scheduler().runUntilIdle();
  QStringList names;
  for (int i = 0; i < kProxies; ++i) names << QStringLiteral("proxy-%1").arg(i);

  Figures page, bare;
  for (int i = 0; i < 11; ++i) {
    if (!bareOnce(f, names, bare) || !pageOnce(f, page)) {
      std::printf("a page did not show the pool as it should\n");
      return 1;
    }
  }
  const double openFloor = median(bare.open), keyFloor = median(bare.keystroke);
  const double open = median(page.open), key = median(page.keystroke);
  std::printf("custom proxy pool page, %d proxies, 11 runs, medians\n", kProxies);
  std::printf("  open, bare model under a ListView (floor): %8.2f ms\n", openFloor);
  std::printf("  open, the pool page:                       %8.2f ms  %.2fx\n", open,
              open / openFloor);
  std::printf("  keystroke, bare model filtered (floor):    %8.2f ms\n", keyFloor);
  std::printf("  keystroke, the pool page's search:         %8.2f ms  %.2fx\n", key,
              key / keyFloor);
  return 0;
}
