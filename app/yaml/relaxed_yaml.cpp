// The rewrite works line by line: each line is measured (indentation, content), then placed as
// a key of one of the open mapping levels (the frames), or as a value under the last key. Output
// indentation comes from the frame a key lands in, two spaces a level, never from the source.

#include "yaml/relaxed_yaml.h"

#include <vector>

namespace tw {

// Named, so a unity build's other files keep their own helpers of the same names.
namespace relaxed_detail {
namespace {

// --- UTF-8 and white space, as a Unicode-aware \s sees it ------------------------------------

char32_t decodeAt(std::string_view s, size_t i, size_t* length) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 1;
  if (i + n > s.size()) n = 1;
  char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1f) : n == 3 ? (b & 0x0f) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  *length = n;
  return cp;
}

bool isWhite(char32_t c) {
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
         c == 0x3000 || c == 0xfeff;
}

// Bytes of the white-space character at `i`, 0 when there is none.
size_t whiteAt(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  size_t n = 0;
  return isWhite(decodeAt(s, i, &n)) ? n : 0;
}

size_t skipWhite(std::string_view s, size_t i) {
  while (size_t n = whiteAt(s, i)) i += n;
  return i;
}

std::string_view trimEnd(std::string_view s) {
  size_t end = s.size();
  for (;;) {
    size_t start = end;  // find the character that ends at `end`
    while (start > 0 && (static_cast<unsigned char>(s[start - 1]) & 0xc0) == 0x80) --start;
    if (start == 0 || end == 0) break;
    --start;
    if (whiteAt(s, start) != end - start) break;
    end = start;
  }
  return s.substr(0, end);
}

std::string_view trimStart(std::string_view s) { return s.substr(skipWhite(s, 0)); }
std::string_view trim(std::string_view s) { return trimEnd(trimStart(s)); }

size_t codePoints(std::string_view s) {
  size_t count = 0;
  for (char c : s) count += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return count;
}

constexpr std::string_view kWideColon = "\xef\xbc\x9a";  // U+FF1A
constexpr std::string_view kWideComma = "\xef\xbc\x8c";  // U+FF0C

// An ASCII or full-width colon at `i`: its length in bytes, else 0.
size_t colonAt(std::string_view s, size_t i) {
  if (i < s.size() && s[i] == ':') return 1;
  if (s.substr(i, kWideColon.size()) == kWideColon) return kWideColon.size();
  return 0;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isQuote(char c) { return c == '\'' || c == '"'; }

bool lowerEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// --- the line patterns -------------------------------------------------------------------------

// A key of ASCII letters, digits and hyphens starting with a letter, optional white space, an
// ASCII or full-width colon, the gap and the value.
struct NamedKey {
  std::string_view key, gap, value;
  bool wideColon = false;
  bool spaceBeforeColon = false;
};

std::optional<NamedKey> matchNamedKey(std::string_view s) {
  if (s.empty() || !isAsciiLetter(s[0])) return std::nullopt;
  size_t i = 1;
  while (i < s.size() && (isAsciiLetter(s[i]) || (s[i] >= '0' && s[i] <= '9') || s[i] == '-')) ++i;
  NamedKey m;
  m.key = s.substr(0, i);
  const size_t afterKey = i;
  i = skipWhite(s, i);
  m.spaceBeforeColon = i > afterKey;
  const size_t colon = colonAt(s, i);
  if (!colon) return std::nullopt;
  m.wideColon = colon > 1;
  i += colon;
  const size_t gapEnd = skipWhite(s, i);
  m.gap = s.substr(i, gapEnd - i);
  m.value = s.substr(gapEnd);
  return m;
}

// Any other key: quoted, or plain text that starts with none of white space, "#", a quote, "{",
// "[" or "-" and holds no "#"; then an ASCII colon and the end of the line or white space and
// the value. A plain key ends at the first colon that is so followed.
struct FreeKey {
  std::string_view key, value;
  bool spacing = false;  // white space before the colon, or more than one space after it
};

std::optional<FreeKey> matchFreeKey(std::string_view s) {
  if (s.empty()) return std::nullopt;
  const auto tail = [&](size_t keyEnd, size_t colon) -> std::optional<FreeKey> {
    if (colon >= s.size() || s[colon] != ':') return std::nullopt;
    const size_t after = colon + 1;
    if (after < s.size() && !whiteAt(s, after)) return std::nullopt;
    FreeKey m;
    m.key = s.substr(0, keyEnd);
    const size_t valueStart = skipWhite(s, after);
    m.value = s.substr(valueStart);
    m.spacing = colon > keyEnd || (valueStart > after + 1) || (after < s.size() && s[after] != ' ');
    return m;
  };
  if (isQuote(s[0])) {
    const size_t close = s.find(s[0], 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tail(close + 1, skipWhite(s, close + 1));
  }
  if (whiteAt(s, 0) || s[0] == '#' || s[0] == '{' || s[0] == '[' || s[0] == '-')
    return std::nullopt;
  const size_t hash = s.find('#');
  for (size_t colon = s.find(':', 1); colon != std::string_view::npos && colon < hash;
       colon = s.find(':', colon + 1)) {
    const std::string_view key = trimEnd(s.substr(0, colon));
    if (key.empty()) continue;
    if (auto m = tail(key.size(), colon)) return m;
  }
  return std::nullopt;
}

// A flow sequence, a flow mapping or a block scalar.
bool startsNode(std::string_view s) {
  return !s.empty() && (s[0] == '[' || s[0] == '{' || s[0] == '|' || s[0] == '>');
}

bool plainUnsafeStart(std::string_view s) {
  return !s.empty() &&
         std::string_view("-?:,[]{}#&*!|>%@`'\"").find(s[0]) != std::string_view::npos;
}

// A list item: "-" then nothing or white space; with `loose`, also a dash glued to its text
// (but not "--" or "---"). `offset` is where the item starts in the content.
struct Item {
  std::string_view text;
  size_t offset = 0;
  bool glued = false;
};

std::optional<Item> itemOf(std::string_view content, bool loose = false) {
  if (content.empty() || content[0] != '-') return std::nullopt;
  const std::string_view rest = content.substr(1);
  if (rest.empty()) return Item{rest, 1, false};
  if (whiteAt(rest, 0)) {
    const size_t start = skipWhite(rest, 0);
    return Item{rest.substr(start), 1 + start, false};
  }
  if (loose && rest[0] != '-') return Item{rest, 1, true};
  return std::nullopt;
}

// The text without its comment: a "#" that starts it, or the first " #" (after a leading
// quoted part).
std::string_view stripComment(std::string_view text) {
  if (text.empty()) return text;
  size_t from = 0;
  if (isQuote(text[0])) {
    const size_t close = text.find(text[0], 1);
    from = close == std::string_view::npos ? 0 : close;
  }
  if (text[0] == '#') return {};
  const size_t at = text.find(" #", from);
  if (at == std::string_view::npos) return text;
  return trimEnd(text.substr(0, at));
}

std::string scalar(std::string_view text, bool* quoted) {
  if (text.size() >= 2 && isQuote(text[0]) && text.back() == text[0]) return std::string(text);
  if (!plainUnsafeStart(text) && text.find(": ") == std::string_view::npos &&
      text.find(" #") == std::string_view::npos && (text.empty() || text.back() != ':'))
    return std::string(text);
  *quoted = true;
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

// --- the relaxer -----------------------------------------------------------------------------

const RelaxedSchema& emptyMap() {
  static const RelaxedSchema schema{RelaxedSchema::Kind::map, {}, nullptr};
  return schema;
}

const RelaxedSchema& anyScalar() {
  static const RelaxedSchema schema;
  return schema;
}

class Relaxer {
 public:
  Relaxer(const RelaxedSchema& root, std::string wrapperKey) : wrapper_(std::move(wrapperKey)) {
    frames_.push_back({&root, 0, -1, std::nullopt});
  }

  RelaxedRewrite run(std::string_view text) {
    size_t start = 0;
    for (;;) {
      const size_t end = text.find('\n', start);
      line(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    RelaxedRewrite out;
    for (const std::string& l : output_) {
      out.text += l;
      out.text += '\n';
    }
    out.fixes = fixes_;
    out.listOfMaps = listOfMaps_;
    return out;
  }

 private:
  struct Frame {
    const RelaxedSchema* schema;
    int outIndent;
    int parentIndent;
    std::optional<int> childIndent;
  };
  struct Block {
    int indent = 0;
    bool scalarList = false;
    std::optional<int> base;
  };

  void line(std::string_view raw) {
    // Indentation: a space or no-break space is one column, a tab or an ideographic space two.
    int indent = 0;
    bool plainSpaces = true;
    size_t i = 0;
    for (;;) {
      size_t n = 0;
      if (i >= raw.size()) break;
      const char32_t c = decodeAt(raw, i, &n);
      if (c == ' ' || c == 0xa0) {
        indent += 1;
      } else if (c == '\t' || c == 0x3000) {
        indent += 2;
      } else {
        break;
      }
      plainSpaces = plainSpaces && c == ' ';
      i += n;
    }
    const std::string_view content = trimEnd(raw.substr(i));
    if (content.empty()) return;
    if (content[0] == '#') {
      fixes_ |= kRelaxedLeftOut;
      return;
    }
    if (!entered_ && isHeader(content)) {
      fixes_ |= kRelaxedLeftOut;
      return;
    }
    sourceIndent_ = indent;
    sourceSpaces_ = plainSpaces;
    if (!entered_) {
      if (auto item = itemOf(content)) {
        if (keyLine(indent + int(codePoints(content.substr(0, item->offset))), item->text, true)) {
          fixes_ |= kRelaxedListItems;
          noteListOfMaps(content);
          return;
        }
      }
    }
    if (!keyLine(indent, content, false)) valueLine(indent, content);
  }

  // The context's key alone with a colon, in any letter case.
  bool isHeader(std::string_view content) const {
    if (wrapper_.empty() || content.size() < wrapper_.size()) return false;
    if (!lowerEquals(content.substr(0, wrapper_.size()), wrapper_)) return false;
    size_t i = skipWhite(content, wrapper_.size());
    const size_t colon = colonAt(content, i);
    if (!colon) return false;
    return skipWhite(content, i + colon) == content.size();
  }

  // An item that starts with a key, outside a list of scalars: the keys under it are placed by
  // indentation alone and may leave the item.
  void noteListOfMaps(std::string_view content) {
    auto item = itemOf(content, true);
    if (!item || item->text.empty()) return;
    if (matchFreeKey(item->text)) {
      listOfMaps_ = true;
      return;
    }
    if (auto named = matchNamedKey(item->text))
      if (!named->gap.empty() || named->value.empty() ||
          named->value.find(':') == std::string_view::npos)
        listOfMaps_ = true;
  }

  bool keyLine(int indent, std::string_view content, bool knownOnly) {
    if (auto named = matchNamedKey(content)) {
      std::vector<size_t> candidates;
      const std::pair<std::string, const RelaxedSchema*>* known = nullptr;
      for (size_t f = 0; f < frames_.size(); ++f)
        if (frames_[f].schema->findKey(named->key)) candidates.push_back(f);
      if (!candidates.empty() && (!named->gap.empty() || named->value.empty() ||
                                  named->value.find(':') == std::string_view::npos)) {
        const size_t f = pick(candidates, indent);
        enter(f, indent);
        known = frames_[f].schema->findKey(named->key);
        if (known->first != named->key) fixes_ |= kRelaxedKeyCase;
        if (named->wideColon || named->spaceBeforeColon ||
            (!named->value.empty() && named->gap != " "))
          fixes_ |= kRelaxedColons;
        emitKey(f, known->first, known->second ? *known->second : anyScalar(), named->value,
                indent);
        return true;
      }
    }
    if (knownOnly) return false;
    if (auto free = matchFreeKey(content)) {
      std::vector<size_t> candidates(frames_.size());
      for (size_t f = 0; f < frames_.size(); ++f) candidates[f] = f;
      const size_t f = pick(candidates, indent);
      enter(f, indent);
      if (free->spacing) fixes_ |= kRelaxedColons;
      const RelaxedSchema* item = frames_[f].schema->item;
      emitKey(f, free->key, item ? *item : emptyMap(), free->value, indent);
      return true;
    }
    return false;
  }

  size_t pick(const std::vector<size_t>& candidates, int indent) const {
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
      if (frames_[*it].childIndent == indent) return *it;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      const Frame& f = frames_[*it];
      if (f.childIndent ? *f.childIndent <= indent : f.parentIndent < indent) return *it;
    }
    return candidates.front();
  }

  void enter(size_t f, int indent) {
    frames_.resize(f + 1);
    entered_ = true;
    if (!frames_[f].childIndent) frames_[f].childIndent = indent;
  }

  void emitKey(size_t f, std::string_view key, const RelaxedSchema& schema, std::string_view value,
               int sourceIndent) {
    const int indent = frames_[f].outIndent;
    const std::string pad(size_t(indent), ' ');
    const std::string_view stripped = stripComment(value);
    const bool scalarList = schema.isScalarList();
    if (!stripped.empty() && (!scalarList || startsNode(stripped))) {
      block_ = Block{indent + 2, false, std::nullopt};
      out(pad + std::string(key) + ": " + std::string(value), indent);
      return;
    }
    block_ = Block{indent + 2, scalarList, std::nullopt};
    out(pad + std::string(key) + ":", indent);
    if (!stripped.empty()) {
      if (stripped.size() != value.size()) fixes_ |= kRelaxedLeftOut;
      entries(stripped);
    } else if (schema.kind == RelaxedSchema::Kind::map) {
      // The schema outlives the run: a key's own schema, the frame's item or the empty map.
      frames_.push_back({&schema, indent + 2, sourceIndent, std::nullopt});
    }
  }

  void valueLine(int indent, std::string_view content) {
    if (!block_ || !block_->scalarList || startsNode(content)) noteListOfMaps(content);
    if (!block_) {
      out(std::string(size_t(indent), ' ') + std::string(content), indent);
      return;
    }
    if (block_->scalarList) {
      if (auto item = itemOf(content, true)) {
        const std::string_view text = stripComment(item->text);
        if (text.size() != item->text.size()) fixes_ |= kRelaxedLeftOut;
        if (item->glued || item->offset != (item->text.empty() ? 1 : 2))
          fixes_ |= kRelaxedListItems;
        const std::string pad(size_t(block_->indent), ' ');
        bool quoted = false;
        out(text.empty() ? pad + "-" : pad + "- " + scalar(text, &quoted), block_->indent);
        if (quoted) fixes_ |= kRelaxedListItems;
        return;
      }
      if (!startsNode(content)) {
        const std::string_view text = stripComment(content);
        if (text.size() != content.size()) fixes_ |= kRelaxedLeftOut;
        fixes_ |= kRelaxedListItems;
        entries(text);
        return;
      }
    }
    if (!block_->base) block_->base = indent;
    const int at = std::max(block_->indent, block_->indent + indent - *block_->base);
    out(std::string(size_t(at), ' ') + std::string(content), at);
  }

  void entries(std::string_view text) {
    const std::string pad(size_t(block_->indent), ' ');
    size_t start = 0;
    for (;;) {
      size_t comma = text.find(',', start);
      const size_t wide = text.find(kWideComma, start);
      size_t width = 1;
      if (wide < comma) {
        comma = wide;
        width = kWideComma.size();
      }
      const std::string_view piece = trim(text.substr(
          start, comma == std::string_view::npos ? text.size() - start : comma - start));
      if (!piece.empty()) {
        bool quoted = false;
        out(pad + "- " + scalar(piece, &quoted), block_->indent, false);
      }
      if (comma == std::string_view::npos) break;
      start = comma + width;
    }
    fixes_ |= kRelaxedListItems;
  }

  // One output line at `indent` spaces, from the source line being handled; entries split off
  // a line are list fixes, not indentation ones.
  void out(std::string line, int indent, bool ownLine = true) {
    if (ownLine && (indent != sourceIndent_ || !sourceSpaces_)) fixes_ |= kRelaxedIndentation;
    output_.push_back(std::move(line));
  }

  std::string wrapper_;
  std::vector<Frame> frames_;
  std::optional<Block> block_;
  std::vector<std::string> output_;
  bool entered_ = false;
  uint32_t fixes_ = 0;
  bool listOfMaps_ = false;
  int sourceIndent_ = 0;
  bool sourceSpaces_ = true;
};

}  // namespace
}  // namespace relaxed_detail

std::optional<RelaxedRewrite> relaxYaml(std::string_view text, const RelaxedContext& context) {
  if (!context.schema || context.schema->kind != RelaxedSchema::Kind::map) return std::nullopt;
  return relaxed_detail::Relaxer(*context.schema, context.wrapperKey).run(text);
}

}  // namespace tw
