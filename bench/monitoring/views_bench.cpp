// Figures for the monitoring pages, each beside its floor measured in the same run:
// - the connections page over a real TarnwickCore reporting 10,000 live connections, polled once
//   a second: the whole road from the socket to the painted table (the call, the spilled answer
//   read and decoded, ranking, the rows, the frames), against a floor that asks the same kind of
//   core over the same socket, reads and parses the same answer, sorts it by speed and shows its
//   texts in a stock ListView each second. Rounds alternate; per tick: CPU of this process (all
//   threads), the poll's period, the longest stretch the UI thread was away, beside a frame of the
//   same window at rest; resident memory at the end of each round, each side in a process of its
//   own (started afresh from this program), so neither figure holds the other's;
// - a flood of 50,000 log lines in one second into the logs page: the longest stall of the
//   event loop against one frame of the same window at rest.
// Software renderer, offscreen. Prints the figures, the floors and the ratios; asserts nothing.
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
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
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unordered_map>
#include <vector>

#include "actions/monitoring_core.h"
#include "base/common_print.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"
#include "quor_api/binding/quor_lib.h"
#include "l10n/app_localizations.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "providers/app/app_state_seeds.h"
#include "providers/app/list_holders.h"
#include "providers/app/log_secrets.h"
#include "providers/global_state.h"
#include "ui/layout/scope_node.h"
#include "ui/layout/theme_scope.h"
#include "ui/text/font_fallback.h"
#include "ui/theme/color/seeded_scheme.h"
#include "views/monitoring/connections_view_model.h"
#include "views/monitoring/log_rows.h"
#include "views/monitoring/logs_view_model.h"
#include "viewkit/texts_locale_feed.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)
#include "views/view_plugins.h"

namespace {

constexpr int kConnections = 10'000;
constexpr int kLogLines = 50'000;
constexpr int kLogMillis = 1000;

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

// As the app's theme manager does: the theme on the window's own item before anything reads it.
// A window without one logs a soft assert at every read, which costs time of its own.
void setTheme(QQuickWindow& window) {
  static auto* theme = [] {
    const auto scheme = tw::ui::color::seededColorScheme(false, 0xFF0F6B57u);
    return new tw::ui::AppThemeObject(
        std::make_shared<const tw::ui::AppTheme>(tw::ui::buildAppTheme(
            scheme, std::nullopt, tw::ui::appFontFamilyFallback(std::nullopt, QStringList()))));
  }();
  tw::ui::ScopeNode::of(window.contentItem())
      ->set(tw::ui::ScopeKey::theme, QVariant::fromValue(static_cast<QObject*>(theme)));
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

// The logs page's own list of cards.
constexpr char kLogs[] =
    "import QtQuick\n"
    "import Tarnwick.Views.Monitoring\n"
    "LogCardList { width: 420; height: 800 }\n";

namespace fs = std::filesystem;
using namespace std::chrono_literals;

template <class T>
decltype(auto) await(const tw::async::Future<T>& f) {
  while (!f.isReady())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
  return f.value();
}

double cpuMs() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long statusMb(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string key = field;
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size())) / 1024;
  return -1;
}
long residentMb() { return statusMb("VmRSS:"); }
long peakMb() { return statusMb("VmHWM:"); }

// How long the UI thread was away between two turns of its loop, and the window's frames.
struct Watch {
  QElapsedTimer since;
  double longest = 0;
  QTimer probe, render;
  explicit Watch(QQuickWindow& window) {
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [this] {
      longest = std::max(longest, since.nsecsElapsed() / 1e6);
      since.restart();
    });
    render.setInterval(16);
    QObject::connect(&render, &QTimer::timeout, [&window] { window.update(); });
  }
  void start() {
    longest = 0;
    since.start();
    probe.start();
    render.start();
  }
  void stop() {
    probe.stop();
    render.stop();
  }
};

// The median of frames of the window while its data rests: the view is moved by a pixel and
// back, so each frame paints it all again.
double restingFrame(QQuickWindow& window, QQuickItem& view) {
  std::vector<double> frames;
  for (int i = 0; i < 40; ++i) {
    QElapsedTimer t;
    t.start();
    view.setY(view.y() + (i % 2 ? -1 : 1));
    frame(window);
    frames.push_back(t.nsecsElapsed() / 1e6);
  }
  return median(frames);
}

// Runs the loop, sleeping between events, until `done` or `ms` have passed.
void runFor(
    int ms, const std::function<bool()>& done = [] { return false; }) {
  QEventLoop loop;
  QTimer check;
  check.setInterval(5);
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  check.start();
  loop.exec();
}

struct Round {
  double cpuPerTick = 0, period = 0, longest = 0, rest = 0;
  int ticks = 0;
  long rssMb = 0, peakMb = 0;
};

constexpr auto kRound = 8s;

// Ours: the page's view model over the run's controller, service and lifecycle, as the app wires
// them, polling on its own.
Round oursRound(QQmlEngine& engine, const fs::path& folder) {
  const std::string socket = (folder / "ours.sock").string();
  auto direct =
      std::make_shared<tw::core::DirectCoreLauncher>(std::string(TW_BIN_DIR) + "/TarnwickCore");
  auto lifecycle = std::make_unique<tw::core::DesktopCoreLifecycle>(
      tw::core::HelperLauncherResolver(direct),
      [socket] { return tw::core::IpcCoreTransport::create(socket); });
  tw::core::CoreRpcClient::Options options;
  options.spillFolder = folder;
  options.eventSink = [](tw::CoreEvent) {};
  tw::core::CoreService service(std::move(lifecycle), std::move(options), [](tw::CoreEvent) {});
  tw::core::CoreController::Paths paths;
  paths.homeDir = folder;
  tw::core::CoreController controller(service, std::move(paths));
  await(controller.start());

  std::vector<tw::state::Override> overrides = tw::buildAppStateOverrides(tw::AppState{});
  overrides.push_back(
      tw::monitoringCoreProvider.overrideWithValue(tw::makeControllerMonitoringCore(controller)));
  tw::state::Container container(std::move(overrides));
  Round out;
  {
    tw::monitoring::ConnectionsViewModel vm(&container, nullptr);
    vm.setWidth(1000);
    // Sorted by download speed, as the floor is: the order changes at every tick.
    vm.sortBy(QStringLiteral("downloadSpeed"));
    QQuickWindow window;
    setTheme(window);
    window.resize(1000, 800);
    window.show();
    QQuickItem* table = make(engine, kOurs, {{"viewModel", QVariant::fromValue<QObject*>(&vm)}});
    table->setParentItem(window.contentItem());
    int ticks = 0;
    QObject::connect(&vm, &tw::monitoring::ConnectionsViewModel::listChanged, [&] { ++ticks; });
    vm.setShown(true);
    // The first answers make the rows and the delegates.
    runFor(30000, [&] { return ticks >= 2; });
    for (int i = 0; i < 5; ++i) frame(window);
    out.rest = restingFrame(window, *table);
    Watch watch(window);
    const int before = ticks;
    const double cpu = cpuMs();
    QElapsedTimer clock;
    clock.start();
    watch.start();
    runFor(static_cast<int>(std::chrono::milliseconds(kRound).count()));
    watch.stop();
    out.ticks = ticks - before;
    out.cpuPerTick = (cpuMs() - cpu) / std::max(out.ticks, 1);
    out.period = clock.elapsed() / static_cast<double>(std::max(out.ticks, 1));
    out.longest = watch.longest;
    out.rssMb = residentMb();
    out.peakMb = peakMb();
    vm.setShown(false);
    delete table;
  }
  await(controller.close());
  return out;
}

// The floor: a bare socket to the same kind of core; each second one call, the file it names
// read and parsed, the speeds from the last totals, a sort, the texts reset into a list model
// under a stock ListView.
Round floorRound(QQmlEngine& engine, const fs::path& folder) {
  const std::string path = (folder / "floor.sock").string();
  tw::core::DesktopCoreTransportBinding binding(tw::core::IpcCoreTransport::create(path));
  await(binding.open());
  QProcess core;
  core.start(QString(TW_BIN_DIR) + "/TarnwickCore", {QString::fromStdString(path)});
  await(binding.waitUntilConnected(10s));

  BareRows model;
  QQuickWindow window;
  setTheme(window);
  window.resize(1000, 800);
  window.show();
  QQuickItem* list = make(engine, kStock);
  list->setProperty("model", QVariant::fromValue<QObject*>(&model));
  list->setParentItem(window.contentItem());

  std::unordered_map<std::string, std::pair<int64_t, QElapsedTimer>> last;
  int ticks = 0, id = 0;
  QTimer next;
  next.setSingleShot(true);
  next.setInterval(1000);
  auto ask = [&] {
    const std::string frame =
        R"({"id":")" + std::to_string(++id) + R"(","method":"getConnections","arguments":null})";
    binding.send(reinterpret_cast<const std::uint8_t*>(frame.data()), frame.size());
  };
  QObject::connect(&next, &QTimer::timeout, ask);
  auto frames = binding.frames().listen([&](const tw::core::Frame& bytes) {
    const auto answer = tw::Json::parse(bytes.begin(), bytes.end());
    tw::Json body;
    if (answer.contains("file")) {
      const std::string file = answer["file"].get<std::string>();
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      fs::remove(file);
      body = tw::Json::parse(text.str());
    } else {
      body = answer;
    }
    struct Shown {
      double speed;
      QStringList cells;
    };
    std::vector<Shown> rows;
    for (const auto& c : body["result"]["connections"]) {
      const std::string key = c["id"].get<std::string>();
      const int64_t total = c["download"].get<int64_t>() + c["upload"].get<int64_t>();
      auto& [was, when] = last[key];
      const double seconds = when.isValid() ? when.nsecsElapsed() / 1e9 : 0;
      const double speed = seconds > 0 ? (total - was) / seconds : 0;
      was = total;
      when.start();
      const auto& m = c["metadata"];
      QStringList cells;
      cells << QString::fromStdString(m["host"].get<std::string>())
            << QString::fromStdString(m["process"].get<std::string>())
            << QString::fromStdString(c["chains"][0].get<std::string>())
            << QString::number(speed, 'f', 0) << QString::number(c["download"].get<int64_t>())
            << QString::number(c["upload"].get<int64_t>());
      rows.push_back({speed, std::move(cells)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Shown& a, const Shown& b) { return a.speed > b.speed; });
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (auto& r : rows) cells.push_back(std::move(r.cells));
    model.reset(std::move(cells));
    ++ticks;
    next.start();
  });
  ask();
  Round out;
  runFor(30000, [&] { return ticks >= 2; });
  for (int i = 0; i < 5; ++i) frame(window);
  out.rest = restingFrame(window, *list);
  Watch watch(window);
  const int before = ticks;
  const double cpu = cpuMs();
  QElapsedTimer clock;
  clock.start();
  watch.start();
  runFor(static_cast<int>(std::chrono::milliseconds(kRound).count()));
  watch.stop();
  next.stop();
  out.ticks = ticks - before;
  out.cpuPerTick = (cpuMs() - cpu) / std::max(out.ticks, 1);
  out.period = clock.elapsed() / static_cast<double>(std::max(out.ticks, 1));
  out.longest = watch.longest;
  out.rssMb = residentMb();
  out.peakMb = peakMb();
  frames.cancel();
  delete list;
  await(binding.close());
  core.terminate();
  core.waitForFinished(5000);
  return out;
}

// One side's round, run by a child started with "--connections-side ours|floor FOLDER": the
// figures on one line of its output.
int connectionsSide(QQmlEngine& engine, const std::string& side, const fs::path& folder) {
  const Round r = side == "ours" ? oursRound(engine, folder) : floorRound(engine, folder);
  std::printf("round %d %.3f %.3f %.3f %.3f %ld %ld\n", r.ticks, r.cpuPerTick, r.period, r.longest,
              r.rest, r.rssMb, r.peakMb);
  return 0;
}

// Runs one side in a fresh process of this program and reads its figures back.
Round runSide(const char* side, const fs::path& folder) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--connections-side"), QString::fromLatin1(side),
               QString::fromStdString(folder.string())});
  if (!child.waitForFinished(120'000) || child.exitCode() != 0) {
    std::fprintf(stderr, "the %s side failed\n", side);
    std::exit(1);
  }
  Round r;
  for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
    if (line.startsWith("round "))
      std::sscanf(line.constData(), "round %d %lf %lf %lf %lf %ld %ld", &r.ticks, &r.cpuPerTick,
                  &r.period, &r.longest, &r.rest, &r.rssMb, &r.peakMb);
  return r;
}

void connectionsTicks() {
  std::string pattern = (fs::temp_directory_path() / "twbench_conn_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::exit(1);
  const fs::path folder = fs::canonical(pattern);
  // The sides and their cores inherit these.
  ::setenv("TARNWICK_CORE_CONNECTIONS", std::to_string(kConnections).c_str(), 1);
  ::setenv("TARNWICK_CORE_SPILL_DIR", folder.c_str(), 1);
  ::setenv("TARNWICK_CORE_HOME", folder.c_str(), 1);
  std::printf(
      "connections page, %d live connections from TarnwickCore, polled each second; each side in "
      "a process of its own\n",
      kConnections);
  std::fflush(stdout);
  std::vector<Round> ours, floors;
  for (int round = 0; round < 3; ++round) {
    ours.push_back(runSide("ours", folder));
    floors.push_back(runSide("floor", folder));
  }
  auto med = [](const std::vector<Round>& rounds, auto Round::*field) {
    std::vector<double> v;
    for (const auto& r : rounds) v.push_back(static_cast<double>(r.*field));
    return median(v);
  };
  for (size_t i = 0; i < ours.size(); ++i)
    std::printf(
        "  round %zu: ours %d ticks, %.1f ms CPU a tick, period %.0f ms, longest UI stretch %.1f ms"
        " (rest frame %.2f ms), RSS %ld MB (peak %ld) | floor %d ticks, %.1f ms CPU, period %.0f "
        "ms, longest %.1f ms (rest %.2f ms), RSS %ld MB (peak %ld)\n",
        i + 1, ours[i].ticks, ours[i].cpuPerTick, ours[i].period, ours[i].longest, ours[i].rest,
        ours[i].rssMb, ours[i].peakMb, floors[i].ticks, floors[i].cpuPerTick, floors[i].period,
        floors[i].longest, floors[i].rest, floors[i].rssMb, floors[i].peakMb);
  const double cpu = med(ours, &Round::cpuPerTick), floorCpu = med(floors, &Round::cpuPerTick);
  std::printf("  CPU a tick     %7.1f ms | floor %7.1f ms | ratio %.2f (target <= 1.30)\n", cpu,
              floorCpu, cpu / floorCpu);
  const double stretch = med(ours, &Round::longest), rest = med(ours, &Round::rest);
  std::printf(
      "  UI stretch     %7.1f ms | floor (a frame of the same window at rest) %7.2f ms | ratio "
      "%.2f (target <= 2.00)\n",
      stretch, rest, stretch / rest);
  const double period = med(ours, &Round::period), floorPeriod = med(floors, &Round::period);
  std::printf("  poll period    %7.0f ms | floor %7.0f ms | ratio %.2f\n", period, floorPeriod,
              period / floorPeriod);
  const double rss = med(ours, &Round::rssMb), floorRss = med(floors, &Round::rssMb);
  std::printf(
      "  RSS            %7.0f MB | floor %7.0f MB | %+.0f MB over the floor (target <= +100 MB)\n",
      rss, floorRss, rss - floorRss);
  const double peak = med(ours, &Round::peakMb), floorPeak = med(floors, &Round::peakMb);
  std::printf("  peak RSS       %7.0f MB | floor %7.0f MB | %+.0f MB over the floor\n", peak,
              floorPeak, peak - floorPeak);
  ::unsetenv("TARNWICK_CORE_CONNECTIONS");
  ::unsetenv("TARNWICK_CORE_SPILL_DIR");
  ::unsetenv("TARNWICK_CORE_HOME");
  fs::remove_all(folder);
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
  double model = 0, rows = 0, cards = 0, frame = 0, polish = 0;
};

// Where one update of the flood goes: a 300 ms window of it holds more lines than the log keeps,
// so every held line is new; the page's own update while it follows (the held list, the filter,
// the rows' change and the cards the view rebinds for it) and the next frame.
// `marked` false leaves the loop asleep while the update waits, for a profiler, and times nothing
// but the frame.
UpdateCost logUpdateCost(QQmlEngine& engine, tw::state::Container& container, int rounds = 12,
                         bool marked = true) {
  tw::monitoring::LogsViewModel vm(&container, nullptr);
  waitForLogMask(container);
  // The update's first change of the rows, heard before the view's: what came before it is the
  // held list and the rows, what follows the cards rebinding.
  QElapsedTimer turn;
  double firstChange = -1;
  auto* rows = vm.rows();
  for (auto signal :
       {&QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsAboutToBeInserted})
    QObject::connect(rows, signal, [&] {
      if (firstChange < 0) firstChange = turn.nsecsElapsed() / 1e6;
    });
  QObject::connect(rows, &QAbstractItemModel::dataChanged, [&] {
    if (firstChange < 0) firstChange = turn.nsecsElapsed() / 1e6;
  });
  // Heard before the list's own handler, which follows the end: the rows' signals are done.
  double rowsDone = 0;
  QObject::connect(&vm, &tw::monitoring::LogsViewModel::listChanged,
                   [&] { rowsDone = turn.nsecsElapsed() / 1e6; });
  QQuickWindow window;
  setTheme(window);
  window.resize(420, 800);
  window.show();
  QQuickItem* list = make(engine, kLogs, {{"viewModel", QVariant::fromValue<QObject*>(&vm)}});
  list->setParentItem(window.contentItem());
  auto& logs = container.notifier(tw::logsProvider);
  std::vector<double> model, rowsPart, cards, frames, polish;
  // The frame's first part: the view lays out and builds the cards it shows.
  QElapsedTimer inFrame;
  double polished = 0;
  QObject::connect(
      &window, &QQuickWindow::beforeSynchronizing, &window,
      [&] { polished = inFrame.nsecsElapsed() / 1e6; }, Qt::DirectConnection);
  int next = 0;
  for (int round = 0; round < rounds; ++round) {
    std::vector<tw::Log> batch;
    for (size_t i = 0; i < tw::kLogsCapacity; ++i) batch.push_back(floodLine(next++));
    // The throttle's timer runs the update in a turn of its own: timed from that turn's start
    // (a zero timer marks each) to the page's signal.
    turn.start();
    firstChange = -1;
    QTimer tick;
    tick.setInterval(0);
    // A change told in an earlier turn (a card left for a later turn) is not the update's.
    QObject::connect(&tick, &QTimer::timeout, [&] {
      turn.restart();
      firstChange = -1;
    });
    double m = 0;
    QEventLoop wait;
    auto timed = QObject::connect(&vm, &tw::monitoring::LogsViewModel::listChanged, &vm, [&] {
      m = turn.nsecsElapsed() / 1e6;
      wait.quit();
    });
    logs.addAll(std::move(batch));
    if (marked) tick.start();
    wait.exec();
    tick.stop();
    QObject::disconnect(timed);
    QElapsedTimer t;
    t.start();
    inFrame.start();
    frame(window);
    const double f = t.nsecsElapsed() / 1e6;
    if (round < 2) continue;  // the first rounds make the delegates
    model.push_back(m);
    rowsPart.push_back(firstChange < 0 ? m : firstChange);
    cards.push_back(rowsDone);
    frames.push_back(f);
    polish.push_back(polished);
  }
  delete list;
  return {median(model), median(rowsPart), median(cards), median(frames), median(polish)};
}

struct Flood {
  double stall = 0, idleFrame = 0;
  int updates = 0;
};

Flood logFlood(QQmlEngine& engine, tw::state::Container& container) {
  tw::monitoring::LogsViewModel vm(&container, nullptr);
  waitForLogMask(container);
  QQuickWindow window;
  setTheme(window);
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
  tw::commonPrint().setPrinter([](const std::string&) {});
  await(tw::quor::QuorLib::init());
  // As many workers as the app has: each thread that allocates holds an arena of its own.
  tw::InstalledService<tw::async::WorkerPool> workers{std::size_t{0}};
  tw::AppLocalizations::load(tw::l10n::Locale{"en", "", ""});
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  tw::state::Container container(tw::buildAppStateOverrides(tw::AppState{}));
  // The pages' texts come from the catalog, as in the app: empty ones would lay out for nothing.
  tw::globalState().container = &container;
  tw::ui::feedTextsFromGlobalState();

  // "--log-updates N" repeats only the update of a full log; "--log-profile N" the same with the
  // loop asleep while it waits for each, for a profiler.
  if (argc > 2 &&
      (std::string(argv[1]) == "--log-updates" || std::string(argv[1]) == "--log-profile")) {
    const UpdateCost cost = logUpdateCost(engine, container, std::stoi(argv[2]),
                                          std::string(argv[1]) == "--log-updates");
    std::printf(
        "update %.2f ms (held list and rows %.2f ms, cards until %.2f ms), frame %.2f ms (laying "
        "out %.2f ms)\n",
        cost.model, cost.rows, cost.cards, cost.frame, cost.polish);
    return 0;
  }
  if (argc > 3 && std::string(argv[1]) == "--connections-side")
    return connectionsSide(engine, argv[2], argv[3]);
  // "--logs" runs only the log figures; "--connections" only the connections page's.
  const bool logsOnly = argc > 1 && std::string(argv[1]) == "--logs";
  const bool connectionsOnly = argc > 1 && std::string(argv[1]) == "--connections";
  if (!logsOnly) connectionsTicks();
  if (connectionsOnly) return 0;

  const UpdateCost cost = logUpdateCost(engine, container);
  std::printf(
      "one update of a full log, %zu lines all new: the update %.2f ms (the held list and the rows"
      " %.2f ms, then the cards until %.2f ms, then following the end), the frame after it %.2f ms"
      " (of which laying out %.2f ms)\n",
      tw::kLogsCapacity, cost.model, cost.rows, cost.cards, cost.frame, cost.polish);
  const Flood flood = logFlood(engine, container);
  std::printf("log flood, %d lines in %d ms (%d page updates)\n", kLogLines, kLogMillis,
              flood.updates);
  std::printf(
      "  longest event-loop stall %7.2f ms | floor (one frame at rest) %7.2f ms | "
      "ratio %.2f (target <= 2.00)\n",
      flood.stall, flood.idleFrame, flood.stall / flood.idleFrame);
  return 0;
}
