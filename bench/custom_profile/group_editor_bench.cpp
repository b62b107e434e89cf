// Figures for the group editor page itself: one member toggle from the member picker (the
// working copy, the member rows kept in step, the list's bindings and one frame) in a group of
// 500 members, the floor, and of 5,000, in the same run, with the software renderer offscreen.
// The members are a virtualised list, so the larger group should cost about the same (goal
// <= 1.5x the floor). Prints the figures; asserts nothing.
#include <QElapsedTimer>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/views_profiles/profiles_bench.h"
#include "l10n/app_localizations.h"
#include "providers/config/settings_providers.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "support/view_fixture.h"
#include "views/custom_profile/group_editor_view_model.h"
#include "views/custom_profile/member_picker_model.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace {

using namespace std::chrono_literals;
using namespace tw;

constexpr int64_t kProfile = 7;
constexpr int64_t kGroup = 1;
// Every member is a proxy of the pool; the toggled one is a built-in target the picker offers.
constexpr char kToggled[] = "proxy:REJECT";

constexpr char kHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  EditProxyGroupView { anchors.fill: parent; groupId: '1'; profileId: '7' }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The median toggle of the page showing a group of `members`, or a negative figure when the page
// did not come up as it should.
double toggleOnPage(int members) {
  test::ProfilesBench bench;
  test::ViewFixture f(bench.overrides(), QSize(900, 800));
  auto& c = f.container();
  const state::Subscription keep = c.listen(configProvider, [](const Config*, const Config&) {});
  Profile p;
  p.id = kProfile;
  p.type = ProfileType::custom;
  p.label = "Large";
  p.autoUpdate = false;
  bench.putProfile(c, p);
  f.scheduler().runUntilIdle();  // the groups' rows name the stored profile
  CustomProxyList pool;
  ProxyGroup group;
  group.profileId = kProfile;
  group.id = kGroup;
  group.name = "Big";
  std::vector<std::string> names;
  for (int i = 0; i < members; ++i) {
    CustomProxy proxy;
    proxy.id = 10000 + i;
    proxy.definition = Json{{"name", "proxy-" + std::to_string(i)},
                            {"type", "ss"},
                            {"server", "s" + std::to_string(i) + ".example"},
                            {"port", 443}};
    pool.push_back(std::move(proxy));
    names.push_back("proxy-" + std::to_string(i));
  }
  group.proxies = names;
  c.notifier(customProxiesProvider).putAll(pool);
  c.notifier(proxyGroupsProvider(kProfile)).put(group);
  f.scheduler().runUntilIdle();

  if (!f.load(kHost)) return -1;
  f.advance(800ms);
  QQuickItem* page = f.find(QStringLiteral("editProxyGroupView"));
  auto* editor = page ? page->property("model").value<views::GroupEditorViewModel*>() : nullptr;
  if (!editor || editor->memberModel().rowCount() != members) {
    std::printf("the page did not show the %d members\n", members);
    return -1;
  }
  views::MemberPickerModel picker;
  picker.setEditor(editor);
  if (picker.entryModel().rowOf(kToggled) < 0) {
    std::printf("the picker does not offer %s\n", kToggled);
    return -1;
  }
  std::vector<double> ms;
  // More runs, for a profile of the toggle alone: TW_BENCH_RUNS=3000.
  const char* runs = std::getenv("TW_BENCH_RUNS");
  const int steps = runs ? std::max(2, std::atoi(runs)) : 41;
  for (int step = 0; step < steps; ++step) {
    QElapsedTimer t;
    t.start();
    picker.toggle(QString::fromLatin1(kToggled));
    c.flush();
    f.settle();  // the list's bindings, polish and one frame
    if (step > 0) ms.push_back(t.nsecsElapsed() / 1e6);  // the first warms the delegates up
  }
  const int shown = editor->memberModel().rowCount();
  if (shown != members && shown != members + 1) {
    std::printf("the toggles left %d rows for %d members\n", shown, members);
    return -1;
  }
  f.unload();
  return median(ms);
}

}  // namespace

int main() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  test::viewTestApp();
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  const double floor = toggleOnPage(500);
  const double large = toggleOnPage(5000);
  if (floor <= 0 || large < 0) return 1;
  std::printf("group editor page, one member toggle from the picker, medians\n");
  std::printf("  500 members (floor): %8.3f ms\n", floor);
  std::printf("  5,000 members:       %8.3f ms\n", large);
  std::printf("  5,000 / 500 = %.2fx (goal <= 1.5x)\n", large / floor);
  return 0;
}
