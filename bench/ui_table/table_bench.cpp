// Figures for the table primitive: a DataTable over a keyed list of 10,000 rows of five columns,
// scrolled frame by frame, beside its floor measured in the same run: a bare table model of the
// same texts under a stock TableView of plain texts, once in Qt's default face and once in the
// toolkit's type. The tables take turns in short blocks, so a change of the machine's load falls
// on all alike. Software renderer, offscreen, every step on this thread; prints per-frame
// medians in wall-clock and in this thread's CPU time, the floors and the ratios (the target is
// at most 1.2). Asserts nothing.
#include <QAbstractTableModel>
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
#include <string>
#include <vector>

#include "ui/kit/keyed_list_model.h"
#include "ui/table/table_column_model.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 5;
constexpr int kFrames = 400;
constexpr int kBlock = 20;
constexpr double kRowHeight = 36;

QString textOf(int row, int column) {
  switch (column) {
    case 0:
      return QStringLiteral("host%1.example.com:443").arg(row);
    case 1:
      return QStringLiteral("TCP");
    case 2:
      return QStringLiteral("%1 KB/s").arg(row % 977);
    case 3:
      return QStringLiteral("Proxy %1").arg(row % 31);
    default:
      return QStringLiteral("%1 s").arg(row % 600);
  }
}

// Ours: a keyed list of row records, as the monitoring view models keep them.
struct Row {
  std::string id;
  QString cells[kColumns];
  bool operator==(const Row& o) const {
    return id == o.id && std::equal(cells, cells + kColumns, o.cells);
  }
};

class Rows : public tw::ui::KeyedListModel {
 public:
  void set(const std::vector<Row>& next) {
    applyKeyed(rows_, next, [](const Row& r) { return r.id; });
  }
  QVariant data(const QModelIndex& i, int role) const override {
    const int c = role - Qt::UserRole - 1;
    if (!i.isValid() || c < 0 || c >= kColumns) return {};
    return rows_[static_cast<size_t>(i.row())].cells[c];
  }
  QHash<int, QByteArray> roleNames() const override {
    QHash<int, QByteArray> names;
    for (int c = 0; c < kColumns; ++c)
      names.insert(Qt::UserRole + 1 + c, "c" + QByteArray::number(c));
    return names;
  }

 private:
  std::vector<Row> rows_;
};

// The floor: the same texts straight from a table model.
class Bare : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kRows; }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& i, int role) const override {
    return role == Qt::DisplayRole ? texts_[static_cast<size_t>(i.row() * kColumns + i.column())]
                                   : QVariant();
  }
  QHash<int, QByteArray> roleNames() const override { return {{Qt::DisplayRole, "display"}}; }
  std::vector<QString> texts_;
};

constexpr char kOurs[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "DataTable { width: 1000; height: 800; striped: false }\n";

constexpr char kStock[] =
    "import QtQuick\n"
    "TableView {\n"
    "  width: 984; height: 768; y: 32; x: 8; clip: true; reuseItems: true\n"
    "  columnWidthProvider: c => [424, 96, 128, 192, 144][c]\n"
    "  rowHeightProvider: () => 36\n"
    "  delegate: Item { required property var display\n"
    "    Text { anchors.fill: parent; anchors.margins: 8; text: display; elide: Text.ElideRight"
    " } }\n"
    "}\n";

// The same stock table with the toolkit's type (its face with the script fallbacks, size and
// hinting), which costs the software rasteriser more than Qt's default face: the ratio to it is
// the table primitive's own cost.
constexpr char kStockTyped[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "TableView {\n"
    "  width: 984; height: 768; y: 32; x: 8; clip: true; reuseItems: true\n"
    "  readonly property font cellFont: Theme.theme.font(AppTextStyle.Subheadline)\n"
    "  columnWidthProvider: c => [424, 96, 128, 192, 144][c]\n"
    "  rowHeightProvider: () => 36\n"
    "  delegate: Item { required property var display\n"
    "    Text { anchors.fill: parent; anchors.margins: 8; text: display; elide: Text.ElideRight;"
    " font: cellFont } }\n"
    "}\n";

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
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
  c.setData(qml, QUrl("qrc:/bench/Table.qml"));
  auto* item = qobject_cast<QQuickItem*>(c.createWithInitialProperties(initial));
  if (!item) {
    std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
    std::exit(1);
  }
  return item;
}

struct Figures {
  std::vector<double> wall, cpu;
  static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  }
};

// Scrolls `flick` three rows a frame from `y`, back to the top after the end, timing each frame
// into `f`; returns where it stopped.
double scroll(QQuickWindow& window, QObject* flick, double y, int frames, Figures& f) {
  const double end = kRows * kRowHeight - 768;
  for (int i = 0; i < frames; ++i) {
    y = y + 3 * kRowHeight > end ? 0 : y + 3 * kRowHeight;
    QElapsedTimer t;
    t.start();
    const double c0 = cpuMs();
    flick->setProperty("contentY", y);
    frame(window);
    f.cpu.push_back(cpuMs() - c0);
    f.wall.push_back(t.nsecsElapsed() / 1e6);
  }
  return y;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

  std::vector<Row> rows(kRows);
  Bare bare;
  bare.texts_.reserve(kRows * kColumns);
  for (int r = 0; r < kRows; ++r) {
    rows[static_cast<size_t>(r)].id = std::to_string(r);
    for (int c = 0; c < kColumns; ++c) {
      rows[static_cast<size_t>(r)].cells[c] = textOf(r, c);
      bare.texts_.push_back(textOf(r, c));
    }
  }
  Rows model;
  model.set(rows);
  tw::ui::TableColumnModel columns;
  columns.setColumns(
      {{.key = "host", .label = "Host", .role = "c0", .flex = 1},
       {.key = "net", .label = "Network", .role = "c1", .ideal = 96},
       {.key = "rate", .label = "Rate", .role = "c2", .ideal = 128, .alignEnd = true},
       {.key = "chain", .label = "Chain", .role = "c3", .ideal = 192},
       {.key = "time", .label = "Time", .role = "c4", .ideal = 144}});

  // Both tables live in their own windows and take turns in short blocks, so a change in the
  // machine's load during the run falls on both alike.
  QQuickWindow oursWindow, stockWindow, typedWindow;
  for (QQuickWindow* w : {&oursWindow, &stockWindow, &typedWindow}) {
    w->resize(1000, 800);
    w->show();
  }
  QQuickItem* oursTable = make(engine, kOurs,
                               {{"columns", QVariant::fromValue<QObject*>(&columns)},
                                {"rows", QVariant::fromValue<QObject*>(&model)}});
  oursTable->setParentItem(oursWindow.contentItem());
  QQuickItem* stockTable = make(engine, kStock);
  stockTable->setProperty("model", QVariant::fromValue<QObject*>(&bare));
  stockTable->setParentItem(stockWindow.contentItem());
  QQuickItem* typedTable = make(engine, kStockTyped);
  typedTable->setProperty("model", QVariant::fromValue<QObject*>(&bare));
  typedTable->setParentItem(typedWindow.contentItem());
  QObject* oursFlick = oursTable->property("view").value<QObject*>();
  Figures ours, stock, typed, warm;
  double oursY = 0, stockY = 0, typedY = 0;
  // Warm up: delegates made, caches filled.
  oursY = scroll(oursWindow, oursFlick, oursY, 20, warm);
  stockY = scroll(stockWindow, stockTable, stockY, 20, warm);
  typedY = scroll(typedWindow, typedTable, typedY, 20, warm);
  for (int block = 0; block < kFrames / kBlock; ++block) {
    oursY = scroll(oursWindow, oursFlick, oursY, kBlock, ours);
    stockY = scroll(stockWindow, stockTable, stockY, kBlock, stock);
    typedY = scroll(typedWindow, typedTable, typedY, kBlock, typed);
  }
  delete oursTable;
  delete stockTable;
  delete typedTable;
  const double wall = Figures::median(ours.wall), wallFloor = Figures::median(stock.wall);
  const double cpu = Figures::median(ours.cpu), cpuFloor = Figures::median(stock.cpu);
  const double wallTyped = Figures::median(typed.wall), cpuTyped = Figures::median(typed.cpu);
  std::printf("table of %d rows, %d columns, scrolled 3 rows a frame over %d frames\n", kRows,
              kColumns, kFrames);
  std::printf("%-40s median %6.2f ms | floor %6.2f ms | ratio %.2f (target <= 1.20)\n",
              "frame, wall clock", wall, wallFloor, wall / wallFloor);
  std::printf("%-40s median %6.2f ms | floor %6.2f ms | ratio %.2f (target <= 1.20)\n",
              "frame, this thread's CPU", cpu, cpuFloor, cpu / cpuFloor);
  std::printf("%-40s median %6.2f ms | floor %6.2f ms | ratio %.2f (target <= 1.20)\n",
              "frame, wall, floor in the toolkit's type", wall, wallTyped, wall / wallTyped);
  std::printf("%-40s median %6.2f ms | floor %6.2f ms | ratio %.2f (target <= 1.20)\n",
              "frame, CPU, floor in the toolkit's type", cpu, cpuTyped, cpu / cpuTyped);
  return 0;
}
