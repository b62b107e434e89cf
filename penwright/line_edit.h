// LineEdit: "starting at `line`, `removed` line breaks were taken out and `inserted` put in":
// old lines line…line+removed became new lines line…line+inserted. A pure in-line change is
// {line, 0, 0}.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>

namespace tw::penwright {

struct LineEdit {
  int line = 0;
  int removed = 0;
  int inserted = 0;
  bool operator==(const LineEdit&) const = default;
};

// An earlier edit followed by a later one, the later in the coordinates after the earlier.
inline LineEdit mergeLineEdits(const LineEdit& first, const LineEdit& later) {
  const int m = std::min(first.line, later.line);
  const int top = std::max(first.line + first.inserted, later.line + later.removed);
  return {m, top - (first.inserted - first.removed) - m,
          top + (later.inserted - later.removed) - m};
}

// The last edits by document version, bounded; older versions fall below the floor.
class LineEditLog {
 public:
  explicit LineEditLog(int capacity) : capacity_(capacity) {}

  void log(const LineEdit& edit, int version) {
    entries_.push_back({edit, version});
    if (static_cast<int>(entries_.size()) > capacity_) {
      floor_ = entries_.front().version;
      entries_.pop_front();
    }
  }
  // Forgets everything; the log then covers the edits after `version`.
  void clear(int version) {
    entries_.clear();
    floor_ = version;
  }
  // The merge of the edits with from < version <= to; none when the log does not reach back
  // to `from`, when from >= to, or when nothing was edited.
  std::optional<LineEdit> between(int from, int to) const {
    if (from < floor_ || from >= to) return std::nullopt;
    std::optional<LineEdit> merged;
    for (const auto& e : entries_) {
      if (e.version <= from || e.version > to) continue;
      merged = merged ? mergeLineEdits(*merged, e.edit) : e.edit;
    }
    return merged;
  }
  int floor() const { return floor_; }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    LineEdit edit;
    int version;
  };
  int capacity_;
  int floor_ = 0;
  std::deque<Entry> entries_;
};

}  // namespace tw::penwright
