// Figures for the monitoring pages, each beside its floor measured in the same run:
// - one 1 s tick of the connections page with 10,000 live connections (ranking, keyed apply to
//   the rows, a frame of the DataTable) against a bare list model reset with the same rows'
//   texts under a stock ListView;
// - a flood of 50,000 log lines in one second into the logs page: the longest stall of the
//   event loop against one frame of the same window at rest.
// Software renderer, offscreen, every step on this thread. Prints the figures, the floors and the
// ratios; asserts nothing.
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actions/monitoring_core.h"
#include "l10n/app_localizations.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_secrets.h"
#include "views/monitoring/connections_view_model.h"
#include "views/monitoring/log_rows.h"
#include "views/monitoring/logs_view_model.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace {

constexpr int kConnections = 10'000;
constexpr int kTicks = 21;
constexpr int kLogLines = 50'000;
constexpr int kLogMillis = 1000;

std::vector<tw::TrackerInfo> snapshot(int second) {
  std::vector<tw::TrackerInfo> out;
  out.reserve(kConnections);
  for (int i = 0; i < kConnections; ++i) {
    tw::TrackerInfo t;
    t.id = "conn-" + std::to_string(i);
    const int64_t rate = i % 10 == 0 ? 0 : (int64_t{1} << (i % 24));
    t.download = rate * second;
    t.upload = rate * second / 8;
    t.start = tw::Timestamp::ofMicros(int64_t{1'700'000'000'000'000} + i);
    t.metadata.process = "proc" + std::to_string(i % 7);
    t.metadata.host = "host" + std::to_string(i) + ".test";
    t.metadata.destinationPort = "443";
    t.metadata.network = "tcp";
    t.chains = {"HK-" + std::to_string(i % 31), "Proxy"};
    t.rule = "Match";
    out.push_back(std::move(t));
  }
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One frame as the window's render loop draws it on its update request.
void frame(QQuickWindow& window) {
  QCoreApplication::processEvents();
  window.update();
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(&window, &request);
}

QQuickItem* make(QQmlEngine& engine, const char* qml, const QVariantMap& initial = {}) {
  QQmlComponent c(&engine);
  c.setData(qml, QUrl("qrc:/bench/Monitoring.qml"));
  auto* item = qobject_cast<QQuickItem*>(c.createWithInitialProperties(initial));
  if (!item) {
    std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
    std::exit(1);
  }
  return item;
}

// The floor's rows: each connection's cell texts, replaced wholesale on every tick.
class BareRows : public QAbstractListModel {
 public:
  void reset(std::vector<QStringList> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  int rowCount(const QModelIndex& p = {}) const override {
    return p.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& i, int role) const override {
    return role == Qt::UserRole ? QVariant(rows_[static_cast<size_t>(i.row())]) : QVariant();
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "cells"}}; }

 private:
  std::vector<QStringList> rows_;
};

constexpr char kOurs[] =
    "import QtQuick\n"
    "import Tarnwick.Views.Monitoring\n"
    "RecordTable { width: 1000; height: 800; closable: true }\n";

constexpr char kStock[] =
    "import QtQuick\n"
    "ListView {\n"
    "  width: 1000; height: 768; y: 32; clip: true; reuseItems: true\n"
    "  delegate: Row { required property var cells; height: 36; x: 8\n"
    "    Repeater { model: cells\n"
    "      Text { required property string modelData; width: 140; height: 36;"
    " verticalAlignment: Text.AlignVCenter; text: modelData; elide: Text.ElideRight } } }\n"
    "}\n";

constexpr char kLogs[] =
    "import QtQuick\n"
    "import Tarnwick.Views.Monitoring\n"
    "ListView {\n"
    "  id: list\n"
    "  required property var viewModel\n"
    "  width: 420; height: 800; clip: true; reuseItems: true; spacing: 8\n"
    "  model: viewModel.rows\n"
    "  delegate: LogCard {}\n"
    "  Connections { target: list.viewModel; function onListChanged() {"
    " Qt.callLater(list.positionViewAtEnd) } }\n"
    "}\n";

struct Tick {
  double ours = 0, floor = 0;
};

Tick connectionsTick(QQmlEngine& engine, tw::state::Container& container) {
  std::vector<std::vector<tw::TrackerInfo>> snapshots;
  for (int s = 0; s <= kTicks; ++s) snapshots.push_back(snapshot(s));
  std::vector<double> ours, floor;
  {
    tw::monitoring::ConnectionsViewModel vm(&container, nullptr);
    vm.setWidth(1000);
    QQuickWindow window;
    window.resize(1000, 800);
    window.show();
    QQuickItem* table = make(engine, kOurs, {{"viewModel", QVariant::fromValue<QObject*>(&vm)}});
    table->setParentItem(window.contentItem());
    vm.showConnections(snapshots[0], 0);
    for (int i = 0; i < 10; ++i) frame(window);
    for (int s = 1; s <= kTicks; ++s) {
      QElapsedTimer t;
      t.start();
      vm.showConnections(snapshots[static_cast<size_t>(s)], int64_t{s} * 1'000'000);
      frame(window);
      ours.push_back(t.nsecsElapsed() / 1e6);
    }
    delete table;
  }
  {
    const auto columns =
        tw::trackerInfoColumns(true, 1000 - 16, true, tw::monitoring::recordHeaderWidth);
    BareRows model;
    QQuickWindow window;
    window.resize(1000, 800);
    window.show();
    QQuickItem* list = make(engine, kStock);
    list->setProperty("model", QVariant::fromValue<QObject*>(&model));
    list->setParentItem(window.contentItem());
    for (int i = 0; i < 10; ++i) frame(window);
    for (int s = 1; s <= kTicks; ++s) {
      QElapsedTimer t;
      t.start();
      // The same cell texts, in the core's own order: no ranking, no diff, a whole reset.
      std::vector<QStringList> rows;
      rows.reserve(kConnections);
      for (const auto& c : snapshots[static_cast<size_t>(s)]) {
        const auto row = tw::monitoring::trackerRowOf(c, columns, 0, false);
        QStringList cells;
        for (const auto& text : row.cells) cells << QString::fromStdString(text);
        rows.push_back(std::move(cells));
      }
      model.reset(std::move(rows));
      frame(window);
      floor.push_back(t.nsecsElapsed() / 1e6);
    }
    delete list;
  }
  return {median(ours), median(floor)};
}

tw::Log floodLine(int i) {
  return tw::Log{i % 9 == 0 ? tw::LogLevel::warning : tw::LogLevel::info,
                 "[TCP] 127.0.0.1:" + std::to_string(40000 + i % 20000) + "(curl) --> host" +
                     std::to_string(i % 997) + ".test:443 match DomainSuffix(test) using Proxy",
                 "2025-03-01 10:00:00"};
}

// The page shows its lines once the secrets' mask, read on a worker, is there.
void waitForLogMask(tw::state::Container& container) {
  auto keep = container.listen(tw::logSecretsProvider, [](const auto*, const auto&) {});
  while (container.read(tw::logSecretsProvider).isLoading())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

struct UpdateCost {
  double model = 0, frame = 0;
};

// Where one update of the flood goes: a 300 ms window of it holds more lines than the log keeps,
// so every held line is new; the model's part (with the view's row handling) and the next frame.
UpdateCost logUpdateCost(QQmlEngine& engine, tw::state::Container& container) {
  tw::monitoring::LogsViewModel vm(&container, nullptr);
  waitForLogMask(container);
  QQuickWindow window;
  window.resize(420, 800);
  window.show();
  QQuickItem* list = make(engine, kLogs, {{"viewModel", QVariant::fromValue<QObject*>(&vm)}});
  list->setParentItem(window.contentItem());
  auto& logs = container.notifier(tw::logsProvider);
  std::vector<double> model, frames;
  int next = 0;
  for (int round = 0; round < 12; ++round) {
    std::vector<tw::Log> batch;
    for (size_t i = 0; i < tw::kLogsCapacity; ++i) batch.push_back(floodLine(next++));
    logs.addAll(std::move(batch));
    vm.stopFollowing();
    QElapsedTimer t;
    t.start();
    vm.resumeFollowing();
    const double m = t.nsecsElapsed() / 1e6;
    t.restart();
    frame(window);
    const double f = t.nsecsElapsed() / 1e6;
    if (round < 2) continue;  // the first rounds make the delegates
    model.push_back(m);
    frames.push_back(f);
  }
  delete list;
  return {median(model), median(frames)};
}

struct Flood {
  double stall = 0, idleFrame = 0;
  int updates = 0;
};

Flood logFlood(QQmlEngine& engine, tw::state::Container& container) {
  tw::monitoring::LogsViewModel vm(&container, nullptr);
  waitForLogMask(container);
  QQuickWindow window;
  window.resize(420, 800);
  window.show();
  QQuickItem* list = make(engine, kLogs, {{"viewModel", QVariant::fromValue<QObject*>(&vm)}});
  list->setParentItem(window.contentItem());
  auto& logs = container.notifier(tw::logsProvider);
  const auto line = floodLine;
  // At rest: a window already full of cards.
  for (int i = 0; i < 200; ++i) logs.add(line(i));
  QEventLoop settle;
  QTimer::singleShot(400, &settle, &QEventLoop::quit);
  settle.exec();
  std::vector<double> idle;
  for (int i = 0; i < 60; ++i) {
    QElapsedTimer t;
    t.start();
    list->setProperty("contentY", list->property("contentY").toDouble() - (i % 2 ? 40 : -40));
    frame(window);
    idle.push_back(t.nsecsElapsed() / 1e6);
  }

  // The flood: the lines arrive a millisecond's worth at a time, as the core's stream delivers
  // them; a zero timer measures how long the loop is away between two of its turns.
  const int before = vm.updates();
  int sent = 0;
  QElapsedTimer clock;
  clock.start();
  QTimer feed;
  feed.setInterval(1);
  QObject::connect(&feed, &QTimer::timeout, [&] {
    const int due =
        std::min<int>(kLogLines, static_cast<int>(clock.elapsed() * kLogLines / kLogMillis));
    for (; sent < due; ++sent) logs.add(line(sent));
    if (sent >= kLogLines) feed.stop();
  });
  double longest = 0;
  qint64 last = clock.nsecsElapsed();
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, (now - last) / 1e6);
    last = now;
  });
  QTimer render;
  render.setInterval(16);
  QObject::connect(&render, &QTimer::timeout, [&] { window.update(); });
  QEventLoop loop;
  QTimer::singleShot(kLogMillis + 700, &loop, &QEventLoop::quit);
  feed.start();
  probe.start();
  render.start();
  loop.exec();
  delete list;
  return {longest, median(idle), vm.updates() - before};
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  tw::async::QtScheduler scheduler;
  tw::InstalledService<tw::async::WorkerPool> workers{std::size_t{2}};
  tw::AppLocalizations::load(tw::l10n::Locale{"en", "", ""});
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  tw::state::Container container(tw::buildAppStateOverrides(tw::AppState{}));

  const Tick tick = connectionsTick(engine, container);
  std::printf("connections tick, %d live connections (rank, keyed apply, table frame)\n",
              kConnections);
  std::printf(
      "  median %7.2f ms | floor (reset of the same rows, stock ListView) %7.2f ms | "
      "ratio %.2f (target <= 1.30)\n",
      tick.ours, tick.floor, tick.ours / tick.floor);

  const UpdateCost cost = logUpdateCost(engine, container);
  std::printf(
      "one update of a full log, %zu lines all new: model %.2f ms, the frame after it %.2f ms\n",
      tw::kLogsCapacity, cost.model, cost.frame);
  const Flood flood = logFlood(engine, container);
  std::printf("log flood, %d lines in %d ms (%d page updates)\n", kLogLines, kLogMillis,
              flood.updates);
  std::printf(
      "  longest event-loop stall %7.2f ms | floor (one frame at rest) %7.2f ms | "
      "ratio %.2f (target <= 2.00)\n",
      flood.stall, flood.idleFrame, flood.stall / flood.idleFrame);
  return 0;
}
