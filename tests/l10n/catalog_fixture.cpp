/*
 * Loads the real format and catalog files on first use, keeps them for the rest of the process,
 * and turns parsed segments back into strings that tests can compare. realCatalog fills a cache
 * per locale, from which englishLiteral takes its entry before passing the segments to
 * otherReading. The text functions recurse into plural blocks: most visit each form present, while
 * otherReading follows the other form alone and needs it to exist. References from realFormat and
 * realCatalog point to static storage, so callers may keep them.
 */
#include "catalog_fixture.h"

#include <memory>

namespace tw::l10n::test {

using namespace tool;

namespace {

const std::string kDataDir = TW_L10N_DATA_DIR;

// Without the escaped braces, a literal "{0}" would be spelled the same as argument 0.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '{':
        out += "\\{";
        break;
      case '}':
        out += "\\}";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

const Format& realFormat() {
  static const Format format = readFormat(kDataDir + "/format.tsv");
  return format;
}

const LoadedCatalog& realCatalog(const std::string& locale) {
  static std::map<std::string, std::unique_ptr<LoadedCatalog>> cache;
  auto& slot = cache[locale];
  if (!slot) {
    slot = std::make_unique<LoadedCatalog>();
    slot->catalog = readCatalog(kDataDir + "/messages_" + locale + ".tsv", locale);
    // The index points into this slot's own entries, so it is built once the catalog is in place,
    // and the entries must not change afterwards. For a duplicate key the last entry wins.
    for (const auto& e : slot->catalog.entries) slot->byKey[e.key] = &e;
  }
  return *slot;
}

std::string spelled(const Segments& segments) {
  std::string out;
  for (const auto& s : segments) {
    switch (s.kind) {
      case Segment::Kind::Literal:
        out += escaped(s.text);
        break;
      case Segment::Kind::Argument:
        out += "{" + std::to_string(s.arg) + "}";
        break;
      case Segment::Kind::Plural:
        out += "{" + std::to_string(s.arg) + ",plural,";
        // Forms come out in index order, whatever order the text had; the index must mean the same
        // category in forms and kCategoryNames.
        for (std::size_t i = 0; i < s.plural->forms.size(); ++i)
          if (s.plural->forms[i])
            out += std::string(kCategoryNames[i]) + "{" + spelled(*s.plural->forms[i]) + "}";
        out += "}";
        break;
    }
  }
  return out;
}

std::string literalText(const Segments& segments) {
  std::string out;
  for (const auto& s : segments) {
    if (s.kind == Segment::Kind::Literal) out += s.text;
    // The line break after each form keeps the words of neighbouring forms apart.
    if (s.kind == Segment::Kind::Plural)
      for (const auto& form : s.plural->forms)
        if (form) out += literalText(*form) + "\n";
  }
  return out;
}

std::string otherReading(const Segments& segments) {
  std::string out;
  for (const auto& s : segments) {
    if (s.kind == Segment::Kind::Literal) out += s.text;
    if (s.kind == Segment::Kind::Argument) out += "{" + std::to_string(s.arg) + "}";
    if (s.kind == Segment::Kind::Plural)
      out += otherReading(*s.plural->forms[static_cast<std::size_t>(Category::Other)]);
  }
  return out;
}

std::u32string codePoints(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the length, which presumes valid UTF-8. For "é" (C3 A9) extra is 1 and
    // the mask 0x1F leaves 3, then (3 << 6) | 0x29 gives 0xE9. A sequence cut off at the end stops
    // at the last byte.
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// An unknown key throws std::out_of_range from at().
std::string englishLiteral(const std::string& key) {
  return otherReading(realCatalog("en").byKey.at(key)->segments);
}

namespace {
void addBlocks(const Segments& segs, std::vector<const PluralBlock*>& out) {
  for (const auto& s : segs) {
    if (s.kind != Segment::Kind::Plural) continue;
    out.push_back(s.plural.get());
    for (const auto& form : s.plural->forms)
      if (form) addBlocks(*form, out);
  }
}
}  // namespace

std::vector<const PluralBlock*> pluralBlocks(const Segments& segments) {
  std::vector<const PluralBlock*> out;
  addBlocks(segments, out);
  return out;
}

}  // namespace tw::l10n::test
