// Reads one language's catalog beside the English one as flat code-point texts for typography
// checks.
#pragma once

#include "catalog_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw::l10n::lint {

// Stands where an argument goes, so that a check never mistakes an argument for a letter.
inline constexpr char32_t kArgMark = U'\uFFFC';

inline std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

inline std::string encodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Every text a message can show: one per choice of plural form, arguments as kArgMark.
inline std::vector<std::u32string> variants(const tool::Segments& segs) {
  std::vector<std::u32string> out{U""};
  for (const auto& seg : segs) {
    if (seg.kind == tool::Segment::Kind::Literal) {
      auto text = decodeUtf8(seg.text);
      for (auto& v : out) v += text;
    } else if (seg.kind == tool::Segment::Kind::Argument) {
      for (auto& v : out) v += kArgMark;
    } else {
      std::vector<std::u32string> next;
      for (const auto& form : seg.plural->forms) {
        if (!form) continue;
        for (const auto& tail : variants(*form))
          for (const auto& v : out) next.push_back(v + tail);
      }
      out = std::move(next);
    }
  }
  return out;
}

// The service front-end keys: a leading lower-case word naming a service screen, or lineTag….
inline bool isServiceKey(const std::string& key) {
  static const std::set<std::string> kWords{"gateway", "home", "invite", "lines", "mine",   "nav",
                                            "service", "shop", "signup", "sites", "support"};
  std::size_t n = 0;
  while (n < key.size() && key[n] >= 'a' && key[n] <= 'z') ++n;
  return kWords.count(key.substr(0, n)) > 0 || key.rfind("lineTag", 0) == 0;
}

struct LintEntry {
  std::string key;
  bool service = false;
  bool withArgs = false;
  std::vector<std::u32string> texts;  // variants of the language's text
  std::u32string english;             // first variant of the English text
};

// The language's entries in file order, each with its English text.
inline std::vector<LintEntry> loadForLint(const std::string& dataDir, const std::string& locale) {
  auto en = tool::readCatalog(dataDir + "/messages_en.tsv", "en");
  std::map<std::string, std::u32string> english;
  for (const auto& e : en.entries) english[e.key] = variants(e.segments).front();
  std::vector<LintEntry> out;
  for (const auto& e : tool::readCatalog(dataDir + "/messages_" + locale + ".tsv", locale).entries)
    out.push_back({e.key, isServiceKey(e.key), e.arity > 0, variants(e.segments), english[e.key]});
  return out;
}

inline const LintEntry& entryFor(const std::vector<LintEntry>& all, const std::string& key) {
  auto it = std::find_if(all.begin(), all.end(), [&](const LintEntry& e) { return e.key == key; });
  if (it == all.end()) throw std::out_of_range("no entry " + key);
  return *it;
}

inline std::size_t countOf(const std::u32string& s, char32_t c) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), c));
}

}  // namespace tw::l10n::lint
