// Figures for the custom rules page with many rules: open to the first frame, jump to the end,
// one search keystroke and one drag (the page's whole step: the list's move, the stored order,
// the rows and one frame), each beside its floor in the same run: a bare model of the same rule
// lines under a stock ListView, opened, jumped, filtered (a model reset to the matching lines)
// and moved one row; then a second keystroke, which on the page matches the texts the first
// made (a long list is searched on a worker, as in the application). Run at 20,000 and at 200,000
// rules: the ratio to the floor should stay flat. Then the quick edit's round trip of the rules
// (the text written, then read back into rules with every check) beside the YAML writer and reader
// on the same text. Software renderer, offscreen; prints the figures, asserts nothing.
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/views_profiles/profiles_bench.h"
#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "models/clash/rule_list.h"
#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "providers/config/settings_providers.h"
#include "providers/database/rules_providers.h"
#include "support/view_fixture.h"
#include "viewkit/list_page_model.h"
#include "views/custom_profile/custom_rules_view_model.h"
#include "views/custom_profile/rule_checks.h"
#include "yaml/yaml_reader.h"
#include "yaml/yaml_writer.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace {

using namespace std::chrono_literals;
using namespace tw;

constexpr int64_t kProfile = 7;

constexpr char kPage[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.Views.CustomProfile\n"
    "Item {\n"
    "  Rectangle { anchors.fill: parent; color: Theme.colors.surfaceColor(SurfaceLevel.Page) }\n"
    "  CustomRulesPage { anchors.fill: parent; profileId: '7' }\n"
    "  PopupLayer { anchors.fill: parent }\n"
    "}\n";

constexpr char kFloor[] =
    "import QtQuick\n"
    "ListView {\n"
    "  objectName: 'floorList'\n"
    "  anchors.fill: parent\n"
    "  reuseItems: true\n"
    "  delegate: Text { required property string display; width: ListView.view.width;\n"
    "                   height: 48; text: display; elide: Text.ElideRight }\n"
    "}\n";

// The floor's model: the lines alone, no roles but the text.
class LinesModel : public QAbstractListModel {
 public:
  explicit LinesModel(std::vector<QString> lines) : all_(std::move(lines)), shown_(all_) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= rowCount()) return {};
    return shown_[static_cast<size_t>(index.row())];
  }
  void filter(const QString& term) {
    beginResetModel();
    shown_.clear();
    for (const QString& l : all_)
      if (l.contains(term, Qt::CaseInsensitive)) shown_.push_back(l);
    endResetModel();
  }
  void moveOne(int from, int to) {
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    QString moved = shown_[static_cast<size_t>(from)];
    shown_.erase(shown_.begin() + from);
    shown_.insert(shown_.begin() + to, moved);
    endMoveRows();
  }

 private:
  std::vector<QString> all_;
  std::vector<QString> shown_;
};

std::vector<Rule> manyRules(int count) {
  std::vector<Rule> rules;
  rules.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    const std::string line = i % 3 == 0 ? "DOMAIN-SUFFIX,site" + n + ".example,DIRECT"
                             : i % 3 == 1
                                 ? "IP-CIDR,10." + std::to_string(i % 250) + ".0.0/16,REJECT"
                                 : "DST-PORT," + std::to_string(1000 + i % 6000) + ",DIRECT";
    rules.push_back(Rule::parse(line, 1000000 + i));
  }
  return rules;
}

struct Steps {
  double open = 0, jump = 0, search = 0, drag = 0, next = 0;
  bool ok = false;
};

double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

Steps floorSteps(const std::vector<Rule>& rules) {
  std::vector<QString> lines;
  lines.reserve(rules.size());
  for (const Rule& r : rules) lines.push_back(QString::fromStdString(r.rawValue()));
  test::ViewFixture f({}, QSize(900, 800));
  Steps s;
  LinesModel model(std::move(lines));
  QElapsedTimer t;
  t.start();
  QQuickItem* list = f.load(kFloor);
  if (!list) return s;
  list->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
  f.settle();
  s.open = msSince(t);
  t.restart();
  QMetaObject::invokeMethod(list, "positionViewAtEnd");
  f.settle();
  s.jump = msSince(t);
  t.restart();
  model.moveOne(model.rowCount() - 1, 0);
  f.settle();
  s.drag = msSince(t);
  t.restart();
  model.filter(QStringLiteral("site1"));
  f.settle();
  s.search = msSince(t);
  t.restart();
  model.filter(QStringLiteral("site12"));
  f.settle();
  s.next = msSince(t);
  f.unload();
  s.ok = true;
  return s;
}

Steps pageSteps(const std::vector<Rule>& rules) {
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
  f.scheduler().runUntilIdle();
  c.notifier(profileRulesProvider(kProfile)).setAll(RuleRecords(std::vector<Rule>(rules)));
  f.scheduler().runUntilIdle();
  // The list is loaded before the page opens, as it is once the profile page has shown it.
  const state::Subscription held =
      c.listen(profileRulesProvider(kProfile), [](const auto*, const auto&) {});
  f.scheduler().runUntilIdle();

  Steps s;
  QElapsedTimer t;
  t.start();
  if (!f.load(kPage)) return s;
  f.settle();
  s.open = msSince(t);
  QQuickItem* page = f.find(QStringLiteral("customRulesPage"));
  auto* vm = page ? page->property("model").value<views::CustomRulesViewModel*>() : nullptr;
  QQuickItem* list = f.find(QStringLiteral("listPageList"));
  if (!vm || !list || vm->list()->count() != static_cast<int>(rules.size())) {
    std::printf("the page did not show the %zu rules\n", rules.size());
    return s;
  }
  t.restart();
  QMetaObject::invokeMethod(list, "positionViewAtEnd");
  f.settle();
  s.jump = msSince(t);
  t.restart();
  vm->list()->reorder(static_cast<int>(rules.size()) - 1, 0);
  c.flush();
  f.settle();
  s.drag = msSince(t);
  t.restart();
  vm->list()->search(QStringLiteral("site1"));
  c.flush();
  f.settle();
  s.search = msSince(t);
  // The next keystroke matches the texts the first one made.
  t.restart();
  vm->list()->search(QStringLiteral("site12"));
  c.flush();
  f.settle();
  s.next = msSince(t);
  f.advance(100ms);
  f.unload();
  s.ok = true;
  return s;
}

void printRow(const char* step, double page, double floor) {
  std::printf("  %-26s page %9.2f ms   floor %8.2f ms   ratio %6.2fx\n", step, page, floor,
              floor > 0 ? page / floor : 0.0);
}

bool runSize(int count) {
  const std::vector<Rule> rules = manyRules(count);
  const Steps floor = floorSteps(rules);
  const Steps page = pageSteps(rules);
  if (!floor.ok || !page.ok) return false;
  std::printf("custom rules page, %d rules\n", count);
  printRow("open to first frame", page.open, floor.open);
  printRow("jump to the end", page.jump, floor.jump);
  printRow("one search keystroke", page.search, floor.search);
  printRow("one drag", page.drag, floor.drag);
  printRow("the next keystroke", page.next, floor.next);
  return true;
}

void roundTrip(int count) {
  // A rule read back takes a new id from the run's generator.
  InstalledService<Snowflake> ids;
  const std::vector<Rule> rules = manyRules(count);
  QElapsedTimer t;
  t.start();
  const std::string text = encodeRuleList(rules);
  const views::RulesFromText back = views::rulesFromText(text, rules);
  const double ours = msSince(t);
  t.restart();
  const YamlValue read = loadYaml(text);
  const std::string written = writeYaml(read);
  const double floor = msSince(t);
  std::printf("quick edit round trip, %d rules (%zu read back%s)\n", count, back.rules.size(),
              back.error ? ", refused" : "");
  if (back.error) std::printf("  refused: %s\n", qPrintable(*back.error));
  printRow("write and read back", ours, floor);
  (void)written;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  test::viewTestApp();
  // A long list is searched on a worker, as in the application.
  InstalledService<async::WorkerPool> workers;
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  // The sizes may be given: bench_custom_rules 2000 20000.
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {20000, 200000};
  // Untimed: the first page and list of the run load their QML types and warm the caches,
  // which would count against the first size alone.
  {
    const std::vector<Rule> warm = manyRules(1000);
    floorSteps(warm);
    pageSteps(warm);
  }
  for (int n : sizes)
    if (n <= 0 || !runSize(n)) return 1;
  roundTrip(sizes.back());
  return 0;
}
