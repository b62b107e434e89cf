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

std::optional<std::pair<int, int>> YamlDocumentLines::listOwner(
    int start, int itemsIndent, std::vector<YamlStep>& steps) const {
  for (int n = start; n >= 0; --n) {
    const int spaces = leadingSpaces(n);
    if (spaces > itemsIndent) continue;
    const auto line = lineAt(n);
    if (!line) continue;
    if (spaces == itemsIndent && line->isItem) continue;  // a sibling item
    if (!line->key || !line->value->isEmpty()) return std::nullopt;
    steps.push_back(YamlStep::keyStep(*line->key));
    if (line->isItem) {
      steps.push_back(YamlStep::itemStep());
      return listOwner(n - 1, line->indent, steps);
    }
    return std::make_pair(n - 1, line->indent);
  }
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
