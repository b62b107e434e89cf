/*
 * Turns the tab-separated format and catalog files into model objects and lists where a catalog
 * departs from the format. Both readers take their lines from one helper and throw a CatalogError
 * at the first line they cannot read. The text of a catalog line goes through a recursive-descent
 * parser that yields a tree, since a plural block holds segment lists of its own, and two
 * collectors walk that tree for argument numbers and plural categories. The check needs both files
 * read first and returns its findings as a list instead of throwing, so one run can show several.
 */
#include "catalog_reader.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace tw::l10n::tool {

// The position in kCategoryNames is cast straight to the enum, so the names must stand in the
// order of the Category values. The same number indexes the forms of a plural block.
std::optional<Category> categoryFromName(const std::string& name) {
  for (std::size_t i = 0; i < kCategoryNames.size(); ++i)
    if (name == kCategoryNames[i]) return static_cast<Category>(i);
  return std::nullopt;
}

namespace {

// Opened in binary so that line ends look the same on each platform; a '\r' before the '\n' is
// then dropped by hand. Blank and comment lines are kept, which lets callers report index n as
// line n + 1.
std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogError(path + ": cannot open");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Empty pieces are kept and the result has at least one element. A key without parameters relies
// on this: "ok\tyes\t" gives "ok", "yes" and "", the three columns readFormat asks for.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Underscores are refused, so the trailing underscore the generator adds to reserved names cannot
// run into another key or parameter.
bool isIdentifier(const std::string& s) {
  if (s.empty() || s[0] < 'a' || s[0] > 'z') return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

std::optional<ArgType> argType(const std::string& s) {
  if (s == "integer") return ArgType::Integer;
  if (s == "number") return ArgType::Number;
  if (s == "text") return ArgType::Text;
  if (s == "value") return ArgType::Value;
  return std::nullopt;
}

// Recursive-descent parser over the escaped text; `end` is '}' inside a plural form.
class TextParser {
 public:
  explicit TextParser(const std::string& s) : s_(s) {}

  Segments parseAll() {
    Segments out = parseSegments(false);
    if (pos_ != s_.size()) fail("unexpected '}'");
    return out;
  }

 private:
  // The column is taken from pos_ at the moment of failure and counts bytes of the text from 1,
  // not of the whole file line: "ab}" fails at column 3.
  [[noreturn]] void fail(const std::string& what) const {
    throw CatalogError(what + " at column " + std::to_string(pos_ + 1));
  }

  // Joins neighbouring literals, so an escape does not split a text: "a\{b" becomes one segment
  // "a{b" instead of three.
  static void appendLiteral(Segments& out, const std::string& text) {
    if (!out.empty() && out.back().kind == Segment::Kind::Literal) {
      out.back().text += text;
      return;
    }
    Segment seg;
    seg.text = text;
    out.push_back(std::move(seg));
  }

  // Parses up to the end of the text, or inside a plural form up to the form's '}'. Plain
  // characters are copied in runs; the three special ones are ASCII, so multi-byte UTF-8
  // characters pass through whole.
  Segments parseSegments(bool inForm) {
    Segments out;
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\\') {
        if (pos_ + 1 >= s_.size()) fail("dangling backslash");
        char e = s_[pos_ + 1];
        pos_ += 2;
        switch (e) {
          case 'n':
            appendLiteral(out, "\n");
            break;
          case 't':
            appendLiteral(out, "\t");
            break;
          case '\\':
            appendLiteral(out, "\\");
            break;
          case '{':
            appendLiteral(out, "{");
            break;
          case '}':
            appendLiteral(out, "}");
            break;
          default:
            fail(std::string("unknown escape \\") + e);
        }
      } else if (c == '{') {
        ++pos_;
        parsePlaceholder(out);
      } else if (c == '}') {
        // The brace is left unread; parsePlaceholder steps over it after the call. At the top
        // level there is no form to close, so the same character is an error.
        if (inForm) return out;
        fail("unexpected '}'");
      } else {
        std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != '\\' && s_[pos_] != '{' && s_[pos_] != '}') ++pos_;
        appendLiteral(out, s_.substr(start, pos_ - start));
      }
    }
    if (inForm) fail("unclosed plural form");
    return out;
  }

  int parseIndex() {
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
    // At most two digits are taken, so the index lies in 0 to 99 and stoi cannot overflow. "{}"
    // and "{100}" both fail here.
    if (start == pos_ || pos_ - start > 2) fail("expected an argument number");
    return std::stoi(s_.substr(start, pos_ - start));
  }

  void skipSpaces() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }

  // Starts just after the '{'. For "{0,plural,one{1 item}other{{0} items}}" it reads index 0, then
  // stores the literal "1 item" under one, and argument 0 followed by " items" under other. Each
  // form goes back through parseSegments, so plurals can nest.
  void parsePlaceholder(Segments& out) {
    int arg = parseIndex();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      Segment seg;
      seg.kind = Segment::Kind::Argument;
      seg.arg = arg;
      out.push_back(std::move(seg));
      return;
    }
    static const std::string kPlural = ",plural,";
    // pos_ may equal the text's length here, which compare accepts; it then sees an empty rest,
    // and the text fails as unfinished.
    if (s_.compare(pos_, kPlural.size(), kPlural) != 0) fail("expected '}' or ',plural,'");
    pos_ += kPlural.size();
    auto block = std::make_shared<PluralBlock>();
    block->arg = arg;
    for (;;) {
      // Spaces are allowed before a category name or the block's closing brace, but not between a
      // name and its '{'.
      skipSpaces();
      if (pos_ < s_.size() && s_[pos_] == '}') {
        ++pos_;
        break;
      }
      std::size_t start = pos_;
      while (pos_ < s_.size() && s_[pos_] >= 'a' && s_[pos_] <= 'z') ++pos_;
      std::string name = s_.substr(start, pos_ - start);
      // If the text ends inside the block, the name comes out empty and one of the checks below
      // fails, so the loop cannot run on without its closing brace.
      auto cat = categoryFromName(name);
      if (!cat) fail("unknown plural category '" + name + "'");
      auto& slot = block->forms[static_cast<std::size_t>(*cat)];
      if (slot) fail("plural category '" + name + "' given twice");
      if (pos_ >= s_.size() || s_[pos_] != '{') fail("expected '{' after " + name);
      ++pos_;
      slot = parseSegments(true);
      ++pos_;  // the form's closing brace
    }
    // Also catches a block with no forms at all, as in "{0,plural,}", which the loop itself
    // accepts.
    if (!block->forms[static_cast<std::size_t>(Category::Other)])
      fail("plural without an 'other' form");
    Segment seg;
    seg.kind = Segment::Kind::Plural;
    // The selector is kept both in the segment and in the block; collectArgs reads the segment's
    // copy, so the two must agree.
    seg.arg = arg;
    seg.plural = std::move(block);
    out.push_back(std::move(seg));
  }

  // A reference, not a copy: the text has to outlive the parser. parseText meets this by creating
  // and using the parser in one expression.
  const std::string& s_;
  std::size_t pos_ = 0;
};

void collectArgs(const Segments& segs, std::set<int>& out) {
  for (const auto& seg : segs) {
    if (seg.kind == Segment::Kind::Argument) out.insert(seg.arg);
    if (seg.kind == Segment::Kind::Plural) {
      // The selector counts as used even when no form prints it, so
      // "{0,plural,one{One}other{Many}}" refers to argument 0.
      out.insert(seg.arg);
      for (const auto& form : seg.plural->forms)
        if (form) collectArgs(*form, out);
    }
  }
}

void collectCategories(const Segments& segs, std::set<Category>& out) {
  for (const auto& seg : segs) {
    if (seg.kind != Segment::Kind::Plural) continue;
    for (std::size_t i = 0; i < seg.plural->forms.size(); ++i) {
      if (!seg.plural->forms[i]) continue;
      out.insert(static_cast<Category>(i));
      collectCategories(*seg.plural->forms[i], out);
    }
  }
}

}  // namespace

Segments parseText(const std::string& raw) { return TextParser(raw).parseAll(); }

std::vector<int> referencedArgs(const Segments& segments) {
  std::set<int> args;
  collectArgs(segments, args);
  // The set makes the result ascending and free of repeats: "{1} of {0}, {1}" gives 0, 1.
  // checkCatalog compares it with such a list directly.
  return {args.begin(), args.end()};
}

Format readFormat(const std::string& path) {
  Format format;
  auto lines = readLines(path);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    std::string where = path + ":" + std::to_string(n + 1) + ": ";
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("@language ", 0) == 0) {
      // The prefix is 10 characters long, so "@language en one other" splits into the locale "en"
      // and its categories one and other.
      auto words = split(line.substr(10), ' ');
      LanguageDecl lang;
      lang.locale = words.at(0);
      for (std::size_t i = 1; i < words.size(); ++i) {
        auto cat = categoryFromName(words[i]);
        if (!cat) throw CatalogError(where + "unknown plural category '" + words[i] + "'");
        lang.categories.push_back(*cat);
      }
      format.languages.push_back(std::move(lang));
      continue;
    }
    auto cols = split(line, '\t');
    if (cols.size() != 3)
      throw CatalogError(where + "expected key, asked and parameters separated by tabs");
    KeyDecl decl;
    decl.key = cols[0];
    decl.line = static_cast<int>(n + 1);
    if (!isIdentifier(decl.key)) throw CatalogError(where + "bad key '" + decl.key + "'");
    if (cols[1] != "yes" && cols[1] != "no") throw CatalogError(where + "asked must be yes or no");
    decl.asked = cols[1] == "yes";
    if (!cols[2].empty()) {
      // The order of the parameters sets their numbers: with "count:integer name:text", {0} is
      // count and {1} is name.
      for (const auto& p : split(cols[2], ' ')) {
        auto colon = p.find(':');
        auto type = colon == std::string::npos ? std::nullopt : argType(p.substr(colon + 1));
        if (!type || !isIdentifier(p.substr(0, colon)))
          throw CatalogError(where + "bad parameter '" + p + "'");
        decl.params.push_back({p.substr(0, colon), *type});
      }
    }
    // Keys must rise strictly in byte order, where capitals sort before small letters. The
    // generated name lookup is a binary search over this same order.
    if (!format.keys.empty() && !(format.keys.back().key < decl.key))
      throw CatalogError(where + "key '" + decl.key + "' is out of order or repeated");
    // Taken before the push, when the size is still the position the new key will get, and before
    // the key is moved away.
    format.index[decl.key] = format.keys.size();
    format.keys.push_back(std::move(decl));
  }
  if (format.languages.empty()) throw CatalogError(path + ": no @language lines");
  return format;
}

Catalog readCatalog(const std::string& path, const std::string& locale) {
  Catalog catalog;
  catalog.locale = locale;
  auto lines = readLines(path);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.empty() || line[0] == '#') continue;
    std::string where = path + ":" + std::to_string(n + 1) + ": ";
    auto tab1 = line.find('\t');
    // The search must not start from npos + 1, which wraps to 0. Passing npos on lets the one test
    // below cover a line with no tab and a line with one. Tabs after the second belong to the
    // text.
    auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos)
      throw CatalogError(where + "expected key, arity and text separated by tabs");
    Entry entry;
    entry.key = line.substr(0, tab1);
    entry.line = static_cast<int>(n + 1);
    std::string arity = line.substr(tab1 + 1, tab2 - tab1 - 1);
    // The arity is a single digit, so 9 is the highest a catalog line can state.
    if (arity.size() != 1 || arity[0] < '0' || arity[0] > '9')
      throw CatalogError(where + "bad arity '" + arity + "'");
    entry.arity = arity[0] - '0';
    try {
      entry.segments = parseText(line.substr(tab2 + 1));
    } catch (const CatalogError& e) {
      // The parser knows just its column, so the file, line and key are added here.
      throw CatalogError(where + entry.key + ": " + e.what());
    }
    catalog.entries.push_back(std::move(entry));
  }
  return catalog;
}

std::vector<std::string> checkCatalog(const Format& format, const Catalog& catalog,
                                      bool requireAll) {
  std::vector<std::string> problems;
  const LanguageDecl* lang = nullptr;
  for (const auto& l : format.languages)
    if (l.locale == catalog.locale) lang = &l;
  // Without the declaration there are no categories to check against, so this is returned alone.
  if (!lang) return {"language '" + catalog.locale + "' is not declared by the format"};
  std::set<Category> allowed(lang->categories.begin(), lang->categories.end());

  std::size_t lastIndex = 0;
  bool first = true;
  std::set<std::string> seen;
  for (const auto& e : catalog.entries) {
    std::string at = catalog.locale + ":" + std::to_string(e.line) + " " + e.key + ": ";
    auto it = format.index.find(e.key);
    if (it == format.index.end()) {
      problems.push_back(at + "not a key of the format");
      continue;
    }
    if (!seen.insert(e.key).second) {
      problems.push_back(at + "given twice");
      continue;
    }
    // Repeats are gone by now, so a plain less-than is enough. lastIndex moves even after a
    // misplaced key: with a, b, c in the format and c, a, b in the catalog, a is reported but b is
    // not.
    if (!first && it->second < lastIndex) problems.push_back(at + "out of key order");
    lastIndex = it->second;
    first = false;
    const KeyDecl& decl = format.keys[it->second];
    int arity = static_cast<int>(decl.params.size());
    if (e.arity != arity)
      problems.push_back(at + "arity " + std::to_string(e.arity) + ", the format says " +
                         std::to_string(arity));
    std::vector<int> expected(static_cast<std::size_t>(arity));
    for (int i = 0; i < arity; ++i) expected[static_cast<std::size_t>(i)] = i;
    // Two parameters give the expected list 0, 1, and equality catches both a parameter the text
    // leaves out and a placeholder beyond the last one.
    if (referencedArgs(e.segments) != expected)
      problems.push_back(at + (arity == 0 ? std::string("takes no arguments but uses a placeholder")
                                          : "does not use exactly the placeholders {0} to {" +
                                                std::to_string(arity - 1) + "}"));
    std::set<Category> used;
    collectCategories(e.segments, used);
    // This covers other too: a language must declare it before its catalog can use a plural, since
    // the parser demands that form.
    for (Category c : used)
      if (!allowed.count(c))
        problems.push_back(at + "plural form '" + kCategoryNames[static_cast<std::size_t>(c)] +
                           "' is not a category of " + catalog.locale);
  }
  if (requireAll) {
    // A key that was present but had problems is in seen, so it is not reported as missing as
    // well.
    for (const auto& decl : format.keys)
      if (!seen.count(decl.key)) problems.push_back(catalog.locale + ": missing key " + decl.key);
  }
  return problems;
}

}  // namespace tw::l10n::tool
