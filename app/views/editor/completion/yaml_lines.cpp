/*
 * Places a caret in half-typed YAML by indentation alone and tells which keys lead to it and which
 * stand beside it. mappingScope reads down and then up from the caret line; when it meets a list
 * dash that opens an enclosing item, it hands over to listOwner, which finds the key holding the
 * list and returns where to go on. Both leave the stretches they passed over in YamlPassedRuns,
 * when one is given, and jump across them next time. Remembered runs hold only for the text they
 * were taken from, so follow has to see the new version and its lines before a walk over edited
 * text.
 */
#include "views/editor/completion/yaml_lines.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace tw::views {

namespace {

int countSpaces(QStringView line) {
  int n = 0;
  while (n < line.size() && line[n] == u' ') ++n;
  return n;
}

// A key: quoted, or plain up to the first colon followed by white space or the line's end;
// a plain key holds no "#" and starts with neither white space, a quote, "{", "[" nor a "-"
// that a space or "#" follows.
const QRegularExpression& keyPattern() {
  static const QRegularExpression re(
      QStringLiteral(R"re(^('[^']*'|"[^"]*"|[^\s#'"{\[\-][^#]*?|-[^\s#][^#]*?):(?:\s+(.*))?$)re"));
  return re;
}

// Whether the line holds a list dash at `at` (its indentation), as parse finds one: a dash
// followed by spaces or the line's end.
bool itemDashAt(QStringView line, int at) {
  if (at >= line.size() || line[at] != u'-') return false;
  return at + 1 == line.size() || line[at + 1] == u' ';
}

// The first of each key, in the order found; `seen` keeps a mapping of thousands of keys (a
// hosts table) from comparing each with all before it.
void addSibling(std::vector<std::pair<QString, QString>>& siblings, QSet<QString>& seen,
                const YamlLine& line) {
  if (!line.key || seen.contains(*line.key)) return;
  seen.insert(*line.key);
  siblings.emplace_back(*line.key, line.value.value_or(QString()));
}

}  // namespace

std::optional<YamlLine> YamlLine::parse(QStringView text) {
  const int indent = countSpaces(text);
  int dash = 0;
  if (indent < text.size() && text[indent] == u'-') {
    int after = indent + 1;
    while (after < text.size() && text[after] == u' ') ++after;
    // `  - name: x` has indent 2 and a dash width of 2, so its column is 4. A lone `-` counts with
    // width 1, while `-x` and `---` keep width 0 and stay plain content.
    if (after == text.size() || after > indent + 1) dash = after - indent;
  }
  const QStringView rest = text.mid(indent + dash);
  // A dash with nothing after it is still a line, since it opens a list item.
  if (dash == 0 && (rest.isEmpty() || rest.front() == u'#')) return std::nullopt;
  YamlLine line;
  line.indent = indent;
  line.isItem = dash > 0;
  line.column = indent + dash;
  line.content = rest.toString();
  const auto m = keyPattern().match(line.content);
  if (m.hasMatch()) {
    line.key = unquoteYaml(m.capturedView(1));
    // `rules: # main` gets an empty value because unquoteYaml drops the comment, so the walks
    // still accept it as a key that holds a list or mapping. Whenever key is set, value is set
    // too; the walks dereference value on that ground.
    line.value = m.hasCaptured(2) ? unquoteYaml(m.capturedView(2)) : QString();
  }
  return line;
}

QString unquoteYaml(QStringView text) {
  QStringView t = text.trimmed();
  if (t.startsWith(u'#')) {
    t = {};
  } else {
    // `DIRECT # main` becomes `DIRECT`, while `a#b` keeps its `#` for lack of a space before it.
    const auto hash = t.indexOf(QStringLiteral(" #"));
    if (hash >= 0) t = t.left(hash);
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  }
  // A lone quote, as in a value just begun, would otherwise match as its own opening and closing
  // quote.
  if (t.size() < 2) return t.toString();
  if ((t.front() == u'\'' && t.back() == u'\'') || (t.front() == u'"' && t.back() == u'"'))
    return t.mid(1, t.size() - 2).toString();
  return t.toString();
}

const QString* YamlMappingScope::sibling(QStringView key) const {
  for (const auto& s : siblings)
    if (s.first == key) return &s.second;
  return nullptr;
}

std::optional<YamlLine> YamlDocumentLines::lineAt(int index) const {
  return YamlLine::parse(lines_->view(index));
}

int YamlDocumentLines::leadingSpaces(int index) const { return countSpaces(lines_->view(index)); }

// Has to agree with the lines listOwner skips: follow uses it to decide whether an edited run may
// stay, and a run kept wrongly would make the walk jump over the owner.
bool yamlPassesForOwner(QStringView text, int itemsIndent) {
  const int spaces = countSpaces(text);
  if (spaces > itemsIndent) return true;
  const auto line = YamlLine::parse(text);
  return !line || (spaces == itemsIndent && line->isItem);
}

// The counterpart of the tests in mappingScope, to be changed together with them. At column 0 the
// line `- a` passes, as its content begins at column 2; at column 2 it does not, because there it
// opens an item's mapping.
bool yamlPassesForSiblings(QStringView text, int column) {
  if (countSpaces(text) > column) return true;
  const auto line = YamlLine::parse(text);
  return !line || line->column > column || (line->column == column && !line->isItem && !line->key);
}

void YamlPassedRuns::follow(
    int version, const std::function<std::optional<penwright::LineEdit>(int)>& editedSince,
    penwright::CompletionLines& lines) {
  if (version == version_) return;
  const std::optional<penwright::LineEdit> edit =
      version_ >= 0 && !runs_.empty() && editedSince ? editedSince(version_) : std::nullopt;
  version_ = version;
  // Without an edit that leads from the remembered version to this one, no run can be carried
  // over.
  if (!edit) {
    runs_.clear();
    return;
  }
  const int first = edit->line;
  const int last = edit->line + edit->removed;  // old lines, both included
  const int shift = edit->inserted - edit->removed;
  const auto passes = [&](const Run& run) {
    // Reads the text after the edit, so `lines` has to hold the new version already.
    for (int n = first; n <= first + edit->inserted; ++n) {
      if (n >= lines.length()) return false;
      const bool passed = run.kind == YamlRunKind::owner
                              ? yamlPassesForOwner(lines.view(n), run.indent)
                              : yamlPassesForSiblings(lines.view(n), run.indent);
      if (!passed) return false;
    }
    return true;
  };
  std::vector<Run> kept;
  for (Run run : runs_) {
    // An owner run also rests on the line above it, which decided where the walk stopped; a
    // sibling run rests on its own lines only.
    const int above = run.kind == YamlRunKind::owner ? run.top - 1 : run.top;
    if (last < above) {
      run.top += shift;
      run.bottom += shift;
    } else if (first > run.bottom) {
      // below: unchanged
    } else if (first >= run.top && last <= run.bottom && passes(run)) {
      run.bottom += shift;
    } else {
      continue;
    }
    if (run.top <= run.bottom) kept.push_back(run);
  }
  runs_ = std::move(kept);
}

const YamlPassedRuns::Run* YamlPassedRuns::runAt(int line, int indent, YamlRunKind kind) const {
  for (const Run& run : runs_)
    if (run.kind == kind && run.indent == indent && run.top <= line && line <= run.bottom)
      return &run;
  return nullptr;
}

std::optional<int> YamlPassedRuns::topOf(int line, int indent, YamlRunKind kind) const {
  if (const Run* run = runAt(line, indent, kind)) return run->top;
  return std::nullopt;
}

std::optional<int> YamlPassedRuns::bottomOf(int line, int indent, YamlRunKind kind) const {
  if (const Run* run = runAt(line, indent, kind)) return run->bottom;
  return std::nullopt;
}

void YamlPassedRuns::add(int indent, int top, int bottom, YamlRunKind kind) {
  // A walk that stops on its very first line passed over nothing and arrives here with bottom =
  // top - 1.
  if (bottom < top) return;
  // Runs of the same kind and indent inside the new one add nothing: when 10 to 50 comes in, 20 to
  // 40 goes, while 5 to 20 stays.
  std::erase_if(runs_, [&](const Run& r) {
    return r.kind == kind && r.indent == indent && r.top >= top && r.bottom <= bottom;
  });
  // Few lists and mappings are walked at once; the oldest run goes first.
  constexpr std::size_t kMaxRuns = 64;
  if (runs_.size() >= kMaxRuns) runs_.erase(runs_.begin());
  runs_.push_back({kind, indent, top, bottom});
}

int YamlDocumentLines::skipDown(int line, int column) const {
  if (!runs_) return line;
  return runs_->bottomOf(line, column, YamlRunKind::siblings).value_or(line);
}

int YamlDocumentLines::skipUp(int line, int column) const {
  if (!runs_) return line;
  return runs_->topOf(line, column, YamlRunKind::siblings).value_or(line);
}

// Steps are added innermost first; mappingScope reverses them at the end. For a root key `rules:`
// with items at indent 2 it adds the key step `rules` and returns the line above it with indent 0.
std::optional<std::pair<int, int>> YamlDocumentLines::listOwner(
    int start, int itemsIndent, std::vector<YamlStep>& steps) const {
  for (int n = start; n >= 0; --n) {
    if (runs_) {
      if (const auto top = runs_->topOf(n, itemsIndent, YamlRunKind::owner)) {
        // The loop's own decrement then moves to the line above the run.
        n = *top;
        continue;
      }
    }
    const QStringView text = lines_->view(n);
    const int spaces = countSpaces(text);
    if (spaces > itemsIndent) continue;
    // A sibling item, told without parsing it: a long list is mostly these.
    if (spaces == itemsIndent && itemDashAt(text, spaces)) continue;
    const auto line = YamlLine::parse(text);
    if (!line) continue;
    // The stretch is stored from below the owner down to start, jumped runs included, so a later
    // walk can cover it in one jump.
    if (runs_) runs_->add(itemsIndent, n + 1, start);
    if (!line->key || !line->value->isEmpty()) return std::nullopt;
    steps.push_back(YamlStep::keyStep(*line->key));
    // An owner such as `- rules:` is itself the first key of a list item, so the path also needs
    // that item and the owner of the outer list.
    if (line->isItem) {
      steps.push_back(YamlStep::itemStep());
      return listOwner(n - 1, line->indent, steps);
    }
    return std::make_pair(n - 1, line->indent);
  }
  // No line up to the first ended the walk, so the list has no owning key. The line -1 ends the
  // caller's walk, and the path begins with an item step.
  if (runs_) runs_->add(itemsIndent, 0, start);
  return std::make_pair(-1, 0);
}

// Take `proxies:`, `  - name: a`, `    type: ss` and the caret below at column 4. Walking up
// collects `type`, then `name`; the dash adds an item step and listOwner adds `proxies`. Reversed,
// the path is `proxies`, item. Siblings below the caret would come first in the list.
std::optional<YamlMappingScope> YamlDocumentLines::mappingScope(int line, int column, int indent,
                                                                bool onItem) const {
  YamlMappingScope scope;
  QSet<QString> seen;
  std::vector<YamlStep> steps;
  // The passed-over stretch being walked, remembered once the walk leaves it.
  int passedFrom = -1;
  const auto remember = [&](int from, int to) {
    if (runs_ && from >= 0)
      runs_->add(column, std::min(from, to), std::max(from, to), YamlRunKind::siblings);
  };
  const int count = lines_->length();
  int n = line + 1;
  for (; n < count; ++n) {
    if (const int end = skipDown(n, column); end != n) {
      if (passedFrom < 0) passedFrom = n;
      n = end;
      continue;
    }
    // The space count alone settles deeper lines, which saves parsing them.
    const bool deeper = leadingSpaces(n) > column;
    const auto next = deeper ? std::nullopt : lineAt(n);
    const bool isSibling = next && next->column == column && !next->isItem && next->key;
    // For a mapping at column 4, a following `  - name: b` also has its content at column 4, but
    // its dash starts another item and so ends this mapping.
    const bool stops = next && (next->column < column || (next->column == column && next->isItem));
    if (!isSibling && !stops) {
      if (passedFrom < 0) passedFrom = n;
      continue;
    }
    remember(passedFrom, n - 1);
    passedFrom = -1;
    if (stops) break;
    addSibling(scope.siblings, seen, *next);
  }
  remember(passedFrom, n - 1);
  passedFrom = -1;

  int at = line - 1;
  int current = column;
  bool collecting = true;
  // With the dash on the caret line, the mapping begins there and nothing above can be a sibling.
  if (onItem) {
    steps.push_back(YamlStep::itemStep());
    const auto owner = listOwner(line - 1, indent, steps);
    if (!owner) return std::nullopt;
    std::tie(at, current) = *owner;
    collecting = false;
  }
  // Upward, runs are remembered only at the caret's own column, where the walk collects.
  const auto rememberUp = [&](int to) {
    if (passedFrom >= 0 && current == column && runs_)
      runs_->add(column, to, passedFrom, YamlRunKind::siblings);
    passedFrom = -1;
  };
  // Once collecting has ended, column 0 has no parent left to find. A caret at the root is still
  // collecting and reads on to the first line.
  while (at >= 0 && (current > 0 || collecting)) {
    const int n = at;
    if (current == column) {
      if (const int top = skipUp(n, column); top != n) {
        if (passedFrom < 0) passedFrom = n;
        at = top - 1;
        continue;
      }
    }
    if (leadingSpaces(n) > current) {
      if (passedFrom < 0) passedFrom = n;
      --at;
      continue;
    }
    const auto l = lineAt(n);
    if (!l || l->column > current || (l->column == current && !l->isItem && !l->key)) {
      if (passedFrom < 0) passedFrom = n;
      --at;
      continue;
    }
    rememberUp(n + 1);
    if (l->column == current) {
      // A dash line at this column holds the mapping's first key, so it is collected before the
      // walk turns to the list's owner.
      if (collecting) addSibling(scope.siblings, seen, *l);
      if (!l->isItem) {
        --at;
        continue;
      }
      steps.push_back(YamlStep::itemStep());
      const auto owner = listOwner(n - 1, l->indent, steps);
      if (!owner) return std::nullopt;
      std::tie(at, current) = *owner;
      collecting = false;
      continue;
    }
    // A line left of the caret's column is its parent.
    if (!l->key || !l->value->isEmpty()) return std::nullopt;
    steps.push_back(YamlStep::keyStep(*l->key));
    collecting = false;
    if (!l->isItem) {
      current = l->indent;
      at = n - 1;
      continue;
    }
    steps.push_back(YamlStep::itemStep());
    const auto owner = listOwner(n - 1, l->indent, steps);
    if (!owner) return std::nullopt;
    std::tie(at, current) = *owner;
  }
  // The loop can end in the middle of a stretch; `at` is then one line above it, so at + 1 is its
  // top.
  rememberUp(at + 1);
  std::reverse(steps.begin(), steps.end());
  scope.path = std::move(steps);
  return scope;
}

}  // namespace tw::views
