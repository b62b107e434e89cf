// Figures for the list components: a keyed list of 10,000 rows that changes every second (the
// connections view, its rows handed to the view model's keyed row model each second, which the
// list follows) and a list of 200,000 rows scrolled frame by frame. Prints time per tick and
// per frame (software renderer, offscreen, every step on this thread), in wall-clock and in this
// thread's CPU time, each beside its floor (a bare model under a stock list); asserts nothing.
// "UI thread" lines leave out the drawing after the sync, which a threaded render loop (the
// one GPU drivers get) does on its render thread.
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThreadPool>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "ui/list/animated_list_model.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace {

constexpr char kList[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "KeyedAnimatedList {\n"
    "  width: 900; height: 800\n"
    "  row: ListRow {\n"
    "    property var modelData; property int index\n"
    "    title: modelData ? modelData.name : ''; subtitle: modelData ? modelData.rate : ''\n"
    "  }\n"
    "}\n";

struct Figures {
  std::vector<double> ms;
  size_t worstAt = 0;  // which step took longest, counted from 0
  void add(double v) {
    if (ms.empty() || v > *std::max_element(ms.begin(), ms.end())) worstAt = ms.size();
    ms.push_back(v);
  }
  double median() {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }
  // `floor`: the same step done by a bare model and a stock list, printed beside.
  void print(const char* what, Figures* floor = nullptr) {
    const double m = median();
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-62s n=%4zu median %7.2f  p99 %7.2f  max %7.2f ms (step %3zu)", what, ms.size(),
                m, p99, ms.back(), worstAt);
    if (floor) {
      const double floorMedian = floor->median();
      std::printf("  | floor median %6.2f  max %6.2f  ratio %5.2fx", floorMedian, floor->ms.back(),
                  floorMedian > 0 ? m / floorMedian : 0.0);
    }
    std::printf("\n");
  }
};

// A row of the connections view model.
struct Connection {
  std::string id;
  std::string name;
  std::string rate;
  bool operator==(const Connection&) const = default;
  template <class Self = Connection>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        tw::field("id", &Self::id), tw::field("name", &Self::name), tw::field("rate", &Self::rate));
    return table;
  }
};
using Connections = tw::ui::TypedListModel<Connection>;

Connection connectionRow(int id, int rate) {
  return {"c" + std::to_string(id), "host" + std::to_string(id) + ".example.com:443",
          std::to_string(rate) + " KB/s"};
}

QVariantMap connection(int id, int rate) {
  return {{"key", QString("c%1").arg(id)},
          {"name", QString("host%1.example.com:443").arg(id)},
          {"rate", QString("%1 KB/s").arg(rate)}};
}

// This thread's own CPU time: steadier than the wall clock on a busy machine.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Of the last frame: the time up to the end of its sync, the part a threaded render loop keeps
// on the UI thread.
double syncedMs = 0;

// One frame as the window's own render loop draws it on its update request: polish, sync and
// render into the window's backing store (a grab would add a copy of the whole window).
double frame(QQuickWindow& window) {
  QElapsedTimer t;
  t.start();
  QCoreApplication::processEvents();
  int drawn = 0;
  const auto counted =
      QObject::connect(&window, &QQuickWindow::afterRendering, [&drawn] { ++drawn; });
  const auto synced = QObject::connect(&window, &QQuickWindow::afterSynchronizing,
                                       [&t] { syncedMs = t.nsecsElapsed() / 1e6; });
  window.update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &request);
  QObject::disconnect(counted);
  QObject::disconnect(synced);
  if (drawn == 0) {
    std::fprintf(stderr, "the window drew no frame on its update request\n");
    std::exit(1);
  }
  return t.nsecsElapsed() / 1e6;
}

// The floor: a bare list model over the same maps that swaps them in with one data change (or a
// reset when the count changes), shown by a stock ListView of two plain texts per row.
class PlainModel : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    return role == Qt::UserRole ? rows_.value(index.row()) : QVariant();
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "item"}}; }
  void replace(const QVariantList& rows) {
    if (rows.size() != rows_.size() || rows_.isEmpty()) {
      beginResetModel();
      rows_ = rows;
      endResetModel();
      return;
    }
    rows_ = rows;
    emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
  }

 private:
  QVariantList rows_;
};

constexpr char kPlainList[] =
    "import QtQuick\n"
    "ListView {\n"
    "  width: 900; height: 800\n"
    "  delegate: Column {\n"
    "    required property var item\n"
    "    width: ListView.view.width; height: 62\n"
    "    Text { text: item.name } Text { text: item.rate }\n"
    "  }\n"
    "}\n";

QQuickItem* makePlainList(QQmlEngine& engine, QQuickWindow& window, PlainModel& model) {
  QQmlComponent c(&engine);
  c.setData(kPlainList, QUrl("qrc:/bench/PlainList.qml"));
  auto* list = qobject_cast<QQuickItem*>(c.create());
  if (!list) {
    std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
    std::exit(1);
  }
  list->setProperty("model", QVariant::fromValue<QObject*>(&model));
  list->setParentItem(window.contentItem());
  frame(window);
  return list;
}

// The list over `rows`, whose first rows are in place already.
QQuickItem* makeList(QQmlEngine& engine, QQuickWindow& window, Connections& rows) {
  QQmlComponent c(&engine);
  c.setData(kList, QUrl("qrc:/bench/List.qml"));
  auto* list = qobject_cast<QQuickItem*>(c.create());
  if (!list) {
    std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
    std::exit(1);
  }
  QElapsedTimer t;
  t.start();
  list->setProperty("source", QVariant::fromValue<QObject*>(&rows));
  std::printf("%-48s %7.2f ms\n", "first fill (no view attached yet)", t.nsecsElapsed() / 1e6);
  list->setParentItem(window.contentItem());
  frame(window);
  return list;
}

// The timed steps, each in a function of its own so that an instruction count can be taken of it
// alone (valgrind --tool=callgrind --toggle-collect='*ourTick*'). Each returns the apply time in
// `applyMs` and the apply and its frame together.
[[gnu::noinline]] double floorTick(PlainModel& plain, QQuickWindow& window,
                                   const QVariantList& next, double& applyMs) {
  QElapsedTimer t;
  t.start();
  plain.replace(next);
  applyMs = t.nsecsElapsed() / 1e6;
  return applyMs + frame(window);
}

// The view model hands its model the new rows; the list takes the change in on its queued call.
// `listMs`: the list's own part, after the view model's model has announced the change.
[[gnu::noinline]] double ourTick(QQuickItem* list, QQuickWindow& window, Connections& rows,
                                 std::vector<Connection> next, double& applyMs, double& listMs) {
  QObject* model = list->property("rowModel").value<QObject*>();
  QElapsedTimer t;
  t.start();
  rows.set(std::move(next));
  const qint64 announced = t.nsecsElapsed();
  QCoreApplication::sendPostedEvents(model, QEvent::MetaCall);
  applyMs = t.nsecsElapsed() / 1e6;
  listMs = (t.nsecsElapsed() - announced) / 1e6;
  return applyMs + frame(window);
}

// The end of the transition: the leaving rows go and the others settle, then a frame.
[[gnu::noinline]] double ourSettle(QQuickItem* list, QQuickWindow& window) {
  QElapsedTimer t;
  t.start();
  QMetaObject::invokeMethod(list->property("rowModel").value<QObject*>(), "settle");
  return t.nsecsElapsed() / 1e6 + frame(window);
}

void reorderEverySecond(QQmlEngine& engine) {
  QQuickWindow window;
  window.resize(900, 800);
  window.show();
  std::mt19937 rng(7);
  std::vector<int> ids(10000);
  std::vector<int> rate(20000);
  for (int i = 0; i < 10000; ++i) ids[static_cast<size_t>(i)] = i;
  int nextId = 10000;
  // The floor keeps maps of its own, so it pays for freeing the maps it replaces.
  struct Made {
    std::vector<QVariantMap> maps = std::vector<QVariantMap>(20000);
    std::vector<int> rate = std::vector<int>(20000, -1);
  } floors;
  auto itemsOf = [&](Made& m) {
    auto& made = m.maps;
    auto& madeRate = m.rate;
    QVariantList items;
    items.reserve(static_cast<qsizetype>(ids.size()));
    for (int id : ids) {
      const auto i = static_cast<size_t>(id);
      if (i >= made.size()) {
        made.resize(made.size() * 2);
        madeRate.resize(made.size(), -1);
      }
      if (madeRate[i] != rate[i]) {
        made[i] = connection(id, rate[i]);
        madeRate[i] = rate[i];
      }
      items.append(made[i]);
    }
    return items;
  };
  auto rowsOf = [&] {
    std::vector<Connection> out;
    out.reserve(ids.size());
    for (int id : ids) out.push_back(connectionRow(id, rate[static_cast<size_t>(id)]));
    return out;
  };
  Connections rows(&Connection::id);
  rows.set(rowsOf());
  QQuickItem* list = makeList(engine, window, rows);
  // The same model with no list over it: the view model's own part of each tick.
  Connections bare(&Connection::id);
  bare.set(rowsOf());
  QQuickWindow plainWindow;
  plainWindow.resize(900, 800);
  plainWindow.show();
  PlainModel plain;
  plain.replace(itemsOf(floors));
  QQuickItem* plainList = makePlainList(engine, plainWindow, plain);

  Figures churn, churnFrame, resort, resortFrame, churnCpu, resortCpu, settled;
  Figures churnUi, resortUi, churnList, resortList, churnBare, resortBare;
  Figures floorApply[2], floorFrame[2], floorCpu[2], floorUi[2];
  for (int tick = 0; tick < 30; ++tick) {
    // A second of a busy connections view: 20 close, 20 open, rates change, 5 % change place.
    for (int k = 0; k < 20; ++k) ids.erase(ids.begin() + static_cast<long>(rng() % ids.size()));
    for (int k = 0; k < 20; ++k) {
      if (static_cast<size_t>(nextId) >= rate.size()) rate.resize(rate.size() * 2);
      ids.insert(ids.begin() + static_cast<long>(rng() % ids.size()), nextId++);
    }
    for (int k = 0; k < 2000; ++k) rate[ids[rng() % ids.size()]] = static_cast<int>(rng() % 900);
    const bool bigMove = tick % 2 == 1;
    for (int k = 0; k < (bigMove ? 500 : 0); ++k) {
      const size_t from = rng() % ids.size(), to = rng() % ids.size();
      const int id = ids[from];
      ids.erase(ids.begin() + static_cast<long>(from));
      ids.insert(ids.begin() + static_cast<long>(to), id);
    }
    {
      // The maps our list let go of are freed on a pool thread: done with first, so the floor's
      // allocations do not wait on that thread's.
      QThreadPool::globalInstance()->waitForDone();
      // The floor gets its own copy, so both free the same maps when they let go of them.
      const QVariantList next = itemsOf(floors);
      const double cpu = cpuMs();
      double apply = 0;
      const double total = floorTick(plain, plainWindow, next, apply);
      floorCpu[bigMove].add(cpuMs() - cpu);
      floorApply[bigMove].add(apply);
      floorFrame[bigMove].add(total);
      floorUi[bigMove].add(apply + syncedMs);
    }
    {
      std::vector<Connection> same = rowsOf();
      QElapsedTimer t;
      t.start();
      bare.set(std::move(same));
      (bigMove ? resortBare : churnBare).add(t.nsecsElapsed() / 1e6);
    }
    std::vector<Connection> next = rowsOf();
    const double cpu = cpuMs();
    double apply = 0, listPart = 0;
    const double total = ourTick(list, window, rows, std::move(next), apply, listPart);
    (bigMove ? resortList : churnList).add(listPart);
    (bigMove ? resortCpu : churnCpu).add(cpuMs() - cpu);
    (bigMove ? resort : churn).add(apply);
    (bigMove ? resortFrame : churnFrame).add(total);
    (bigMove ? resortUi : churnUi).add(apply + syncedMs);
    // Let the 300 ms transition run out as the second passes.
    settled.add(ourSettle(list, window));
  }
  auto line = [&](Figures& f, const char* what, Figures& floor) { f.print(what, &floor); };
  line(churn, "10k, 20 in/out, rates: apply (model set + list)", floorApply[0]);
  line(churnList, "10k, 20 in/out, rates: the list's part of apply", floorApply[0]);
  churnBare.print("10k, 20 in/out, rates: the model's set alone (no list)");
  line(churnFrame, "10k, 20 in/out, rates: apply+frame", floorFrame[0]);
  line(churnCpu, "10k, 20 in/out, rates: CPU", floorCpu[0]);
  line(churnUi, "10k, 20 in/out, rates: UI thread", floorUi[0]);
  line(resort, "10k, same + 500 moves: apply (model set + list)", floorApply[1]);
  line(resortList, "10k, same + 500 moves: the list's part of apply", floorApply[1]);
  resortBare.print("10k, same + 500 moves: the model's set alone (no list)");
  line(resortFrame, "10k, same + 500 moves: apply+frame", floorFrame[1]);
  line(resortCpu, "10k, same + 500 moves: CPU", floorCpu[1]);
  line(resortUi, "10k, same + 500 moves: UI thread", floorUi[1]);
  // The floor has no transition to end.
  settled.print("10k, transition end: settle+frame");
  delete list;
  delete plainList;
}

struct ScrollFigures {
  Figures steady, steadyCpu, jumps, jumpsCpu;
  double firstJump = 0;  // the first jump after the flick, counted in `jumps` too
};

// A flick through the list frame by frame, then a scrollbar drag that shows a new screenful every
// frame.
ScrollFigures scrollThrough(QQuickWindow& window, QQuickItem* list) {
  ScrollFigures out;
  const double rowHeight = 62;
  for (int f = 0; f < 400; ++f) {
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    const double y = list->property("contentY").toDouble();
    list->setProperty("contentY", y + 37);  // a quick flick's step
    out.steady.add(t.nsecsElapsed() / 1e6 + frame(window));
    out.steadyCpu.add(cpuMs() - cpu);
  }
  std::mt19937 rng(3);
  for (int f = 0; f < 60; ++f) {
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    list->setProperty("contentY", static_cast<double>(rng() % 199000) * rowHeight);
    out.jumps.add(t.nsecsElapsed() / 1e6 + frame(window));
    out.jumpsCpu.add(cpuMs() - cpu);
    if (f == 0) out.firstJump = out.jumps.ms.back();
  }
  return out;
}

void scrollLongList(QQmlEngine& engine) {
  QVariantList items;
  items.reserve(200000);
  std::vector<Connection> connections;
  connections.reserve(200000);
  for (int i = 0; i < 200000; ++i) {
    items.append(connection(i, i % 900));
    connections.push_back(connectionRow(i, i % 900));
  }
  ScrollFigures floor;
  {
    QQuickWindow window;
    window.resize(900, 800);
    window.show();
    PlainModel plain;
    plain.replace(items);
    QQuickItem* list = makePlainList(engine, window, plain);
    floor = scrollThrough(window, list);
    delete list;
  }
  QQuickWindow window;
  window.resize(900, 800);
  window.show();
  Connections rows(&Connection::id);
  rows.set(std::move(connections));
  QQuickItem* list = makeList(engine, window, rows);
  ScrollFigures ours = scrollThrough(window, list);
  ours.steady.print("200k rows, scrolling 37 px a frame", &floor.steady);
  ours.steadyCpu.print("200k rows, scrolling 37 px a frame: CPU", &floor.steadyCpu);
  ours.jumps.print("200k rows, jumping anywhere each frame", &floor.jumps);
  ours.jumpsCpu.print("200k rows, jumping anywhere each frame: CPU", &floor.jumpsCpu);
  std::printf("%-62s %7.2f ms  | floor %6.2f\n", "200k rows, the first jump after the flick",
              ours.firstJump, floor.firstJump);
  delete list;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  // Optional section names pick what runs: tick, scroll.
  auto wanted = [&](const char* name) {
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], name) == 0) return true;
    return false;
  };
  if (wanted("tick")) reorderEverySecond(engine);
  if (wanted("scroll")) scrollLongList(engine);
  return 0;
}
