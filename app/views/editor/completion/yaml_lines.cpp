#include "views/editor/completion/yaml_lines.h"

#include <QRegularExpression>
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

void addSibling(std::vector<std::pair<QString, QString>>& siblings, const YamlLine& line) {
  if (!line.key) return;
  for (const auto& s : siblings)
    if (s.first == *line.key) return;
  siblings.emplace_back(*line.key, line.value.value_or(QString()));
}

}  // namespace

std::optional<YamlLine> YamlLine::parse(QStringView text) {
  const int indent = countSpaces(text);
  int dash = 0;
  if (indent < text.size() && text[indent] == u'-') {
    int after = indent + 1;
    while (after < text.size() && text[after] == u' ') ++after;
    if (after == text.size() || after > indent + 1) dash = after - indent;
  }
  const QStringView rest = text.mid(indent + dash);
  if (dash == 0 && (rest.isEmpty() || rest.front() == u'#')) return std::nullopt;
  YamlLine line;
  line.indent = indent;
  line.isItem = dash > 0;
  line.column = indent + dash;
  line.content = rest.toString();
  const auto m = keyPattern().match(line.content);
  if (m.hasMatch()) {
    line.key = unquoteYaml(m.capturedView(1));
    line.value = m.hasCaptured(2) ? unquoteYaml(m.capturedView(2)) : QString();
  }
  return line;
}

QString unquoteYaml(QStringView text) {
  QStringView t = text.trimmed();
  if (t.startsWith(u'#')) {
    t = {};
  } else {
    const auto hash = t.indexOf(QStringLiteral(" #"));
    if (hash >= 0) t = t.left(hash);
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  }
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
  return YamlLine::parse(lines_->at(index));
}

int YamlDocumentLines::leadingSpaces(int index) const { return countSpaces(lines_->at(index)); }

bool yamlPassesForOwner(QStringView text, int itemsIndent) {
  const int spaces = countSpaces(text);
  if (spaces > itemsIndent) return true;
  const auto line = YamlLine::parse(text);
  return !line || (spaces == itemsIndent && line->isItem);
}

void YamlOwnerRuns::follow(
    int version, const std::function<std::optional<penwright::LineEdit>(int)>& editedSince,
    penwright::CompletionLines& lines) {
  if (version == version_) return;
  const std::optional<penwright::LineEdit> edit =
      version_ >= 0 && !runs_.empty() && editedSince ? editedSince(version_) : std::nullopt;
  version_ = version;
  if (!edit) {
    runs_.clear();
    return;
  }
  const int first = edit->line;
  const int last = edit->line + edit->removed;  // old lines, both included
  const int shift = edit->inserted - edit->removed;
  const auto passes = [&](const Run& run) {
    for (int n = first; n <= first + edit->inserted; ++n)
      if (n >= lines.length() || !yamlPassesForOwner(lines.at(n), run.indent)) return false;
    return true;
  };
  std::vector<Run> kept;
  for (Run run : runs_) {
    if (last < run.top - 1) {  // above the run and the line that decided it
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

std::optional<int> YamlOwnerRuns::topOf(int line, int indent) const {
  for (const Run& run : runs_)
    if (run.indent == indent && run.top <= line && line <= run.bottom) return run.top;
  return std::nullopt;
}

void YamlOwnerRuns::add(int indent, int top, int bottom) {
  if (bottom < top) return;
  std::erase_if(runs_, [&](const Run& r) {
    return r.indent == indent && r.top >= top && r.bottom <= bottom;
  });
  // Few lists are walked at once; the oldest run goes first.
  constexpr std::size_t kMaxRuns = 32;
  if (runs_.size() >= kMaxRuns) runs_.erase(runs_.begin());
  runs_.push_back({indent, top, bottom});
}

std::optional<std::pair<int, int>> YamlDocumentLines::listOwner(
    int start, int itemsIndent, std::vector<YamlStep>& steps) const {
  for (int n = start; n >= 0; --n) {
    if (runs_) {
      if (const auto top = runs_->topOf(n, itemsIndent)) {
        n = *top;
        continue;
      }
    }
    const int spaces = leadingSpaces(n);
    if (spaces > itemsIndent) continue;
    const auto line = lineAt(n);
    if (!line) continue;
    if (spaces == itemsIndent && line->isItem) continue;  // a sibling item
    if (runs_) runs_->add(itemsIndent, n + 1, start);
    if (!line->key || !line->value->isEmpty()) return std::nullopt;
    steps.push_back(YamlStep::keyStep(*line->key));
    if (line->isItem) {
      steps.push_back(YamlStep::itemStep());
      return listOwner(n - 1, line->indent, steps);
    }
    return std::make_pair(n - 1, line->indent);
  }
  if (runs_) runs_->add(itemsIndent, 0, start);
  return std::make_pair(-1, 0);
}

std::optional<YamlMappingScope> YamlDocumentLines::mappingScope(int line, int column, int indent,
                                                                bool onItem) const {
  YamlMappingScope scope;
  std::vector<YamlStep> steps;
  const int count = lines_->length();
  for (int n = line + 1; n < count; ++n) {
    if (leadingSpaces(n) > column) continue;
    const auto next = lineAt(n);
    if (!next) continue;
    if (next->column < column || (next->column == column && next->isItem)) break;
    if (next->column == column) addSibling(scope.siblings, *next);
  }
  int at = line - 1;
  int current = column;
  bool collecting = true;
  if (onItem) {
    steps.push_back(YamlStep::itemStep());
    const auto owner = listOwner(line - 1, indent, steps);
    if (!owner) return std::nullopt;
    std::tie(at, current) = *owner;
    collecting = false;
  }
  while (at >= 0 && (current > 0 || collecting)) {
    const int n = at;
    if (leadingSpaces(n) > current) {
      --at;
      continue;
    }
    const auto l = lineAt(n);
    if (!l || l->column > current) {
      --at;
      continue;
    }
    if (l->column == current) {
      if (collecting) addSibling(scope.siblings, *l);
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
  std::reverse(steps.begin(), steps.end());
  scope.path = std::move(steps);
  return scope;
}

}  // namespace tw::views
