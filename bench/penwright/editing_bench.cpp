// The editing logic on a 10 MB, 250,000-line YAML document: pasting a 1 MB text and undoing it
// against a plain native rope insert of the same text (the floor, measured in the same run), and
// a keystroke inside a line at 250,000 lines against the same keystroke at 2,500 lines (1.2 at
// most means typing does not grow with the document).

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/editor_profile.h"
#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/editing/clipboard.h"
#include "penwright/editing/editing_commands.h"
#include "penwright/undo_redo.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"

using namespace tw;
using namespace tw::penwright;
using Clock = std::chrono::steady_clock;

namespace {

double since(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

template <class T>
T await(async::Future<T> f) {
  while (!f.isReady()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return f.value();
}

QString document(int lines) {
  return QString::fromStdString(tw::bench::editorProfile(static_cast<std::size_t>(lines)));
}

class HeldClipboard : public ClipboardPort {
 public:
  explicit HeldClipboard(QString t) : text_(std::move(t)) {}
  bool setText(const QString& t) override {
    text_ = t;
    return true;
  }
  std::optional<QString> text() override { return text_; }

 private:
  QString text_;
};

struct Editor {
  UndoRedoController undo;
  PenwrightController controller;
  explicit Editor(const QString& text) {
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
    controller.tabSize = 2;
    controller.useSpaces = true;
    controller.setUndoController(&undo);
  }
  ~Editor() { controller.dispose(); }
};

struct PasteFigures {
  double paste = 1e18, undo = 1e18, floor = 1e18;
  double bytes = 0;
};

PasteFigures measurePaste(Editor& e, int rounds) {
  PenwrightController& c = e.controller;
  // About 1 MB of the document's own lines, as a user would copy them.
  const int from = c.getLineStartOffset(100000);
  int lastLine = 100000;
  QString clip;
  while (clip.toUtf8().size() < 1000000) {
    lastLine += 2000;
    clip = c.documentSubstring(from, c.getLineStartOffset(lastLine));
  }
  PasteFigures f;
  f.bytes = static_cast<double>(clip.toUtf8().size());
  auto port = std::make_shared<HeldClipboard>(clip);
  const int at = c.getLineStartOffset(200000);
  for (int r = 0; r < rounds; ++r) {
    c.setSelection(TextSelection::collapsed(at));
    auto start = Clock::now();
    await(paste(c, port));
    f.paste = std::min(f.paste, since(start));
    start = Clock::now();
    e.undo.undo();
    f.undo = std::min(f.undo, since(start));

    // The floor: the same text into a copy of the same rope, nothing else.
    std::shared_ptr<Rope> copy = c.rope().snapshot();
    start = Clock::now();
    copy->insert(at, clip);
    f.floor = std::min(f.floor, since(start));
    copy->dispose();
  }
  return f;
}

// Microseconds per keystroke typed into the middle of line `line`, the best of a few rounds.
double measureKeystroke(Editor& e, int line, int rounds, int keys) {
  PenwrightController& c = e.controller;
  double best = 1e18;
  for (int r = 0; r < rounds; ++r) {
    const int at = c.getLineStartOffset(line) + 10;
    c.setSelection(TextSelection::collapsed(at));
    const auto start = Clock::now();
    for (int k = 0; k < keys; ++k) typeText(c, QStringLiteral("x"));
    best = std::min(best, since(start) / keys);
    c.flushBuffer();
    e.undo.clear();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());

  const QString bigText = document(250000);
  Editor big(bigText);
  Editor small(document(2500));
  std::printf("document: 250000 lines (%.1f MB) and 2500 lines\n", bigText.toUtf8().size() / 1e6);

  const PasteFigures p = measurePaste(big, 5);
  std::printf("paste of %.2f MB at line 200,000 and its undo (floor: a plain rope insert)\n",
              p.bytes / 1e6);
  std::printf("  paste %.0f us  undo %.0f us  floor %.0f us\n", p.paste, p.undo, p.floor);
  std::printf("  ratio paste/floor %.2f  (paste+undo)/floor %.2f\n", p.paste / p.floor,
              (p.paste + p.undo) / p.floor);

  const double keyBig = measureKeystroke(big, 125000, 7, 2000);
  const double keySmall = measureKeystroke(small, 1250, 7, 2000);
  std::printf(
      "keystroke inside a line: %.2f us at line 125,000 of 250,000, %.2f us at line "
      "1,250 of 2,500\n",
      keyBig, keySmall);
  std::printf("  growth 250,000 / 2,500 lines %.2f (1.2 at most means flat)\n", keyBig / keySmall);
  return 0;
}
