#include "yaml/yaml_writer.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "yaml/yaml_reader.h"
#include "yaml/yaml_scalar.h"
#include "record/codec.h"

namespace tw {

namespace {

// Beyond this a plain or quoted key is no longer an implicit key to YAML readers.
constexpr size_t kMaxImplicitKey = 1000;

// Decodes one UTF-8 sequence at s[i]; returns the code point, or -1 for what no YAML reader
// takes (a broken or overlong sequence, a surrogate, anything past U+10FFFF), and advances i.
long nextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = s[i];
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return -1;
  }
  long cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = s[i + k];
    if ((cc >> 6) != 2) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (cc & 0x3f);
  }
  static const long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
    ++i;
    return -1;
  }
  i += len;
  return cp;
}

// Characters that only a double-quoted scalar can carry.
bool needsEscape(long cp) {
  return cp < 0 || (cp < 0x20 && cp != '\n' && cp != '\t') || cp == 0x7f ||
         (cp >= 0x80 && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029 || cp == 0xfeff ||
         cp == 0xfffe || cp == 0xffff;
}

struct Scan {
  bool escape = false;  // some character needs a double-quoted escape
  bool newline = false;
  bool tab = false;
  bool indicator = false;  // ": " or " #" inside, which end a plain scalar
};

// Eight bytes that are all printable ASCII other than ':' and '#', tested at once: a whole
// rule line or name usually passes, and then nothing in it needs a closer look.
bool plainWord(uint64_t w) {
  constexpr uint64_t ones = 0x0101010101010101ull, high = 0x8080808080808080ull;
  auto hasZero = [](uint64_t v) { return (v - ones) & ~v & high; };
  const uint64_t control = (w - ones * 0x20) & ~w & high;           // a byte below 0x20
  const uint64_t beyond = ((w + ones * (0x7f - 0x7e)) | w) & high;  // a byte above 0x7e
  return !(control | beyond | hasZero(w ^ (ones * ':')) | hasZero(w ^ (ones * '#')));
}

Scan scan(std::string_view s) {
  Scan r;
  size_t start = 0;
  for (uint64_t w; start + 8 <= s.size(); start += 8) {
    std::memcpy(&w, s.data() + start, 8);
    if (!plainWord(w)) break;
  }
  unsigned char prev = start ? s[start - 1] : 0;
  for (size_t i = start; i < s.size();) {
    unsigned char c = s[i];
    if (c >= 0x20 && c < 0x7f) {  // printable ASCII, the bulk of every profile
      if ((c == ' ' && prev == ':') || (c == '#' && prev == ' ')) r.indicator = true;
      prev = c;
      ++i;
      continue;
    }
    prev = 0;
    long cp = nextCodePoint(s, i);
    if (cp == '\n')
      r.newline = true;
    else if (cp == '\t')
      r.tab = true;
    else if (needsEscape(cp))
      r.escape = true;
  }
  return r;
}

bool plainSafe(std::string_view s, const Scan& sc) {
  if (s.empty() || sc.escape || sc.newline || sc.tab) return false;
  char first = s.front();
  static constexpr yaml_detail::ByteSet kIndicators("?:,[]{}#&*!|>'\"%@` ");
  if (kIndicators(first)) return false;
  if (first == '-' && !(s.size() > 1 && std::isalnum(static_cast<unsigned char>(s[1]))))
    return false;
  if (s.back() == ' ' || s.back() == ':') return false;
  // "--- x" or "... x" at the start of a line is a document marker, whatever follows.
  if (s.size() >= 3 && (first == '-' || first == '.') && s[1] == first && s[2] == first)
    return false;
  if (sc.indicator) return false;
  return !yaml_detail::plainWouldChangeType(s);
}

void writeDoubleQuoted(std::string& out, std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    long cp = nextCodePoint(s, i);
    switch (cp) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case 0:
        out += "\\0";
        continue;
      case 0x85:
        out += "\\N";
        continue;
      case 0x2028:
        out += "\\L";
        continue;
      case 0x2029:
        out += "\\P";
        continue;
      default:
        break;
    }
    if (cp < 0) {
      out += "\\uFFFD";  // no YAML reader takes such bytes, raw or escaped
    } else if (needsEscape(cp)) {
      if (cp <= 0xff) {
        out += "\\x";
        out += hex[(cp >> 4) & 0xf];
        out += hex[cp & 0xf];
      } else {
        out += "\\u";
        for (int sh = 12; sh >= 0; sh -= 4) out += hex[(cp >> sh) & 0xf];
      }
    } else {
      out.append(s.substr(start, i - start));
    }
  }
  out += '"';
}

void writeSingleQuoted(std::string& out, std::string_view s) {
  out += '\'';
  for (char c : s) {
    if (c == '\'')
      out += "''";
    else
      out += c;
  }
  out += '\'';
}

// A literal block keeps multi-line text readable; it is used only where indentation detection
// cannot misread the first line.
bool literalSafe(std::string_view s, const Scan& sc) {
  if (!sc.newline || sc.escape) return false;
  size_t i = 0;
  while (i < s.size() && s[i] == '\n') ++i;
  if (i == s.size()) return false;                // only line breaks
  if (s[i] == ' ' || s[i] == '\t') return false;  // would shift the detected indentation
  if (s.find('\r') != std::string_view::npos) return false;
  return true;
}

void writeLiteral(std::string& out, std::string_view s, size_t indent) {
  size_t trailing = 0;
  while (trailing < s.size() && s[s.size() - 1 - trailing] == '\n') ++trailing;
  out += trailing == 0 ? "|-" : trailing == 1 ? "|" : "|+";
  out += '\n';
  std::string_view body = s.substr(0, s.size() - trailing);
  size_t pos = 0;
  for (;;) {
    size_t nl = body.find('\n', pos);
    std::string_view line =
        body.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!line.empty()) out.append(indent, ' ').append(line);
    out += '\n';
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  for (size_t k = 1; k < trailing; ++k) out += '\n';
}

// Writes a text scalar; a value ends with a line break, a key does not.
void writeText(std::string& out, std::string_view s, size_t indent, bool isKey) {
  Scan sc = scan(s);
  if (plainSafe(s, sc)) {
    out.append(s);
  } else if (!isKey && literalSafe(s, sc)) {
    writeLiteral(out, s, indent);
    return;
  } else if (!sc.escape && !sc.newline) {
    writeSingleQuoted(out, s);
  } else {
    writeDoubleQuoted(out, s);
  }
  if (!isKey) out += '\n';
}

// Code points in `s`: what readers count against their implicit-key limit.
size_t codePoints(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) >> 6) != 2;
  return n;
}

void writeKey(std::string& out, std::string_view key, size_t indent) {
  size_t start = out.size();
  if (key.size() <= kMaxImplicitKey) {
    writeText(out, key, indent, true);
    // Measured as written: quotes and escapes count, so 999 quote characters are too long.
    // A code point takes at least one byte, so a short key needs no count.
    if (out.size() - start <= kMaxImplicitKey ||
        codePoints(std::string_view(out).substr(start)) <= kMaxImplicitKey) {
      out += ':';
      return;
    }
    out.resize(start);
  }
  // An explicit key: "? key" then ": value" on the next line.
  out += "? ";
  writeDoubleQuoted(out, key);
  out += '\n';
  out.append(indent, ' ');
  out += ':';
}

std::string numberText(double d) {
  if (std::isnan(d)) return ".nan";
  if (std::isinf(d)) return d > 0 ? ".inf" : "-.inf";
  return detail::doubleText(d);
}

[[noreturn]] void tooDeep() {
  throw YamlException("The value is nested deeper than " + std::to_string(kYamlMaxDepth) +
                      " levels");
}

// Walks either tree kind through the same block layout.
template <class Adapter, class V>
struct Writer {
  std::string& out;

  static bool isNonEmptyMap(const V& v) { return Adapter::isMap(v) && Adapter::size(v) > 0; }
  static bool isNonEmptyList(const V& v) { return Adapter::isList(v) && Adapter::size(v) > 0; }

  void scalar(const V& v, size_t indent) {
    if (Adapter::isMap(v)) {
      out += "{}\n";
    } else if (Adapter::isList(v)) {
      out += "[]\n";
    } else if (auto s = Adapter::string(v)) {
      writeText(out, *s, indent, false);
    } else {
      out += Adapter::otherScalar(v);
      out += '\n';
    }
  }

  // `inlineFirst`: the first line continues after "- " that is already written.
  void node(V& v, size_t indent, bool inlineFirst, size_t depth) {
    if (depth > kYamlMaxDepth) tooDeep();
    if (isNonEmptyMap(v)) {
      bool first = true;
      Adapter::forEachEntry(v, [&](const std::string& key, V& item) {
        if (!(first && inlineFirst)) out.append(indent, ' ');
        first = false;
        writeKey(out, key, indent);
        if (isNonEmptyMap(item) || isNonEmptyList(item)) {
          out += '\n';
          node(item, indent + 2, false, depth + 1);
        } else {
          out += ' ';
          scalar(item, indent + 2);
        }
      });
    } else if (isNonEmptyList(v)) {
      bool first = true;
      Adapter::forEachItem(v, [&](V& item) {
        if (!(first && inlineFirst)) out.append(indent, ' ');
        first = false;
        out += "- ";
        if (isNonEmptyMap(item) || isNonEmptyList(item)) {
          node(item, indent + 2, true, depth + 1);
        } else {
          scalar(item, indent + 2);
        }
      });
    } else {
      scalar(v, indent + 2);
    }
  }
};

// `consume`: each written item is released at once, so a tree owned by the writer shrinks
// while the text grows (its text blocks go back as their last scalar is written).
template <bool consume>
struct YamlAdapter {
  static bool isMap(const YamlValue& v) { return v.isMap(); }
  static bool isList(const YamlValue& v) { return v.isList(); }
  static size_t size(const YamlValue& v) {
    return v.isMap() ? v.asMap()->size() : v.asList()->size();
  }
  static YamlTextPtr string(const YamlValue& v) { return v.asString(); }
  static std::string otherScalar(const YamlValue& v) {
    if (const double* d = v.asDouble()) return numberText(*d);
    return v.scalarText();
  }
  template <class F>
  static void forEachEntry(const YamlValue& v, F&& f) {
    for (const auto& e : *v.asMap()) {
      f(e.key, const_cast<YamlValue&>(e.value));
      if constexpr (consume) const_cast<YamlValue&>(e.value) = YamlValue();
    }
  }
  template <class F>
  static void forEachItem(const YamlValue& v, F&& f) {
    for (const auto& item : *v.asList()) {
      f(const_cast<YamlValue&>(item));
      if constexpr (consume) const_cast<YamlValue&>(item) = YamlValue();
    }
  }
};

struct JsonAdapter {
  static bool isMap(const Json& v) { return v.is_object(); }
  static bool isList(const Json& v) { return v.is_array(); }
  static size_t size(const Json& v) { return v.size(); }
  static YamlTextPtr string(const Json& v) {
    return v.is_string() ? YamlTextPtr(v.get_ref<const std::string&>()) : YamlTextPtr();
  }
  static std::string otherScalar(const Json& v) {
    if (v.is_null() || v.is_discarded()) return "null";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_float()) return numberText(v.get<double>());
    return "null";  // binary values have no YAML form here
  }
  template <class F>
  static void forEachEntry(const Json& v, F&& f) {
    for (auto it = v.begin(); it != v.end(); ++it) f(it.key(), it.value());
  }
  template <class F>
  static void forEachItem(const Json& v, F&& f) {
    for (const auto& item : v) f(item);
  }
};

// Close to the written size (quotes counted as if always added), so the text of a large
// profile is allocated once instead of doubling with two copies alive at each step.
size_t estimateSize(const YamlValue& v, size_t indent, size_t depth) {
  if (!v.isScalar() && depth > kYamlMaxDepth) tooDeep();
  if (const YamlMap* m = v.asMap()) {
    size_t n = 0;
    for (const auto& e : *m)
      n += indent + e.key.size() + 4 + estimateSize(e.value, indent + 2, depth + 1);
    return n;
  }
  if (const YamlList* l = v.asList()) {
    size_t n = 0;
    for (const auto& item : *l) n += indent + 2 + estimateSize(item, indent + 2, depth + 1);
    return n;
  }
  if (auto s = v.asString()) return s->size() + 3;
  return 24;
}

template <bool consume>
std::string writeTree(const YamlValue& value) {
  std::string out;
  out.reserve(estimateSize(value, 0, 0) + 64);
  using W = Writer<YamlAdapter<consume>, const YamlValue>;
  W w{out};
  if (value.isScalar() || !(w.isNonEmptyMap(value) || w.isNonEmptyList(value))) {
    w.scalar(value, 2);
  } else {
    w.node(value, 0, false, 1);
  }
  return out;
}

}  // namespace

std::string writeYaml(const YamlValue& value) { return writeTree<false>(value); }

std::string writeYamlReleasing(YamlValue&& value) {
  YamlValue owned(std::move(value));
  return writeTree<true>(owned);
}

std::string writeYaml(const Json& value) {
  std::string out;
  Writer<JsonAdapter, const Json> w{out};
  if (!(w.isNonEmptyMap(value) || w.isNonEmptyList(value))) {
    w.scalar(value, 2);
  } else {
    w.node(value, 0, false, 1);
  }
  return out;
}

}  // namespace tw
