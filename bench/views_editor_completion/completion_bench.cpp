// Configuration completion at a caret deep in a 10 MB, 250,000-line profile (proxies, groups,
// then rules), a key typed between requests as a user types: the suggestions for a rule's
// target against a plain sort and filter of the same candidates (the floor, in the same run),
// the caret's schema context against reading the caret line's own indentation, and the
// 250,000 / 2,500-line ratio of the suggestions (1.2 at most means flat). Then a root key typed
// at the document's end and in its middle, where the caret's mapping is the whole document: the
// completion after each key, and the first pause at a caret no walk has passed yet (the UI
// thread's longest stretch while typing there), each against reading the caret line's
// indentation, the first pause also beside two frames. And the caret's mapping at the end of a
// hosts table of 20,000 names, each a sibling.

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "models/editor/editor_schema.h"
#include "penwright/completion/completion_matcher.h"
#include "penwright/completion/controller_completion.h"
#include "penwright/controller.h"
#include "penwright/document.h"
#include "platform/async/installed.h"
#include "platform/async/qt_scheduler.h"
#include "platform/async/worker_pool.h"
#include "quor_api/binding/quor_lib.h"
#include "views/editor/completion/clash_completion.h"
#include "views/editor/completion/completion_source.h"
#include "views/editor/completion/yaml_lines.h"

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

const char* kTyped = "  - MATCH,gr";
const char* kTypedRoot = "mi";

// Both profiles define the same names, so the candidates are the same and only the document's
// size differs.
constexpr int kProxies = 300, kGroups = 40;

// A profile of `lines` lines: the proxies and groups, then rules, with the line being typed nine
// tenths down the rules. Returns the text and the caret line.
enum class Caret { rule, rootEnd, rootMiddle };

std::pair<QString, int> profile(int lines, Caret where) {
  const bool atRoot = where == Caret::rootEnd;
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * 42);
  const int proxies = kProxies, groups = kGroups;
  int n = 0;
  text += "proxies:\n";
  ++n;
  for (int i = 0; i < proxies; ++i, n += 5)
    text += "  - name: node " + std::to_string(i) + "\n    type: ss\n    server: h" +
            std::to_string(i) + ".example.org\n    port: 443\n    cipher: aes-128-gcm\n";
  text += "proxy-groups:\n";
  ++n;
  for (int i = 0; i < groups; ++i, n += 5)
    text += "  - name: group " + std::to_string(i) +
            "\n    type: select\n    proxies:\n      - node 1\n      - node 2\n";
  text += "rules:\n";
  ++n;
  const int rules = lines - n - 1;
  int caret = 0;
  for (int i = 0; i < rules; ++i) {
    if (where == Caret::rule && i == rules * 9 / 10) {
      caret = n + i;
      text += std::string(kTyped) + "\n";
    }
    if (where == Caret::rootMiddle && i == rules / 2) {
      caret = n + i;
      text += std::string(kTypedRoot) + "\n";
    }
    text += "  - DOMAIN-SUFFIX,site" + std::to_string(i) + ".org,group " +
            std::to_string(i % kGroups) + "\n";
  }
  if (atRoot) {
    caret = n + rules;
    text += kTypedRoot;
  }
  return {QString::fromStdString(text), caret};
}

struct Editor {
  PenwrightController controller;
  PenwrightControllerCompletion completion{controller};
  views::ClashCompletionSource context{clashConfigSchema()};
  int caretLine = 0;
  int lineCount = 0;
  double megabytes = 0;
  const char* typed;
  explicit Editor(int lines, Caret where = Caret::rule)
      : typed(where == Caret::rule ? kTyped : kTypedRoot) {
    auto [text, caret] = profile(lines, where);
    megabytes = text.toUtf8().size() / 1e6;
    auto doc = await(PenwrightDocument::fromText(text));
    controller.load(*doc);
    doc->dispose();
    caretLine = caret;
    lineCount = controller.lineCount();
    completion.setSource(views::editorCompletionSource(Language::yaml, EditorSchema::config));
    const int end = controller.getLineStartOffset(caret) + static_cast<int>(std::strlen(typed));
    controller.setSelection(TextSelection::collapsed(end));
  }
  ~Editor() { controller.dispose(); }
  // One key typed at the caret and taken back: two edits, two versions.
  void typeAndUndoKey() {
    const int at = controller.selection().extent;
    controller.handleInsertion(at, QStringLiteral("o"), TextSelection::collapsed(at + 1));
    controller.handleDeletion(at, at + 1, TextSelection::collapsed(at));
  }
};

struct Figures {
  double suggest = 1e18, floor = 1e18, scope = 1e18, indent = 1e18;
  std::size_t shown = 0;
};

Figures measure(Editor& e, int rounds, int requests) {
  Figures f;
  e.completion.complete();  // the first request builds the names index
  e.typeAndUndoKey();
  for (int r = 0; r < rounds; ++r) {
    double suggest = 0, floor = 0, scope = 0, indent = 0;
    for (int k = 0; k < requests; ++k) {
      e.typeAndUndoKey();
      auto start = Clock::now();
      const auto completion = e.completion.complete();
      suggest += since(start);
      f.shown = completion ? completion->suggestions.size() : 0;

      // The floor: the same candidates, filtered by the prefix and sorted, nothing else.
      std::vector<QString> candidates;
      for (int i = 0; i < kGroups; ++i) candidates.push_back(QStringLiteral("group %1").arg(i));
      for (int i = 0; i < kProxies; ++i) candidates.push_back(QStringLiteral("node %1").arg(i));
      for (const char* t :
           {"DIRECT", "REJECT", "REJECT-DROP", "PASS", "PASS-RULE", "COMPATIBLE", "GLOBAL"})
        candidates.push_back(QString::fromUtf8(t));
      start = Clock::now();
      std::vector<QString> kept;
      for (const auto& c : candidates)
        if (c.startsWith(QStringLiteral("gr"), Qt::CaseInsensitive)) kept.push_back(c);
      std::sort(kept.begin(), kept.end());
      kept.resize(std::min<std::size_t>(kept.size(), kMaxSuggestions));
      floor += since(start);

      // The context: the caret's mapping by the line model, against the line's indentation.
      e.typeAndUndoKey();
      PenwrightCompletionRequest request;
      request.lines = controllerLines(e.controller);
      request.version = e.controller.version();
      request.linesEditedSince = [&e, v = request.version](int since) {
        return e.controller.linesEditedBetween(since, v);
      };
      request.line = e.caretLine;
      start = Clock::now();
      const auto found = e.context.scopeAt(request, 4, 2, true);
      scope += since(start);
      if (!found) std::printf("  (no scope found)\n");
      auto fresh = controllerLines(e.controller);
      start = Clock::now();
      const QString& text = fresh->at(e.caretLine);
      int spaces = 0;
      while (spaces < text.size() && text[spaces] == u' ') ++spaces;
      indent += since(start);
      if (spaces != 2) std::printf("  (unexpected indentation)\n");
    }
    f.suggest = std::min(f.suggest, suggest / requests);
    f.floor = std::min(f.floor, floor / requests);
    f.scope = std::min(f.scope, scope / requests);
    f.indent = std::min(f.indent, indent / requests);
  }
  return f;
}

// A root key being typed: each key and the completion after it, as the pause after typing runs
// it, against reading the caret line's indentation (best of `rounds` averages).
std::pair<double, double> measureRoot(Editor& e, int rounds, int requests) {
  e.completion.complete();
  double best = 1e18, bestFloor = 1e18;
  for (int r = 0; r < rounds; ++r) {
    double total = 0, floor = 0;
    for (int k = 0; k < requests; ++k) {
      e.typeAndUndoKey();
      auto start = Clock::now();
      const auto completion = e.completion.complete();
      total += since(start);
      if (!completion) std::printf("  (no completion at the root)\n");
      auto fresh = controllerLines(e.controller);
      start = Clock::now();
      const QString& text = fresh->at(e.caretLine);
      int spaces = 0;
      while (spaces < text.size() && text[spaces] == u' ') ++spaces;
      floor += since(start);
    }
    best = std::min(best, total / requests);
    bestFloor = std::min(bestFloor, floor / requests);
  }
  return {best, bestFloor};
}

// The pause's stretch on the UI thread at a caret no walk has passed yet (a fresh source, as
// after opening the document or moving far): the worst completion of `rounds`, each after one
// key, against reading the caret line's indentation.
std::pair<double, double> measureFirst(Editor& e, int rounds) {
  double worst = 0, floor = 1e18;
  for (int r = 0; r < rounds; ++r) {
    e.completion.setSource(views::editorCompletionSource(Language::yaml, EditorSchema::config));
    e.typeAndUndoKey();
    auto start = Clock::now();
    const auto completion = e.completion.complete();
    worst = std::max(worst, since(start));
    if (!completion) std::printf("  (no completion at the root)\n");
    auto fresh = controllerLines(e.controller);
    start = Clock::now();
    const QString& text = fresh->at(e.caretLine);
    int spaces = 0;
    while (spaces < text.size() && text[spaces] == u' ') ++spaces;
    floor = std::min(floor, since(start));
  }
  return {worst, floor};
}

// The same first pause as the editor runs it, its long walk on a worker: the longest stretch
// the UI thread spends in it (the pause's own call, then each turn of the event loop until the
// popup is updated), the worst of `rounds`, and the time until the suggestions are shown.
std::pair<double, double> measurePause(Editor& e, int rounds) {
  double longest = 0, shown = 0;
  for (int r = 0; r < rounds; ++r) {
    e.completion.setSource(views::editorCompletionSource(Language::yaml, EditorSchema::config));
    e.typeAndUndoKey();
    e.completion.setCompletionWanted(true);
    const auto begin = Clock::now();
    auto start = begin;
    auto done = e.completion.runPause();
    longest = std::max(longest, since(start));
    while (!done.isReady()) {
      start = Clock::now();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      longest = std::max(longest, since(start));
    }
    shown = std::max(shown, since(begin));
    if (!e.completion.suggestions()) std::printf("  (no suggestions after the pause)\n");
  }
  return {longest, shown};
}

// A key typed at the end of a hosts table of `entries` names: the caret's mapping found with
// nothing remembered, its siblings every name, against reading the caret line's indentation.
std::pair<double, double> measureHosts(int entries) {
  QStringList lines{QStringLiteral("hosts:")};
  for (int i = 0; i < entries; ++i)
    lines << QStringLiteral("  host%1.example.org: 10.0.%2.%3").arg(i).arg(i / 250).arg(i % 250);
  lines << QStringLiteral("  ne");
  const int caret = static_cast<int>(lines.size()) - 1;
  auto fixed = listLines(lines);
  double best = 1e18, floor = 1e18;
  for (int r = 0; r < 3; ++r) {
    auto start = Clock::now();
    const auto scope = views::YamlDocumentLines(fixed).mappingScope(caret, 2, 2, false);
    best = std::min(best, since(start));
    if (!scope || static_cast<int>(scope->siblings.size()) != entries)
      std::printf("  (the hosts were not all found)\n");
    start = Clock::now();
    const QString& text = fixed->at(caret);
    int spaces = 0;
    while (spaces < text.size() && text[spaces] == u' ') ++spaces;
    floor = std::min(floor, since(start));
  }
  return {best, floor};
}

void report(const char* label, const Editor& e, const Figures& f) {
  std::printf("%s: %d lines (%.1f MB), caret on line %d, %zu suggestions\n", label, e.lineCount,
              e.megabytes, e.caretLine, f.shown);
  std::printf("  suggestions %.1f us  floor (sort and filter) %.1f us  ratio %.2f\n", f.suggest,
              f.floor, f.suggest / f.floor);
  std::printf("  context %.1f us  floor (the line's indentation) %.1f us  ratio %.2f\n", f.scope,
              f.indent, f.scope / f.indent);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  async::QtScheduler scheduler;
  InstalledService<async::WorkerPool> pool;
  await(tw::quor::QuorLib::init());

  Editor big(250000);
  Editor small(2500);
  const Figures fb = measure(big, 5, 40);
  const Figures fs = measure(small, 5, 40);
  report("large", big, fb);
  report("small", small, fs);
  std::printf("growth of the suggestions 250,000 / 2,500 lines %.2f (1.2 at most means flat)\n",
              fb.suggest / fs.suggest);
  std::printf("growth of the context 250,000 / 2,500 lines %.2f\n", fb.scope / fs.scope);
  {
    // The rule's target with a fresh source: the names index and the walk up the rules.
    const auto [stretch, shown] = measurePause(big, 3);
    std::printf(
        "first pause at the rule's target as the editor runs it: longest UI-thread stretch "
        "%.1f us  floor %.1f us  ratio %.0f  two frames 33333 us: %s; suggestions shown after "
        "%.1f us\n",
        stretch, fb.indent, stretch / fb.indent, stretch <= 33333 ? "within" : "over", shown);
  }

  {
    const auto [hosts, hostsFloor] = measureHosts(20000);
    std::printf(
        "a key at the end of a hosts table of 20,000 names: the caret's mapping %.1f us  floor "
        "(the line's indentation) %.1f us  ratio %.0f  two frames 33333 us: %s\n",
        hosts, hostsFloor, hosts / hostsFloor, hosts <= 33333 ? "within" : "over");
  }
  for (const Caret where : {Caret::rootEnd, Caret::rootMiddle}) {
    Editor root(250000, where);
    const char* at = where == Caret::rootEnd ? "at the end" : "in the middle";
    const auto [firstTime, firstFloor] = measureFirst(root, 5);
    const auto [rootTime, rootFloor] = measureRoot(root, 5, 20);
    std::printf(
        "root key %s of %d lines (%.1f MB), caret on line %d:\n"
        "  completion after a key %.1f us  floor (the line's indentation) %.1f us  ratio %.2f\n"
        "  first pause at the caret (worst of 5) %.1f us  floor %.1f us  ratio %.0f  "
        "two frames 33333 us: %s\n",
        at, root.lineCount, root.megabytes, root.caretLine, rootTime, rootFloor,
        rootTime / rootFloor, firstTime, firstFloor, firstTime / firstFloor,
        firstTime <= 33333 ? "within" : "over");
    const auto [stretch, shown] = measurePause(root, 5);
    std::printf(
        "  first pause as the editor runs it: longest UI-thread stretch %.1f us  floor %.1f us  "
        "ratio %.0f  two frames 33333 us: %s; suggestions shown after %.1f us\n",
        stretch, firstFloor, stretch / firstFloor, stretch <= 33333 ? "within" : "over", shown);
  }
  return 0;
}
