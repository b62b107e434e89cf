// Figures for the custom profile's groups section: opening it on a profile with 300 groups and
// 5,000 proxies (the checks of every group, the rows, the first frame), beside its floor, a bare
// QAbstractListModel with the same rows under a stock ListView of the same delegate, in the same
// run; asserts nothing. The group editor page's member toggle is group_editor_bench.cpp.
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "providers/custom_profile/profile_checks.h"
#include "record/record.h"
#include "l10n/app_localizations.h"
#include "ui/kit/typed_list_model.h"

namespace {

using namespace tw;

// One group as the list shows it: its id as text, its name, and its type with the issue count. The
// id is the key the keyed model tells rows apart by.
struct Row {
  std::string key;
  std::string title;
  std::string subtitle;
  bool operator==(const Row&) const = default;
  template <class Self = Row>
  static const auto& fields() {
    // Built on the first call and returned by reference afterwards.
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("title", &Self::title), field("subtitle", &Self::subtitle));
    return table;
  }
};

// The floor: the same rows, reset at once.
class PlainModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // A flat list has no children, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  // The index must point at an existing row: there is no bounds check, and a row of -1 would
  // become a huge size_t.
  QVariant data(const QModelIndex& index, int role) const override {
    const Row& r = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::UserRole + 2) return QString::fromStdString(r.title);
    if (role == Qt::UserRole + 3) return QString::fromStdString(r.subtitle);
    return {};
  }
  // The names must match the delegate's required properties, since that is how the ListView fills
  // them.
  QHash<int, QByteArray> roleNames() const override {
    return {{Qt::UserRole + 2, "title"}, {Qt::UserRole + 3, "subtitle"}};
  }
  // The begin and end calls must bracket the swap, so that attached views drop their delegates and
  // read the new rows.
  void reset(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }

 private:
  std::vector<Row> rows_;
};

// At 56 px a row, about 15 rows fit into the 800 px height (800 / 56 = 14.3), so a frame lays out
// the rows near the view, not the whole 300.
constexpr char kList[] =
    "import QtQuick\n"
    "ListView {\n"
    "  width: 900; height: 800; reuseItems: true\n"
    "  delegate: Column {\n"
    "    required property string title; required property string subtitle\n"
    "    width: ListView.view.width; height: 56\n"
    "    Text { text: title } Text { text: subtitle }\n"
    "  }\n"
    "}\n";

// Delivers pending events, then sends the update request synchronously, so the frame is drawn
// before the clock is read. The time of the pending events is part of the result.
double frame(QQuickWindow& window) {
  QElapsedTimer t;
  t.start();
  QCoreApplication::processEvents();
  window.update();
  QEvent request(QEvent::UpdateRequest);
  int drawn = 0;
  // Counting the signal proves that a frame was really drawn; without it a skipped frame would
  // pass as a very fast one.
  const auto counted =
      QObject::connect(&window, &QQuickWindow::afterRendering, [&drawn] { ++drawn; });
  QCoreApplication::sendEvent(&window, &request);
  QObject::disconnect(counted);
  if (drawn == 0) {
    std::fprintf(stderr, "the window drew no frame on its update request\n");
    std::exit(1);
  }
  return t.nsecsElapsed() / 1e6;
}

// The caller owns the returned item: the window's content item becomes its visual parent, which
// does not delete it.
QQuickItem* makeList(QQmlEngine& engine, QQuickWindow& window, QAbstractItemModel* model) {
  QQmlComponent c(&engine);
  c.setData(kList, QUrl("qrc:/bench/List.qml"));
  auto* list = qobject_cast<QQuickItem*>(c.create());
  if (!list) {
    std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
    std::exit(1);
  }
  list->setProperty("model", QVariant::fromValue<QObject*>(model));
  list->setParentItem(window.contentItem());
  return list;
}

// Needs at least one value. The 15 runs give the element at index 7; an even count would give the
// upper of the two middle ones.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void print(const char* what, const std::vector<double>& ours, const std::vector<double>& floor) {
  const double m = median(ours), f = median(floor);
  std::printf("%-52s median %8.2f ms | floor %8.2f ms | ratio %6.2fx\n", what, m, f,
              f > 0 ? m / f : 0.0);
}

struct Profile {
  std::vector<ProxyGroup> groups;
  std::vector<CustomProxy> pool;
};

// Within a group the proxies are 13 apart: group 1 starts with proxy-37, proxy-50, proxy-63. The
// last member is the next group, wrapping round, so group-299 names group-0 and the groups form a
// ring.
Profile makeProfile(int groups, int proxies, int membersPerGroup) {
  Profile p;
  for (int i = 0; i < proxies; ++i) {
    CustomProxy c;
    c.id = 10000 + i;
    c.definition = Json::object();
    c.definition["name"] = "proxy-" + std::to_string(i);
    c.definition["type"] = "ss";
    c.definition["server"] = "s" + std::to_string(i) + ".example";
    p.pool.push_back(std::move(c));
  }
  for (int g = 0; g < groups; ++g) {
    ProxyGroup group;
    group.id = 500 + g;
    group.name = "group-" + std::to_string(g);
    std::vector<std::string> members;
    for (int k = 0; k < membersPerGroup; ++k)
      members.push_back("proxy-" + std::to_string((g * 37 + k * 13) % proxies));
    members.push_back("group-" + std::to_string((g + 1) % groups));
    group.proxies = std::move(members);
    p.groups.push_back(std::move(group));
  }
  return p;
}

// Our road: the checks of every group, then its row (name, type, issue count) as a keyed diff.
std::vector<Row> groupRows(const Profile& p) {
  // One context serves the checks of the whole profile. Building it counts towards the figure,
  // because the caller's clock is already running.
  const auto context =
      CustomProfileContext::of(buildCustomProfileData(p.groups, p.pool, {}, {}, {}));
  std::vector<Row> rows;
  rows.reserve(p.groups.size());
  for (const auto& g : context->data().proxyGroups) {
    const auto issues = proxyGroupIssues(g, *context);
    // A group without issues reads "select", one with two issues "select ·2".
    rows.push_back(
        {std::to_string(g.id), g.name,
         "select" + (issues.empty() ? std::string() : " ·" + std::to_string(issues.size()))});
  }
  return rows;
}

void openSection(QQmlEngine& engine) {
  const Profile profile = makeProfile(300, 5000, 40);
  std::vector<double> ours, floor;
  for (int run = 0; run < 15; ++run) {
    {
      QQuickWindow window;
      window.resize(900, 800);
      window.show();
      ui::TypedListModel<Row> model(&Row::key);
      QQuickItem* list = makeList(engine, window, &model);
      // The empty list is drawn before the clock starts, which keeps the window's own first frame
      // out of the figure.
      frame(window);
      QElapsedTimer t;
      t.start();
      model.set(groupRows(profile));
      const double apply = t.nsecsElapsed() / 1e6;
      // frame() runs its own clock, so the two times are added and nothing is counted twice.
      ours.push_back(apply + frame(window));
      // Must go before the model and the window, which are destroyed at the end of the block.
      delete list;
    }
    {
      QQuickWindow window;
      window.resize(900, 800);
      window.show();
      PlainModel model;
      QQuickItem* list = makeList(engine, window, &model);
      frame(window);
      // The floor's rows are ready before its clock starts: it pays for copying them, the reset
      // and the frame, not for checks.
      std::vector<Row> rows;
      for (const auto& g : profile.groups) rows.push_back({std::to_string(g.id), g.name, "select"});
      QElapsedTimer t;
      t.start();
      model.reset(rows);
      const double apply = t.nsecsElapsed() / 1e6;
      floor.push_back(apply + frame(window));
      delete list;
    }
  }
  print("open the groups section (300 groups, 5,000 proxies)", ours, floor);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt reads these variables while starting up, so they are set before the application object. The
  // first two yield to values from the environment; the render loop is fixed, because frame()
  // counts on drawing in this thread.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  AppLocalizations::load(l10n::Locale{"en", "", ""});
  QQmlEngine engine;
  openSection(engine);
  return 0;
}
