/*
 * Turns libyaml's event stream into ordered JSON with an explicit stack instead of recursion.
 * Reader::read() pulls events, handle() types scalars and opens or closes frames, and deliver()
 * puts each finished node into the frame on top or makes it the root. Anchored nodes are kept as
 * copies with a weight, which each alias charges against the limit before the copy is made.
 * Mappings receive keys and values in turn, and keys written in place win over merged ones. Errors
 * are thrown as YamlError with a line number.
 */
#include "yaml_read.h"

#include <yaml.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace standin {
namespace {

using Json = nlohmann::ordered_json;

// libyaml reports tags in resolved form, so !!str in a document arrives as this text.
constexpr char kStrTag[] = "tag:yaml.org,2002:str";

// What one JSON node costs in memory besides its text: the node, the entry or element that holds
// it, a text's own allocation and the slack of a growing collection. An alias copies this much
// per node it repeats, however short its texts.
constexpr std::size_t kNodeBytes = 96;
constexpr char kFloatTag[] = "tag:yaml.org,2002:float";

[[noreturn]] void fail(std::size_t line, const std::string& what) {
  throw YamlError("line " + std::to_string(line) + ": " + what);
}

// libyaml counts lines from 0.
std::size_t lineOf(const yaml_mark_t& mark) { return mark.line + 1; }

std::string textOf(const yaml_char_t* text, std::size_t length) {
  return std::string(reinterpret_cast<const char*>(text), length);
}

// Sign, then a 0x / 0o / 0b prefix, a leading 0 for octal, or plain decimal digits.
std::optional<Json> integerOf(std::string digits) {
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.erase(0, 1);
  }
  int base = 10;
  // The size test asks for a digit after the prefix. "0x" alone drops to the leading-zero branch,
  // where "x" is refused as an octal digit.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'o' || digits[1] == 'O')) {
    base = 8;
    digits.erase(0, 2);
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'b' || digits[1] == 'B')) {
    base = 2;
    digits.erase(0, 2);
  } else if (digits.size() > 1 && digits[0] == '0') {
    // "010" gives 8, while a lone "0" stays decimal. "08" is no integer here, so
    // plainScalarValue() goes on to floatOf() and gets 8.0.
    base = 8;
    digits.erase(0, 1);
  }
  if (digits.empty()) return std::nullopt;
  // strtoull would stop quietly at a bad character and accept a second sign, so each digit is
  // checked against the base first; "+-5" is refused here.
  for (const char c : digits) {
    const int v = (c >= '0' && c <= '9')   ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : 99;
    if (v >= base) return std::nullopt;
  }
  // strtoull signals overflow through errno but does not clear it on success, so an old ERANGE
  // must be wiped first.
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, base);
  if (errno == ERANGE) return std::nullopt;
  constexpr auto kMax = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
  if (!negative) {
    if (magnitude <= kMax) return Json(static_cast<std::int64_t>(magnitude));
    // Values from 2^63 to 2^64 - 1 fit only the unsigned type.
    return Json(static_cast<std::uint64_t>(magnitude));
  }
  if (magnitude <= kMax) return Json(-static_cast<std::int64_t>(magnitude));
  // The magnitude of -9223372036854775808 is one past kMax, so it cannot be made by negating an
  // int64_t.
  if (magnitude == kMax + 1) return Json(std::numeric_limits<std::int64_t>::min());
  return std::nullopt;
}

std::optional<Json> floatOf(const std::string& text) {
  // Guards strtod, which would also take words such as "inf" and hexadecimal floats; texts like
  // these stay text. Being static, the pattern is built once.
  static const std::regex kFloat(R"(^[-+]?(\.[0-9]+|[0-9]+(\.[0-9]*)?)([eE][-+]?[0-9]+)?$)");
  std::string body = text;
  const bool negative = !body.empty() && body[0] == '-';
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.erase(0, 1);
  if (body == ".inf" || body == ".Inf" || body == ".INF")
    return Json(negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity());
  // Compared with the whole text, unlike infinity above, so "-.nan" does not become a number.
  if (text == ".nan" || text == ".NaN" || text == ".NAN")
    return Json(std::numeric_limits<double>::quiet_NaN());
  if (!std::regex_match(text, kFloat)) return std::nullopt;
  return Json(std::strtod(text.c_str(), nullptr));
}

// An open collection; a map also remembers its pending key and where each key was written. Its
// weight is what a copy of it costs in memory.
struct Frame {
  Json value;
  std::size_t weight = kNodeBytes;
  std::string anchor;
  bool isMap = false;
  bool haveKey = false;
  bool keyIsMerge = false;
  std::string key;
  std::size_t keyLine = 0;
  // Holds only keys written in the mapping itself. A key is in this map or in merged, not in both.
  std::unordered_map<std::string, std::size_t> keyLines;
  std::unordered_set<std::string> merged;
};

using Entries = std::vector<std::pair<const std::string, Json>>;

// The weight is stored with the copy so that an alias is charged without walking the value again.
struct Anchored {
  Json value;
  std::size_t weight;
};

class Reader {
 public:
  explicit Reader(const YamlLimits& limits) : limits_(limits) {}

  Json read(std::string_view text) {
    yaml_parser_t parser;
    if (!yaml_parser_initialize(&parser)) throw YamlError("line 1: out of memory");
    // Frees the parser on every way out, including the exceptions thrown while handling events.
    std::unique_ptr<yaml_parser_t, void (*)(yaml_parser_t*)> guard(&parser, yaml_parser_delete);
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    for (;;) {
      yaml_event_t event;
      if (!yaml_parser_parse(&parser, &event)) {
        std::string what = parser.problem ? parser.problem : "the text is not valid YAML";
        if (parser.context) what += " " + std::string(parser.context);
        fail(lineOf(parser.problem_mark), what);
      }
      std::unique_ptr<yaml_event_t, void (*)(yaml_event_t*)> held(&event, yaml_event_delete);
      // Ends at the first document, so later ones are not read. An empty stream gets here with
      // root_ still null.
      if (event.type == YAML_STREAM_END_EVENT || event.type == YAML_DOCUMENT_END_EVENT) break;
      handle(event);
    }
    return root_;
  }

 private:
  void handle(const yaml_event_t& event) {
    const std::size_t line = lineOf(event.start_mark);
    switch (event.type) {
      case YAML_SCALAR_EVENT: {
        const auto& s = event.data.scalar;
        std::string text = textOf(s.value, s.length);
        const std::string tag = s.tag ? reinterpret_cast<const char*>(s.tag) : "";
        // Bare 12 becomes a number, quoted "12" stays text.
        const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE && tag.empty();
        // !!float tries float, integer, then text, so !!float 3 gives 3.0. A tag other than
        // !!float, !!str or "!" has its text read as if plain, even in quotes: !!int "5" gives 5.
        Json value;
        if (plain)
          value = plainScalarValue(text);
        else if (tag == kFloatTag)
          value = floatOf(text).value_or(integerOf(text).value_or(Json(text)));
        else if (!tag.empty() && tag != kStrTag && tag != "!")
          value = plainScalarValue(text);
        else
          value = text;
        // Read text is charged by its bytes; a copy of it through an alias by what it costs.
        count(1 + text.size(), line);
        const std::size_t weight = kNodeBytes + text.size();
        // Must come before deliver(), which takes the value away.
        remember(s.anchor, value, weight);
        // The raw text goes along so that a key such as 010 or true keeps its spelling. A quoted
        // "<<" is an ordinary key.
        deliver(std::move(value), weight, line, plain && text == "<<", &text);
        break;
      }
      case YAML_ALIAS_EVENT: {
        const std::string name = reinterpret_cast<const char*>(event.data.alias.anchor);
        const auto it = anchors_.find(name);
        // A collection's anchor is stored when the collection ends, so an alias cannot make a node
        // contain itself.
        if (it == anchors_.end()) fail(line, "unknown alias \"" + name + "\"");
        // Charged before the copy below, so a refused alias costs no memory.
        count(it->second.weight, line);
        deliver(it->second.value, it->second.weight, line, false, nullptr);
        break;
      }
      case YAML_SEQUENCE_START_EVENT:
      case YAML_MAPPING_START_EVENT: {
        if (stack_.size() >= limits_.maxDepth)
          fail(line, "the document is nested deeper than " + std::to_string(limits_.maxDepth) +
                         " levels");
        count(1, line);
        Frame frame;
        frame.isMap = event.type == YAML_MAPPING_START_EVENT;
        frame.value = frame.isMap ? Json::object() : Json::array();
        const yaml_char_t* anchor =
            frame.isMap ? event.data.mapping_start.anchor : event.data.sequence_start.anchor;
        if (anchor) frame.anchor = reinterpret_cast<const char*>(anchor);
        stack_.push_back(std::move(frame));
        break;
      }
      case YAML_SEQUENCE_END_EVENT:
      case YAML_MAPPING_END_EVENT: {
        // Popped before delivery, so that deliver() finds the parent on top. libyaml pairs each
        // end event with a start, so the stack is not empty here.
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        if (!frame.anchor.empty()) anchors_[frame.anchor] = Anchored{frame.value, frame.weight};
        deliver(std::move(frame.value), frame.weight, line, false, nullptr);
        break;
      }
      default:
        break;
    }
  }

  // The sum only grows over a document. The shift turns bytes into MiB: 67108864 shows as 64.
  void count(std::size_t weight, std::size_t line) {
    expanded_ += weight;
    if (expanded_ > limits_.maxExpandedBytes)
      fail(line, "Expanding aliases would take the document past " +
                     std::to_string(limits_.maxExpandedBytes >> 20) + " MiB");
  }

  void remember(const yaml_char_t* anchor, const Json& value, std::size_t weight) {
    if (anchor) anchors_[reinterpret_cast<const char*>(anchor)] = Anchored{value, weight};
  }

  // A finished node goes to the collection that holds it, or becomes the document.
  void deliver(Json value, std::size_t weight, std::size_t line, bool isMergeKey,
               const std::string* raw) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return;
    }
    Frame& top = stack_.back();
    // Keys and values both add to the weight: {a: b} weighs 96 + 97 + 97 = 290. An alias adds its
    // whole weight, so nested aliases multiply as they would in memory.
    top.weight += weight;
    if (!top.isMap) {
      top.value.push_back(std::move(value));
      return;
    }
    // The first node of a pair is kept as the key, the second completes the pair and clears
    // haveKey.
    if (!top.haveKey) {
      top.haveKey = true;
      top.keyIsMerge = isMergeKey;
      top.keyLine = line;
      top.key = keyText(value, raw, line);
      return;
    }
    top.haveKey = false;
    if (top.keyIsMerge)
      merge(top, value, line);
    else
      insert(top, std::move(value));
  }

  // raw is null for aliases and collections. An alias to a text gives that text, one to a number
  // or boolean its JSON form; a map or list is refused.
  static std::string keyText(const Json& value, const std::string* raw, std::size_t line) {
    if (raw) return *raw;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_structured()) fail(line, "a mapping key must be a single value");
    return value.dump();
  }

  static void insert(Frame& map, Json value) {
    // Looks at written keys only, so overriding a merged key is no error.
    if (const auto seen = map.keyLines.find(map.key); seen != map.keyLines.end())
      fail(map.keyLine, "mapping key \"" + map.key + "\" already defined at line " +
                            std::to_string(seen->second));
    // A key written here replaces what a merge brought, and stands where it is written.
    if (map.merged.erase(map.key)) map.value.erase(map.key);
    map.keyLines.emplace(map.key, map.keyLine);
    append(map, map.key, std::move(value));
  }

  // Presence is known from the key sets, so a long map costs no search per key.
  static void append(Frame& map, const std::string& key, Json value) {
    // ordered_json keeps an object as a vector of pairs, and emplace_back here skips its duplicate
    // check. Callers must first rule the key out through keyLines and merged.
    Entries& entries = map.value.get_ref<Json::object_t&>();
    entries.emplace_back(key, std::move(value));
  }

  // With <<: [{a: 1}, {a: 2, b: 3}] the first map brings a = 1 and the second only b = 3. If b: 4
  // is written later, insert() removes the merged b, and the result is {a: 1, b: 4}.
  static void merge(Frame& map, const Json& source, std::size_t line) {
    const auto mergeOne = [&](const Json& from) {
      if (!from.is_object()) fail(line, "a merge key takes a map or a list of maps");
      for (const auto& [key, value] : from.items()) {
        if (map.keyLines.count(key) || !map.merged.insert(key).second)
          continue;  // written already, or an earlier map's
        append(map, key, value);
      }
    };
    if (source.is_array())
      for (const auto& each : source) mergeOne(each);
    else
      mergeOne(source);
  }

  // Held by reference, so the limits must outlive the Reader; in readYaml() it lives for one
  // expression.
  const YamlLimits& limits_;
  std::vector<Frame> stack_;
  std::unordered_map<std::string, Anchored> anchors_;
  std::size_t expanded_ = 0;
  Json root_;
};

}  // namespace

Json plainScalarValue(std::string_view view) {
  const std::string text(view);
  if (text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL")
    return nullptr;
  if (text == "true" || text == "True" || text == "TRUE") return true;
  if (text == "false" || text == "False" || text == "FALSE") return false;
  // integerOf() and floatOf() accept only texts that begin this way, so other words skip both.
  const char first = text[0];
  if (!((first >= '0' && first <= '9') || first == '+' || first == '-' || first == '.'))
    return text;
  // Underscores are dropped for the number tests only: 1_000 gives 1000, but 1_000x comes back as
  // written.
  std::string digits;
  for (const char c : text)
    if (c != '_') digits += c;
  // Integers go first because the float pattern matches bare digits too. Digits past the 64-bit
  // range fail here and become a double.
  if (auto number = integerOf(digits)) return *number;
  if (auto number = floatOf(digits)) return *number;
  return text;
}

Json readYaml(std::string_view text, const YamlLimits& limits) { return Reader(limits).read(text); }

}  // namespace standin
