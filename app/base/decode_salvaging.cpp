/*
 * Reads a JSON object with a strict reader and, when that throws, rebuilds it from the parts the
 * reader still accepts. runSalvaging makes the first and the last read; in between, salvageEntries
 * and salvageValue call each other down the tree and test each candidate inside a whole document.
 * Two thread-local variables decide whether a warning is logged, held or discarded, so a reader
 * that salvages nested objects itself stays quiet while an outer salvage probes.
 */
#include "base/decode_salvaging.h"

#include <exception>
#include <optional>

#include "base/common_print.h"
#include "base/compact_error.h"

namespace tw {

namespace {

// Probing depth and, while a first strict attempt runs inside a salvage, the lines it would
// log: they count only if that attempt succeeds.
thread_local int probingDepth = 0;
thread_local std::vector<std::string>* heldLines = nullptr;

void emitWarning(const std::string& line) {
  if (probingDepth > 0) return;
  if (heldLines) {
    heldLines->push_back(line);
    return;
  }
  commonPrint().log(line, LogLevel::warning);
}

// Runs the reader just for its verdict. The depth is a counter because the reader may start a
// salvage of its own that probes too; both exits must lower it, or later warnings on this thread
// would vanish.
bool probe(const std::function<void(const Json&)>& read, const Json& candidate) {
  ++probingDepth;
  try {
    read(candidate);
  } catch (...) {
    --probingDepth;
    return false;
  }
  --probingDepth;
  return true;
}

std::string compactText(const std::exception_ptr& error) {
  std::string text = compactError(error);
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      space = true;
      continue;
    }
    // A space is written just before a following character, so runs collapse and the ends are
    // trimmed: "a\n  b " becomes "a b".
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

using Wrap = std::function<Json(const Json&)>;

Json salvageValue(const Json& value, const std::string& path, const Wrap& wrap,
                  const std::function<bool(const Json&)>& accepts,
                  std::vector<std::string>& dropped, bool& survived);

// Salvages an object's entries one by one; `wrap` places a candidate object into the document.
Json salvageEntries(const Json& object, const std::string& prefix, const Wrap& wrap,
                    const std::function<bool(const Json&)>& accepts,
                    std::vector<std::string>& dropped) {
  Json kept = Json::object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    std::string path = prefix.empty() ? key : prefix + "." + key;
    // Each entry is tried on top of those already kept, so the reader must accept documents in
    // which entries are missing.
    Json candidate = kept;
    candidate[key] = it.value();
    if (accepts(wrap(candidate))) {
      kept = std::move(candidate);
      continue;
    }
    // Nested candidates are judged together with the siblings kept so far. kept is captured by
    // reference, which holds because inner is used within this iteration alone.
    Wrap inner = [&, key](const Json& v) {
      Json c = kept;
      c[key] = v;
      return wrap(c);
    };
    bool survived = false;
    Json salvaged = salvageValue(it.value(), path, inner, accepts, dropped, survived);
    if (survived) kept[key] = std::move(salvaged);
  }
  return kept;
}

Json salvageValue(const Json& value, const std::string& path, const Wrap& wrap,
                  const std::function<bool(const Json&)>& accepts,
                  std::vector<std::string>& dropped, bool& survived) {
  // Nested paths are collected apart: if the container survives they are reported, otherwise its
  // own path stands for all of them.
  std::vector<std::string> inner;
  Json salvaged;
  if (value.is_object()) {
    salvaged = salvageEntries(value, path, wrap, accepts, inner);
  } else if (value.is_array()) {
    salvaged = Json::array();
    for (size_t i = 0; i < value.size(); ++i) {
      Json candidate = salvaged;
      // Elements are kept or dropped whole. The path uses the original index: losing the second of
      // three reports "[1]".
      candidate.push_back(value[i]);
      if (accepts(wrap(candidate))) {
        salvaged = std::move(candidate);
      } else {
        inner.push_back(path + "[" + std::to_string(i) + "]");
      }
    }
  }
  // Scalars, and containers with nothing left, count as lost.
  survived =
      (value.is_object() || value.is_array()) && !salvaged.empty() && accepts(wrap(salvaged));
  if (survived) {
    dropped.insert(dropped.end(), inner.begin(), inner.end());
  } else {
    dropped.push_back(path);
  }
  return salvaged;
}

}  // namespace

namespace detail {

Json salvageObject(const Json& object, const std::function<bool(const Json&)>& accepts,
                   std::vector<std::string>& dropped) {
  if (!object.is_object()) return object;
  return salvageEntries(
      object, "", [](const Json& j) { return j; }, accepts, dropped);
}

void runSalvaging(std::string_view label, const Json& object,
                  const std::function<void(const Json&)>& strictRead) {
  std::exception_ptr firstError;
  {
    std::vector<std::string> held;
    std::vector<std::string>* outer = heldLines;
    heldLines = &held;
    try {
      strictRead(object);
    } catch (...) {
      firstError = std::current_exception();
    }
    // Restored before the held lines are emitted, so they go to the enclosing attempt's list or,
    // without one, to the logger.
    heldLines = outer;
    if (!firstError) {
      for (const auto& line : held) emitWarning(line);
      return;
    }
  }
  std::vector<std::string> dropped;
  auto accepts = [&](const Json& candidate) { return probe(strictRead, candidate); };
  Json rebuilt = salvageObject(object, accepts, dropped);
  if (!dropped.empty()) {
    std::string paths;
    for (size_t i = 0; i < dropped.size(); ++i) paths += (i ? ", " : "") + dropped[i];
    emitWarning("Discarded damaged " + std::string(label) + " values " + paths + ": " +
                compactText(firstError));
  }
  // Probes ran muted and may have left another candidate's result behind, so the rebuilt object is
  // read once more.
  strictRead(rebuilt);
}

}  // namespace detail

}  // namespace tw
