// Figures for the list components: a keyed list of 10,000 rows that changes every second (the
// connections view) and a list of 200,000 rows scrolled frame by frame. Prints UI-thread time per
// tick and per frame (software renderer, offscreen), in wall-clock and in this thread's CPU
// time; asserts nothing.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace {

constexpr char kList[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "KeyedAnimatedList {\n"
    "  width: 900; height: 800; keyField: 'key'\n"
    "  row: ListRow {\n"
    "    property var modelData; property int index\n"
    "    title: modelData ? modelData.name : ''; subtitle: modelData ? modelData.rate : ''\n"
    "  }\n"
    "}\n";

struct Figures {
  std::vector<double> ms;
  void add(double v) { ms.push_back(v); }
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-60s n=%4zu median %7.2f ms  p99 %7.2f ms  max %7.2f ms\n", what, ms.size(),
                median, p99, ms.back());
  }
};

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

double frame(QQuickWindow& window) {
  QElapsedTimer t;
  t.start();
  QCoreApplication::processEvents();
  window.grabWindow();  // polish, sync and render one frame
  return t.nsecsElapsed() / 1e6;
}

QQuickItem* makeList(QQmlEngine& engine, QQuickWindow& window, const QVariantList& items) {
  QQmlComponent c(&engine);
  c.setData(kList, QUrl("qrc:/bench/List.qml"));
  auto* list = qobject_cast<QQuickItem*>(c.create());
  if (!list) {
    std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
    std::exit(1);
  }
  QElapsedTimer t;
  t.start();
  list->setProperty("items", items);
  std::printf("%-48s %7.2f ms\n", "first fill (no view attached yet)", t.nsecsElapsed() / 1e6);
  list->setParentItem(window.contentItem());
  frame(window);
  return list;
}

// `reuse`: rows whose rate did not change are handed on as the same map, as a view model that
// keeps its rows would; otherwise every tick builds all 10,000 maps afresh.
void reorderEverySecond(QQmlEngine& engine, bool reuse) {
  QQuickWindow window;
  window.resize(900, 800);
  window.show();
  std::mt19937 rng(7);
  std::vector<int> ids(10000);
  std::vector<int> rate(20000);
  for (int i = 0; i < 10000; ++i) ids[static_cast<size_t>(i)] = i;
  int nextId = 10000;
  std::vector<QVariantMap> made(20000);
  std::vector<int> madeRate(20000, -1);
  auto itemsOf = [&] {
    QVariantList items;
    items.reserve(static_cast<qsizetype>(ids.size()));
    for (int id : ids) {
      const auto i = static_cast<size_t>(id);
      if (!reuse) {
        items.append(connection(id, rate[i]));
        continue;
      }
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
  QQuickItem* list = makeList(engine, window, itemsOf());

  Figures churn, churnFrame, resort, resortFrame, churnCpu, resortCpu;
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
    const QVariantList next = itemsOf();
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    list->setProperty("items", next);
    const double apply = t.nsecsElapsed() / 1e6;
    const double paint = frame(window);
    (bigMove ? resortCpu : churnCpu).add(cpuMs() - cpu);
    (bigMove ? resort : churn).add(apply);
    (bigMove ? resortFrame : churnFrame).add(apply + paint);
    // Let the 300 ms transition run out as the second passes.
    QMetaObject::invokeMethod(list->property("rowModel").value<QObject*>(), "settle");
    frame(window);
  }
  const char* how = reuse ? " (unchanged rows reused)" : "";
  auto line = [&](Figures& f, const char* what) { f.print((std::string(what) + how).c_str()); };
  line(churn, "10k, 20 in/out, rates: apply");
  line(churnFrame, "10k, 20 in/out, rates: apply+frame");
  line(churnCpu, "10k, 20 in/out, rates: CPU");
  line(resort, "10k, same + 500 moves: apply");
  line(resortFrame, "10k, same + 500 moves: apply+frame");
  line(resortCpu, "10k, same + 500 moves: CPU");
  delete list;
}

void scrollLongList(QQmlEngine& engine) {
  QQuickWindow window;
  window.resize(900, 800);
  window.show();
  QVariantList items;
  items.reserve(200000);
  for (int i = 0; i < 200000; ++i) items.append(connection(i, i % 900));
  QQuickItem* list = makeList(engine, window, items);
  Figures steady, jumps, steadyCpu;
  const double rowHeight = 62;
  for (int f = 0; f < 400; ++f) {
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    const double y = list->property("contentY").toDouble();
    list->setProperty("contentY", y + 37);  // a quick flick's step
    steady.add(t.nsecsElapsed() / 1e6 + frame(window));
    steadyCpu.add(cpuMs() - cpu);
  }
  std::mt19937 rng(3);
  for (int f = 0; f < 60; ++f) {
    QElapsedTimer t;
    t.start();
    // A scrollbar drag across the list: a new screenful every frame.
    list->setProperty("contentY", static_cast<double>(rng() % 199000) * rowHeight);
    jumps.add(t.nsecsElapsed() / 1e6 + frame(window));
  }
  steady.print("200k rows, scrolling 37 px a frame");
  steadyCpu.print("200k rows, scrolling 37 px a frame: CPU");
  jumps.print("200k rows, jumping anywhere each frame");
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
  reorderEverySecond(engine, false);
  reorderEverySecond(engine, true);
  scrollLongList(engine);
  return 0;
}
