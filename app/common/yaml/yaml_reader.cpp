/*
 * Builds a YamlValue tree from libyaml's events with an explicit stack instead of recursion. open
 * pushes a frame for a list or map, deliver puts each finished value into the frame on top, and
 * close pops a container and delivers it to its parent; a value that arrives with no open frame
 * becomes the root. Anchors store copies of finished values, and aliases copy them again against a
 * node budget. A Builder serves a single run, since nothing resets its state.
 */
#include "common/yaml/yaml_reader.h"

#include <yaml.h>

#include <memory>
#include <unordered_map>

#include "common/yaml/yaml_scalar.h"

namespace tw {

namespace {

// A list or map still being filled. In a map, haveKey tells whether the next node is a key or a
// value.
struct Frame {
  bool isMap = false;
  YamlValue value;
  std::string anchor;
  std::string key;
  bool haveKey = false;
  bool keyIsMerge = false;
  // The container itself plus the nodes delivered into it, alias copies included; keys are not
  // counted.
  size_t nodes = 1;
  std::vector<YamlValue> merges;
  size_t mergeAt = 0;
};

struct Anchored {
  YamlValue value;
  size_t nodes;
};

class Builder {
 public:
  explicit Builder(const YamlReadLimits& limits) : limits_(limits) {}

  YamlValue run(std::string_view text) {
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser)) throw YamlException("Unable to start the YAML parser");
    std::unique_ptr<yaml_parser_t, void (*)(yaml_parser_t*)> guard(&parser, yaml_parser_delete);
    // libyaml keeps a pointer to the input rather than a copy, so the text must stay alive until
    // the loop ends.
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    yaml_parser_set_encoding(&parser, YAML_UTF8_ENCODING);
    bool inDocument = false;
    for (;;) {
      yaml_event_t event;
      if (!yaml_parser_parse(&parser, &event)) throwParserError(parser);
      // Taken only after a successful parse; it frees the event on each pass, also when a handler
      // below throws.
      std::unique_ptr<yaml_event_t, void (*)(yaml_event_t*)> eventGuard(&event, yaml_event_delete);
      ++events_;
      switch (event.type) {
        case YAML_STREAM_END_EVENT:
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
    // libyaml counts lines and columns from 0, the message from 1.
    msg += " (line " + std::to_string(p.problem_mark.line + 1) + ", column " +
           std::to_string(p.problem_mark.column + 1) + ")";
    throw YamlException(msg);
  }
  [[noreturn]] static void fail(const std::string& what, const yaml_mark_t& mark) {
    throw YamlException(what + " (line " + std::to_string(mark.line + 1) + ", column " +
                        std::to_string(mark.column + 1) + ")");
  }

  bool expectingKey() const {
    return !stack_.empty() && stack_.back().isMap && !stack_.back().haveKey;
  }

  void onScalar(const yaml_event_t& e) {
    const auto& s = e.data.scalar;
    std::string_view text(reinterpret_cast<const char*>(s.value), s.length);
    // A tagged scalar does not count as implicit, so a custom tag leaves 12 as text, while a core
    // tag such as !!int turns resolution back on below. The tag is not checked against the result:
    // !!int "abc" is still text.
    bool plain = s.style == YAML_PLAIN_SCALAR_STYLE && s.plain_implicit;
    bool forcedText = false;
    if (s.tag) {
      std::string_view tag(reinterpret_cast<const char*>(s.tag));
      forcedText =
          tag == "tag:yaml.org,2002:str" || tag == "!" || tag == "tag:yaml.org,2002:binary";
      if (!forcedText && !plain && tag.rfind("tag:yaml.org,2002:", 0) == 0)
        plain = true;  // !!int "12"
    }
    if (forcedText) plain = false;
    if (expectingKey()) {
      Frame& f = stack_.back();
      f.keyIsMerge = plain && text == "<<";
      // Plain keys are resolved and then written back as text, so 0x10 is stored under "16" and ~
      // under "null"; a quoted "0x10" keeps its spelling.
      f.key = plain ? yaml_detail::resolvePlain(text).scalarText() : std::string(text);
      f.haveKey = true;
      if (s.anchor) anchors_[reinterpret_cast<const char*>(s.anchor)] = {YamlValue(f.key), 1};
      return;
    }
    YamlValue v = plain ? yaml_detail::resolvePlain(text) : YamlValue(std::string(text));
    if (s.anchor) anchors_[reinterpret_cast<const char*>(s.anchor)] = {v, 1};
    deliver(std::move(v), 1, e.start_mark);
  }

  void onAlias(const yaml_event_t& e) {
    auto it = anchors_.find(reinterpret_cast<const char*>(e.data.alias.anchor));
    if (it == anchors_.end()) fail("Unknown alias", e.start_mark);
    // Charged before the tree is copied, and summed over the whole run. With the default floor and
    // 50 events so far, the ceiling is 1,000,500 nodes.
    aliasNodes_ += it->second.nodes;
    if (aliasNodes_ > limits_.aliasNodeFloor + events_ * 10)
      fail("Too many alias expansions", e.start_mark);
    if (expectingKey()) {
      if (!it->second.value.isScalar()) fail("A map key must be a scalar", e.start_mark);
      Frame& f = stack_.back();
      f.key = it->second.value.scalarText();
      f.haveKey = true;
      // Only a literal plain << merges; an alias that yields the same text is an ordinary key.
      f.keyIsMerge = false;
      return;
    }
    deliver(YamlValue(it->second.value), it->second.nodes, e.start_mark);
  }

  void open(bool isMap, const yaml_char_t* anchor, const yaml_mark_t& mark) {
    if (expectingKey()) fail("A map key must be a scalar", mark);
    // With the default limit 512 containers may be open at once, and the next one fails.
    if (stack_.size() >= limits_.maxDepth) fail("The document is nested too deeply", mark);
    Frame f;
    f.isMap = isMap;
    f.value = isMap ? YamlValue(YamlMap()) : YamlValue(YamlList());
    if (anchor) f.anchor = reinterpret_cast<const char*>(anchor);
    stack_.push_back(std::move(f));
  }

  void close() {
    // Popped before delivery, so that deliver finds the parent on top.
    Frame f = std::move(stack_.back());
    stack_.pop_back();
    if (f.isMap && !f.merges.empty()) applyMerges(f);
    // Registered only once complete and with merges applied, so an alias inside its own container
    // does not find it.
    if (!f.anchor.empty()) anchors_[f.anchor] = {f.value, f.nodes};
    deliver(std::move(f.value), f.nodes, {});
  }

  // Merged entries go where the "<<" key stood; explicit keys win, earlier sources first.
  static void applyMerges(Frame& f) {
    // For {a: 1, <<: {a: 9, b: 2}, c: 3} mergeAt is 1: a: 1 is copied first, then b: 2 from the
    // source, then c: 3. The source's a loses to the explicit one.
    const YamlMap& own = *f.value.asMap();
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
    // own refers into f.value, so the result is built apart and assigned last.
    f.value = YamlValue(std::move(out));
  }

  void deliver(YamlValue v, size_t nodes, const yaml_mark_t& mark) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return;
    }
    Frame& f = stack_.back();
    f.nodes += nodes;
    if (!f.isMap) {
      f.value.asList()->push_back(std::move(v));
      return;
    }
    f.haveKey = false;
    // Merge sources wait in the frame until close, because explicit keys that come later in the
    // map must still win. Several << keys share the position of the first.
    if (f.keyIsMerge) {
      f.keyIsMerge = false;
      if (f.merges.empty()) f.mergeAt = f.value.asMap()->size();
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
    // A repeated key takes the last value but keeps its first position.
    f.value.asMap()->set(std::move(f.key), std::move(v));
    f.key.clear();
  }

  // Held by reference, so the limits must outlive the Builder.
  const YamlReadLimits& limits_;
  std::vector<Frame> stack_;
  std::unordered_map<std::string, Anchored> anchors_;
  YamlValue root_;
  // Counts every parsed event, which is what lets the alias budget grow with the size of the
  // document.
  size_t events_ = 0;
  size_t aliasNodes_ = 0;
};

}  // namespace

YamlValue loadYaml(std::string_view text, const YamlReadLimits& limits) {
  Builder b(limits);
  return b.run(text);
}

}  // namespace tw
