// The YAML line model: where in a half-typed YAML document the caret stands, found without
// parsing the document. Each line splits into indentation, list dash, key and value; walking up
// and down from the caret by indentation gives the key path from the root to the mapping that
// holds the caret and the other keys of that mapping. Only the lines between the caret and its
// enclosing keys, and the caret mapping's siblings, are read.
#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "penwright/completion/completion_records.h"

namespace tw::views {

struct YamlLine {
  int indent = 0;                // leading spaces (a tab is content)
  bool isItem = false;           // a list dash follows the indentation
  int column = 0;                // where the content begins: indent, dash and its spaces
  QString content;               // the rest after indentation and dash
  std::optional<QString> key;    // unquoted, on a key line
  std::optional<QString> value;  // unquoted; empty when the key has none; absent without a key

  // None for a blank or comment line.
  static std::optional<YamlLine> parse(QStringView line);
  bool operator==(const YamlLine&) const = default;
};

// Trimmed, a trailing " #" comment dropped (all of a text that starts with "#"), and one pair
// of surrounding quotes taken off; escapes are left as they are.
QString unquoteYaml(QStringView text);

// One step of a key path: into a key's value, or into a list item (no key).
struct YamlStep {
  std::optional<QString> key;  // none for an item step
  static YamlStep keyStep(QString k) { return {std::move(k)}; }
  static YamlStep itemStep() { return {}; }
  bool isItem() const { return !key.has_value(); }
  bool operator==(const YamlStep&) const = default;
};

struct YamlMappingScope {
  std::vector<YamlStep> path;  // root first
  // Keys of the caret's mapping found around the caret line, each with its value, in the order
  // they were found; the caret line itself is never one.
  std::vector<std::pair<QString, QString>> siblings;
  const QString* sibling(QStringView key) const;
};

// What a run of passed-over lines was passed over for: a walk up to a list's owner (items of
// the list, and lines more indented), or a walk for a mapping's siblings (lines more indented
// than the mapping's column, blank and comment lines).
enum class YamlRunKind { owner, siblings };

// Runs of lines that walks have passed over, kept across document versions by following the
// line edits: the next walk from inside a run jumps to its end, so the caret on the 200,000th
// rule finds "rules:" at once, and a caret at the root finds the root keys without reading the
// lists between them again. An edit inside a run keeps it only when the new lines would still
// be passed over.
class YamlPassedRuns {
 public:
  void follow(int version,
              const std::function<std::optional<penwright::LineEdit>(int)>& editedSince,
              penwright::CompletionLines& lines);
  // The first (last) line of the run of `indent` holding `line`; none outside every run.
  std::optional<int> topOf(int line, int indent, YamlRunKind kind = YamlRunKind::owner) const;
  std::optional<int> bottomOf(int line, int indent, YamlRunKind kind) const;
  void add(int indent, int top, int bottom, YamlRunKind kind = YamlRunKind::owner);
  int size() const { return static_cast<int>(runs_.size()); }

 private:
  struct Run {
    YamlRunKind kind;
    int indent;
    int top;
    int bottom;
  };
  const Run* runAt(int line, int indent, YamlRunKind kind) const;
  std::vector<Run> runs_;
  int version_ = -1;
};

// Whether a walk up to the owner of items at `itemsIndent` passes over this line.
bool yamlPassesForOwner(QStringView line, int itemsIndent);
// Whether a walk for the siblings of a mapping at `column` passes over this line.
bool yamlPassesForSiblings(QStringView line, int column);

class YamlDocumentLines {
 public:
  explicit YamlDocumentLines(std::shared_ptr<penwright::CompletionLines> lines,
                             YamlPassedRuns* runs = nullptr)
      : lines_(std::move(lines)), runs_(runs) {}

  // The caret's mapping: caret line, its content column, its indent and whether it starts with
  // a dash. None when the caret stands inside a value rather than a mapping.
  std::optional<YamlMappingScope> mappingScope(int line, int column, int indent, bool onItem) const;
  penwright::CompletionLines& lines() const { return *lines_; }

 private:
  std::optional<YamlLine> lineAt(int index) const;
  int leadingSpaces(int index) const;
  // Walks up from `start` to the key owning a list whose items sit at `itemsIndent`; adds the
  // owner's steps. The line and column to go on from, or none without an owner.
  std::optional<std::pair<int, int>> listOwner(int start, int itemsIndent,
                                               std::vector<YamlStep>& steps) const;
  // The end of a remembered run of lines passed over for siblings at `column` that holds
  // `line`, walking down (up); `line` itself when none holds it.
  int skipDown(int line, int column) const;
  int skipUp(int line, int column) const;

  std::shared_ptr<penwright::CompletionLines> lines_;
  YamlPassedRuns* runs_;
};

}  // namespace tw::views
