#include "l10n/locale_name.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tw::l10n {
namespace {

std::vector<std::string> splitParts(std::string_view s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == '_' || c == '-') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Pairs of old and new names of the same language; either one stands in for the other.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kAliases{
    {{"iw", "he"}, {"fil", "tl"}, {"id", "in"}, {"no", "nb"}}};

std::optional<std::string> alias(std::string_view name) {
  for (auto [a, b] : kAliases) {
    if (name == a) return std::string(b);
    if (name == b) return std::string(a);
  }
  return std::nullopt;
}

}  // namespace

std::string Locale::toString() const {
  std::string out = language;
  if (!script.empty()) out += "_" + script;
  if (!country.empty()) out += "_" + country;
  return out;
}

std::optional<Locale> getLocaleForString(std::optional<std::string_view> setting) {
  if (!setting || setting->empty()) return std::nullopt;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : *setting) {
    if (c == '_') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  switch (parts.size()) {
    case 1:
      return Locale{parts[0], {}, {}};
    case 2:
      return Locale{parts[0], {}, parts[1]};
    case 3:
      return Locale{parts[0], parts[1], parts[2]};
    default:
      return std::nullopt;
  }
}

std::string currentLanguageCode(std::string_view language) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kMap{
      {{"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}}};
  for (auto [from, to] : kMap)
    if (language == from) return std::string(to);
  return std::string(language);
}

std::string currentRegionCode(std::string_view region) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kMap{
      {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}}};
  for (auto [from, to] : kMap)
    if (region == from) return std::string(to);
  return std::string(region);
}

std::string localeNameForLoad(const Locale& locale) {
  Locale current{currentLanguageCode(locale.language), locale.script,
                 currentRegionCode(locale.country)};
  if (current.country.empty()) return current.language;
  return current.toString();
}

std::string canonicalizedLocale(std::string_view name) {
  if (name == "C") return "en_ISO";
  if (name.size() <= 4) return std::string(name);
  auto parts = splitParts(name);
  if (parts.size() < 2) return std::string(name);
  std::string out = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) {
    bool region = i == parts.size() - 1 && parts[i].size() <= 3;
    out += "_" + (region ? upper(parts[i]) : parts[i]);
  }
  return out;
}

std::vector<std::string> localeFallbackNames(std::string_view name) {
  std::vector<std::string> names;
  auto add = [&](std::string n) {
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
  };
  add(std::string(name));
  std::string canonical = canonicalizedLocale(name);
  add(canonical);
  auto parts = splitParts(canonical);
  const std::string& language = parts[0];
  if (parts.size() == 3) add(language + "_" + parts[2]);
  add(language);
  if (auto a = alias(canonical)) add(*a);
  if (auto a = alias(language)) add(*a);
  add("fallback");
  return names;
}

std::optional<std::string> verifiedLocale(std::string_view name,
                                          const std::function<bool(const std::string&)>& exists) {
  for (const auto& candidate : localeFallbackNames(name))
    if (exists(candidate)) return candidate;
  return std::nullopt;
}

}  // namespace tw::l10n
