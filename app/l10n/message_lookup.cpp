#include "l10n/message_lookup.h"

#include "l10n/locale_name.h"
#include "l10n/message_registry_data.h"

#include <map>
#include <mutex>

namespace tw::l10n {
namespace {

constexpr const char* kInitialLocale = "en_US";

struct LookupState {
  std::mutex mutex;
  std::string current = kInitialLocale;
  std::map<std::string, const CatalogTable*, std::less<>> registered;
  // The last locale resolved and its catalog (null when it resolved to none).
  std::optional<std::string> cachedLocale;
  const CatalogTable* cachedCatalog = nullptr;
};

LookupState& state() {
  static LookupState s;
  return s;
}

std::map<std::string, const CatalogTable*, std::less<>>& testTables() {
  static std::map<std::string, const CatalogTable*, std::less<>> tables;
  return tables;
}

}  // namespace

void replaceCompiledCatalogForTesting(std::string_view localeName, const CatalogTable* table) {
  if (table)
    testTables()[std::string(localeName)] = table;
  else
    testTables().erase(std::string(localeName));
}

const CatalogTable* findExact(std::string_view localeName) {
  if (auto it = testTables().find(localeName); it != testTables().end()) return it->second;
  for (const auto& table : kCatalogTables)
    if (table.localeName == localeName) return &table;
  return nullptr;
}

bool messagesExistFor(std::string_view localeName) { return findExact(localeName) != nullptr; }

const CatalogTable* findGeneratedMessagesFor(std::string_view localeName) {
  auto name = verifiedLocale(localeName, [](const std::string& n) { return messagesExistFor(n); });
  return name ? findExact(*name) : nullptr;
}

const CatalogTable& englishCatalog() {
  static const CatalogTable* en = findExact("en");
  return *en;
}

bool initializeMessages(std::string_view localeName) {
  auto resolved =
      verifiedLocale(localeName, [](const std::string& n) { return messagesExistFor(n); });
  if (!resolved) return false;
  const CatalogTable* table = findGeneratedMessagesFor(*resolved);
  if (!table) return false;
  auto& s = state();
  std::lock_guard lock(s.mutex);
  for (const std::string& name : {*resolved, canonicalizedLocale(*resolved)}) {
    if (s.registered.count(name)) continue;
    s.registered.emplace(name, table);
    if (s.cachedLocale && *s.cachedLocale == name) s.cachedLocale.reset();
  }
  // A locale that resolved to nothing before may resolve to this catalog now.
  if (s.cachedLocale && !s.cachedCatalog) s.cachedLocale.reset();
  return true;
}

std::string defaultLocale() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.current;
}

void setDefaultLocale(std::string localeName) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.current = std::move(localeName);
}

const CatalogTable* currentCatalog() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.registered.empty()) return nullptr;
  if (s.cachedLocale && *s.cachedLocale == s.current) return s.cachedCatalog;
  auto name =
      verifiedLocale(s.current, [&](const std::string& n) { return s.registered.count(n) > 0; });
  s.cachedLocale = s.current;
  s.cachedCatalog = name ? s.registered.find(*name)->second : nullptr;
  return s.cachedCatalog;
}

std::vector<std::string> registeredLocales() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::vector<std::string> out;
  for (const auto& [name, table] : s.registered) out.push_back(name);
  return out;
}

void resetMessageLookup() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.current = kInitialLocale;
  s.registered.clear();
  s.cachedLocale.reset();
  s.cachedCatalog = nullptr;
}

}  // namespace tw::l10n
