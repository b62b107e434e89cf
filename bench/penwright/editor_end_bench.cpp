// The jump to the end of a 10 MB profile of 200,000 rules, in the editor already showing it,
// against the same jump in a stock Qt Quick TextEdit already holding the same text: each time
// from setting the view's position to the painted frame, in a window of the same size with the
// software renderer. Alternating rounds; prints the medians, the floor and the ratio. Then the
// editor opened on the same text and closed ten times: resident memory after each close beside
// the level before the first open, with what the allocator still counts as in use and the ropes
// still alive. TW_BENCH_TRIM=1 also returns the allocator's free pages after each close,
// TW_BENCH_MAPS=1 prints resident memory by kind of mapping, and TW_BENCH_PART=1/2/3 stops each
// open after the document, its controller or the window, to find which step keeps memory.

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/editor_bench.h"

using namespace tw;
using bench::EditorInWindow;
using bench::frame;

namespace {

constexpr int kRules = 200'000, kRounds = 7;
const bench::EditorLook kLook{1000, 800, 16, QStringLiteral("JetBrainsMono")};

long residentMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return -1;
}

// One open of the editor as a page makes it: the document, its controller, the text area
// painted at the end; then all of it goes.
// TW_BENCH_PART stops after the document (1), its controller (2) or the window (3).
void openAndClose(const QString& text) {
  const int part = std::getenv("TW_BENCH_PART") ? std::atoi(std::getenv("TW_BENCH_PART")) : 0;
  if (part == 0) {
    EditorInWindow editor(text, kLook);
    editor.frame();
    editor.area().setContentY(editor.area().contentHeight() - kLook.height);
    editor.frame();
    return;
  }
  auto doc = bench::await(penwright::PenwrightDocument::fromText(text));
  if (part == 1) {
    doc->dispose();
    return;
  }
  auto handle = std::make_unique<penwright::ControllerHandle>();
  handle->controller().load(*doc);
  if (part == 3) {
    QQuickWindow window;
    window.resize(kLook.width, kLook.height);
    window.show();
    frame(window);
  }
  handle.reset();
  doc->dispose();
}

// Resident kB by kind of mapping (the heap, anonymous maps, stacks, files), to tell apart where
// kept memory lies.
std::map<std::string, long> residentByKind() {
  std::map<std::string, long> out;
  std::ifstream maps("/proc/self/smaps");
  std::string kind;
  for (std::string line; std::getline(maps, line);) {
    if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
        line.find('-') < 16) {
      std::istringstream fields(line);
      std::string range, perms, offset, dev, inode, name;
      fields >> range >> perms >> offset >> dev >> inode >> name;
      kind = name.empty() ? "[anon " + perms + "]" : name[0] == '/' ? "files" : name;
    } else if (line.rfind("Rss:", 0) == 0) {
      out[kind] += std::stol(line.substr(4));
    }
  }
  return out;
}

constexpr char kStock[] =
    "import QtQuick\n"
    "Flickable {\n"
    "  width: 1000; height: 800; clip: true\n"
    "  contentWidth: edit.contentWidth; contentHeight: edit.contentHeight\n"
    "  property alias text: edit.text\n"
    "  TextEdit { id: edit; font.family: 'JetBrainsMono'; font.pixelSize: 16 }\n"
    "}\n";

}  // namespace

int main(int argc, char** argv) {
  bench::EditorBenchApp app(argc, argv);
  const QString text = bench::rulesProfile(kRules);

  // Ours: the editor's text area over the document, shown at its top.
  auto ours = std::make_unique<EditorInWindow>(text, kLook);
  penwright::CodeArea* area = &ours->area();
  for (int i = 0; i < 5; ++i) ours->frame();

  // The floor: a stock TextEdit in a Flickable, loaded with the same text and shown at its top.
  QQmlEngine engine;
  QQuickWindow stockWindow;
  stockWindow.resize(kLook.width, kLook.height);
  stockWindow.show();
  QQmlComponent component(&engine);
  component.setData(kStock, QUrl("qrc:/bench/Stock.qml"));
  auto* stock = qobject_cast<QQuickItem*>(component.create());
  if (!stock) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  stock->setParentItem(stockWindow.contentItem());
  stock->setProperty("text", text);
  for (int i = 0; i < 5; ++i) frame(stockWindow);

  std::vector<double> jumps, floor;
  for (int r = 0; r < kRounds; ++r) {
    area->setContentY(0);
    ours->frame();
    QElapsedTimer t;
    t.start();
    area->setContentY(area->contentHeight() - kLook.height);
    ours->frame();
    jumps.push_back(t.nsecsElapsed() / 1e6);

    stock->setProperty("contentY", 0);
    frame(stockWindow);
    t.restart();
    stock->setProperty("contentY", stock->property("contentHeight").toDouble() - kLook.height);
    frame(stockWindow);
    floor.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("jump to the end of a %.1f MB profile, %d rules under one key, %dx%d px\n",
              text.toUtf8().size() / 1e6, kRules, kLook.width, kLook.height);
  std::printf(
      "  editor (last line %d shown)  median %8.2f ms | floor (stock TextEdit, same jump) "
      "%8.2f ms | ratio %.2f (target <= 1.30)\n",
      area->firstPaintedLine() + area->paintedLineCount(), bench::median(jumps),
      bench::median(floor), bench::median(jumps) / bench::median(floor));
  ours.reset();
  delete stock;

  bench::settle();
  if (std::getenv("TW_BENCH_MAPS"))
    for (const auto& [kind, kb] : residentByKind())
      std::printf("  before: %s %ld kB\n", kind.c_str(), kb);
  const long before = residentMb();
  std::printf(
      "ten opens and closes of the editor on the same text: resident memory before %ld MB,"
      " after each close:",
      before);
  const auto inUse = [] {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / (1024 * 1024));
  };
  const long heapBefore = inUse();
  long last = before, heap = heapBefore;
  std::vector<long> trimmed;
  for (int i = 0; i < 10; ++i) {
    openAndClose(text);
    bench::settle();
    last = residentMb();
    heap = inUse();
    std::printf(" %ld", last);
    if (std::getenv("TW_BENCH_TRIM")) {
      malloc_trim(0);
      trimmed.push_back(residentMb());
    }
  }
  for (long t : trimmed) std::printf(" [trimmed %ld]", t);
  if (std::getenv("TW_BENCH_MAPS")) {
    for (const auto& [kind, kb] : residentByKind()) std::printf("\n  %s %ld kB", kind.c_str(), kb);
  }
  std::printf(" MB | kept after ten: %+ld MB (allocated and not freed: %+ld MB; ropes alive %d)\n",
              last - before, heap - heapBefore, penwright::Rope::liveCount());
  return 0;
}
