/*
 * Builds a YamlValue tree from libyaml's event stream without recursion. Opening a map or list
 * takes a frame on a stack, scalars and aliases are delivered into the innermost frame, and
 * closing a container delivers it into its parent until the outermost value becomes the root. In a
 * map the same events alternate between key and value, which the frame's pending key decides.
 * Anchored values are remembered with their cost, so an alias is charged against a budget before
 * it is copied.
 */
#include "yaml/yaml_reader.h"

#include <yaml.h>

#include <memory>
#include <unordered_map>

#include "yaml/yaml_scalar.h"
#include "yaml/yaml_text.h"

namespace tw {

namespace {

// What a subtree costs once copied: its nodes and its text bytes (keys included).
struct Cost {
  // Starts at one for the value itself, so a list of ten plain numbers costs 11 nodes.
  size_t nodes = 1;
  size_t bytes = 0;
  void add(const Cost& c) {
    nodes += c.nodes;
    bytes += c.bytes;
  }
};

// One level of the document being built. Frames are kept per depth and reused, with their
// buffers: a profile's thousands of proxies are built in the same few, and each finished map or
// list is moved out into storage of its exact size.
struct Frame {
  bool isMap = false;
  YamlMap map;
  YamlList items;
  std::string anchor;
  std::string key;
  // The key as written, when it differs from `key` (a plain 0x10 is stored as "16").
  std::string rawKey;
  bool rawDiffers = false;
  uint32_t keyLine = 0;
  bool haveKey = false;
  bool keyIsMerge = false;
  Cost cost;
  std::vector<YamlValue> merges;
  // Count of own entries that stood before the first merge key, which is where applyMerges inserts
  // the merged ones.
  size_t mergeAt = 0;
  // Zero means no merge key seen yet, which works because stored lines count from 1. Set only when
  // duplicate keys are rejected.
  uint32_t mergeLine = 0;
  // Per entry: the line of its key, and the key as written where it differs from the entry's.
  std::vector<uint32_t> lines;
  std::vector<std::pair<size_t, std::string>> rawKeys;

  // Must reset every field, since the frame may still hold the state of an earlier container at
  // the same depth; a stale anchor, for instance, would be registered again for the wrong value.
  void start(bool asMap) {
    isMap = asMap;
    map.clear();
    items.clear();
    anchor.clear();
    key.clear();
    rawKey.clear();
    rawDiffers = false;
    keyLine = 0;
    haveKey = false;
    keyIsMerge = false;
    cost = {};
    merges.clear();
    mergeAt = 0;
    mergeLine = 0;
    lines.clear();
    rawKeys.clear();
  }

  YamlValue finish() {
    if (isMap) return YamlValue(map.takeFitted());
    YamlList fitted;
    fitted.reserve(items.size());
    // Items are moved one by one into the fitted list so that the frame's own vector keeps its
    // capacity for the next list at this depth.
    for (YamlValue& item : items) fitted.push_back(std::move(item));
    items.clear();
    return YamlValue(std::move(fitted));
  }
};

struct Anchored {
  YamlValue value;
  Cost cost;
};

std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

class Builder {
 public:
  Builder(const YamlReadLimits& limits, size_t inputSize)
      : limits_(limits), arena_(inputSize), inputSize_(inputSize) {}

  YamlValue run(std::string_view text) {
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser)) throw YamlException("Unable to start the YAML parser");
    std::unique_ptr<yaml_parser_t, void (*)(yaml_parser_t*)> guard(&parser, yaml_parser_delete);
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    yaml_parser_set_encoding(&parser, YAML_UTF8_ENCODING);
    bool inDocument = false;
    for (;;) {
      yaml_event_t event;
      if (!yaml_parser_parse(&parser, &event)) throwParserError(parser);
      // Frees the event at the end of each turn, also when a handler throws. Scalar text and
      // anchor names belong to the event, so handlers must copy whatever they keep.
      std::unique_ptr<yaml_event_t, void (*)(yaml_event_t*)> eventGuard(&event, yaml_event_delete);
      ++events_;
      switch (event.type) {
        case YAML_STREAM_END_EVENT:
          // Reached without a document when the stream is empty; the result is then the default
          // YamlValue.
          return std::move(root_);
        case YAML_DOCUMENT_START_EVENT:
          inDocument = true;
          break;
        case YAML_DOCUMENT_END_EVENT:
          // Only the first document counts; the rest of the stream is not read.
          if (inDocument) return std::move(root_);
          break;
        case YAML_SCALAR_EVENT:
          onScalar(event);
          break;
        case YAML_SEQUENCE_START_EVENT:
          open(false, event.data.sequence_start.anchor, event.start_mark);
          break;
        case YAML_MAPPING_START_EVENT:
          open(true, event.data.mapping_start.anchor, event.start_mark);
          break;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
          close();
          break;
        case YAML_ALIAS_EVENT:
          onAlias(event);
          break;
        default:
          break;
      }
    }
  }

 private:
  [[noreturn]] static void throwParserError(const yaml_parser_t& p) {
    std::string msg = p.problem ? p.problem : "YAML syntax error";
    if (p.context) msg = std::string(p.context) + ": " + msg;
    // libyaml counts lines and columns from zero, hence the added one.
    msg += " (line " + std::to_string(p.problem_mark.line + 1) + ", column " +
           std::to_string(p.problem_mark.column + 1) + ")";
    throw YamlException(msg);
  }
  [[noreturn]] static void fail(const std::string& what, const yaml_mark_t& mark) {
    throw YamlException(what + " (line " + std::to_string(mark.line + 1) + ", column " +
                        std::to_string(mark.column + 1) + ")");
  }

  bool expectingKey() const {
    // False outside any container, so a lone scalar document is taken as a value.
    return depth_ > 0 && stack_[depth_ - 1].isMap && !stack_[depth_ - 1].haveKey;
  }

  YamlValue textValue(std::string_view text) {
    if (text.size() <= 12) return YamlValue(text);
    auto placed = arena_.place(text);
    return YamlValue::sharedText(placed.block, placed.text, text.size(), placed.offset);
  }

  void takeKey(Frame& f, std::string key, std::string_view raw, bool merge,
               const yaml_mark_t& mark) {
    f.keyLine = static_cast<uint32_t>(mark.line + 1);
    f.keyIsMerge = merge;
    // Compared before the key is moved away below. A plain 0x10 arrives as key "16" with raw text
    // "0x10" and is marked as differing; a plain 16 is not.
    f.rawDiffers = raw != key;
    if (f.rawDiffers) f.rawKey.assign(raw);
    f.key = std::move(key);
    f.haveKey = true;
    if (merge && limits_.rejectDuplicateKeys) {
      if (f.mergeLine) duplicate("<<", f.mergeLine, f.keyLine);
      f.mergeLine = f.keyLine;
    }
  }

  void onScalar(const yaml_event_t& e) {
    const auto& s = e.data.scalar;
    std::string_view text(reinterpret_cast<const char*>(s.value), s.length);
    // libyaml clears plain_implicit when a plain scalar carries an explicit tag, so a scalar with
    // an application's own tag stays text unless the tag checks below say otherwise.
    bool plain = s.style == YAML_PLAIN_SCALAR_STYLE && s.plain_implicit;
    bool forcedText = false;
    if (s.tag) {
      std::string_view tag(reinterpret_cast<const char*>(s.tag));
      forcedText =
          tag == "tag:yaml.org,2002:str" || tag == "!" || tag == "tag:yaml.org,2002:binary";
      // A core tag only turns on plain resolution; the result is not checked against the type the
      // tag names.
      if (!forcedText && !plain && tag.rfind("tag:yaml.org,2002:", 0) == 0)
        plain = true;  // !!int "12"
    }
    if (forcedText) plain = false;
    std::optional<YamlValue> resolved;
    if (plain) resolved = yaml_detail::resolvePlainNonText(text);
    if (expectingKey()) {
      Frame& f = stack_[depth_ - 1];
      std::string key = resolved ? resolved->scalarText() : std::string(text);
      if (s.anchor)
        anchors_[reinterpret_cast<const char*>(s.anchor)] = {YamlValue(key), {1, key.size()}};
      // Only an unquoted << merges; a quoted one is an ordinary key.
      takeKey(f, std::move(key), text, plain && text == "<<", e.start_mark);
      return;
    }
    YamlValue v = resolved ? std::move(*resolved) : textValue(text);
    Cost cost{1, v.isString() ? text.size() : 0};
    if (s.anchor) anchors_[reinterpret_cast<const char*>(s.anchor)] = {v, cost};
    deliver(std::move(v), cost, e.start_mark);
  }

  void onAlias(const yaml_event_t& e) {
    auto it = anchors_.find(reinterpret_cast<const char*>(e.data.alias.anchor));
    if (it == anchors_.end()) fail("Unknown alias", e.start_mark);
    // Checked before anything is copied: what the expansion would add, not what it did.
    const Cost& cost = it->second.cost;
    // The allowance grows with the events read so far: after 100 events it is the floor plus 1000
    // nodes. Costs include aliases already expanded inside an anchor, so nesting multiplies: a
    // list of ten aliases to an 11-node list costs 1 + 110 = 111 nodes.
    const size_t nodeCap = limits_.aliasNodeFloor + events_ * 10;
    const size_t byteCap = limits_.aliasByteFloor + inputSize_ * 4;
    if (aliasNodes_ + cost.nodes > nodeCap)
      fail("Expanding aliases would take the document past " + std::to_string(nodeCap) + " nodes",
           e.start_mark);
    if (aliasBytes_ + cost.bytes > byteCap)
      fail("Expanding aliases would take the document past " + std::to_string(byteCap >> 20) +
               " MB of text",
           e.start_mark);
    aliasNodes_ += cost.nodes;
    aliasBytes_ += cost.bytes;
    if (expectingKey()) {
      if (!it->second.value.isScalar()) fail("A map key must be a scalar", e.start_mark);
      Frame& f = stack_[depth_ - 1];
      std::string key = it->second.value.scalarText();
      // Passed as not a merge, so an alias that stands for the text << gives an ordinary key.
      takeKey(f, key, key, false, e.start_mark);
      return;
    }
    deliver(YamlValue(it->second.value), cost, e.start_mark);
  }

  void open(bool isMap, const yaml_char_t* anchor, const yaml_mark_t& mark) {
    if (expectingKey()) fail("A map key must be a scalar", mark);
    if (depth_ >= limits_.maxDepth)
      fail("The document is nested deeper than " + std::to_string(limits_.maxDepth) + " levels",
           mark);
    // Grows only when a depth is reached for the first time. This may move the frames, so the
    // reference is taken afterwards.
    if (depth_ == stack_.size()) stack_.emplace_back();
    Frame& f = stack_[depth_++];
    f.start(isMap);
    if (anchor) f.anchor = reinterpret_cast<const char*>(anchor);
  }

  void close() {
    Frame& f = stack_[depth_ - 1];
    YamlValue value = f.isMap && !f.merges.empty() ? applyMerges(f) : f.finish();
    const Cost cost = f.cost;
    // Registered only once the container is complete, so an alias inside it cannot refer to the
    // container itself and no cycle can form.
    if (!f.anchor.empty()) anchors_[f.anchor] = {value, cost};
    // Must come before deliver, which writes to the top frame; otherwise the container would be
    // put into itself.
    --depth_;
    deliver(std::move(value), cost, {});
  }

  // Merged entries go where the "<<" key stood; explicit keys win, earlier sources first.
  static YamlValue applyMerges(Frame& f) {
    const YamlMap& own = f.map;
    YamlMap merged;
    for (const auto& source : f.merges) {
      for (const auto& e : *source.asMap())
        if (!own.contains(e.key) && !merged.contains(e.key)) merged.set(e.key, e.value);
    }
    YamlMap out;
    out.reserve(own.size() + merged.size());
    size_t i = 0;
    for (; i < f.mergeAt && i < own.size(); ++i)
      out.set(own.entries()[i].key, own.entries()[i].value);
    for (const auto& e : merged) out.set(e.key, e.value);
    for (; i < own.size(); ++i) out.set(own.entries()[i].key, own.entries()[i].value);
    f.map.clear();
    return YamlValue(std::move(out));
  }

  [[noreturn]] static void duplicate(std::string_view key, uint32_t first, uint32_t again) {
    throw YamlException("line " + std::to_string(again) + ": mapping key " + quoted(key) +
                        " already defined at line " + std::to_string(first));
  }

  // The same key as written twice fails; two spellings of one value (0x10 and 16) are two keys
  // to the core, which keeps the later one.
  void checkDuplicate(Frame& f, size_t at) {
    std::string_view earlierRaw = f.map.entries()[at].key;
    for (const auto& [index, raw] : f.rawKeys)
      if (index == at) earlierRaw = raw;
    std::string_view nowRaw = f.rawDiffers ? std::string_view(f.rawKey) : std::string_view(f.key);
    if (earlierRaw == nowRaw) duplicate(nowRaw, f.lines[at], f.keyLine);
  }

  void deliver(YamlValue v, const Cost& cost, const yaml_mark_t& mark) {
    if (depth_ == 0) {
      root_ = std::move(v);
      return;
    }
    Frame& f = stack_[depth_ - 1];
    f.cost.add(cost);
    if (!f.isMap) {
      f.items.push_back(std::move(v));
      return;
    }
    // Cleared first, on the merge path too, so that the next scalar in this map is read as a key.
    f.haveKey = false;
    f.cost.bytes += f.key.size();
    if (f.keyIsMerge) {
      f.keyIsMerge = false;
      // Later merge keys in the same map add sources but do not move the position.
      if (f.merges.empty()) f.mergeAt = f.map.size();
      if (v.isMap()) {
        f.merges.push_back(std::move(v));
      } else if (const YamlList* list = v.asList()) {
        for (const auto& item : *list) {
          if (!item.isMap()) fail("A merge key must hold a map or a list of maps", mark);
          f.merges.push_back(item);
        }
      } else {
        fail("A merge key must hold a map or a list of maps", mark);
      }
      return;
    }
    YamlMap& map = f.map;
    if (!limits_.rejectDuplicateKeys) {
      map.set(std::move(f.key), std::move(v));
    } else if (YamlValue* earlier = map.find(f.key)) {
      // Two spellings of one value: the later one wins, in the earlier one's place.
      checkDuplicate(f, indexOf(map, earlier));
      *earlier = std::move(v);
    } else {
      // Keeps lines parallel to the map's entries, as checkDuplicate looks up a line by entry
      // index. The raw key is recorded before the append, while the map's size is still the new
      // entry's index.
      f.lines.push_back(f.keyLine);
      if (f.rawDiffers) f.rawKeys.emplace_back(map.size(), std::move(f.rawKey));
      map.append(std::move(f.key), std::move(v));
    }
    f.key.clear();
  }

  // Matches by address, so the pointer must come from this same map with no insertion in between.
  // The linear scan runs only when a key repeats.
  static size_t indexOf(const YamlMap& map, const YamlValue* value) {
    const auto& entries = map.entries();
    for (size_t i = 0; i < entries.size(); ++i)
      if (&entries[i].value == value) return i;
    return entries.size();
  }

  // Held by reference, so the limits must outlive the builder.
  const YamlReadLimits& limits_;
  yaml_detail::TextArena arena_;
  size_t inputSize_;
  std::vector<Frame> stack_;
  size_t depth_ = 0;
  // An anchor name used again replaces the earlier value, so an alias gets the latest one
  // completed before it.
  std::unordered_map<std::string, Anchored> anchors_;
  YamlValue root_;
  size_t events_ = 0;
  size_t aliasNodes_ = 0;
  size_t aliasBytes_ = 0;
};

}  // namespace

// Each call gets its own builder, because anchors, alias budgets and the root are never reset
// between runs.
YamlValue loadYaml(std::string_view text, const YamlReadLimits& limits) {
  Builder b(limits, text.size());
  return b.run(text);
}

}  // namespace tw
