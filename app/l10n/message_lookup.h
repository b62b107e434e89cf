// MessageLookup: the catalog registry, current locale and current accessor object that every
// message lookup reads; a run owns one and installs it.
#pragma once

#include "l10n/message_table.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {
class AppLocalizations;
}

namespace tw::l10n {

class MessageLookup {
 public:
  MessageLookup();
  MessageLookup(const MessageLookup&) = delete;
  MessageLookup& operator=(const MessageLookup&) = delete;

  // The run's lookup while one is installed; a process without a run (tests, tools) has its own.
  static MessageLookup& instance();

  const CatalogTable* findExact(std::string_view localeName) const;
  bool initializeMessages(std::string_view localeName);
  std::string defaultLocale() const;
  void setDefaultLocale(std::string localeName);
  const CatalogTable* currentCatalog();
  std::vector<std::string> registeredLocales() const;
  std::shared_ptr<const AppLocalizations> localizations() const;
  void setLocalizations(std::shared_ptr<const AppLocalizations> instance);
  // Everything but the replaced catalogs back to the state before the first load.
  void reset();
  void replaceCompiledCatalog(std::string_view localeName, const CatalogTable* table);

 private:
  mutable std::mutex mutex_;
  std::string current_;
  std::map<std::string, const CatalogTable*, std::less<>> registered_;
  // The last locale resolved and its catalog (null when it resolved to none).
  std::optional<std::string> cachedLocale_;
  const CatalogTable* cachedCatalog_ = nullptr;
  std::map<std::string, const CatalogTable*, std::less<>> replaced_;
  std::shared_ptr<const AppLocalizations> localizations_;
};

// The free functions below read and change the current MessageLookup.

// The catalog compiled in under exactly this name ("ar", "en", "es", "fr", "ko", "ru", "zh_CN"), or
// none.
const CatalogTable* findExact(std::string_view localeName);
bool messagesExistFor(std::string_view localeName);
// The catalog the name resolves to by locale fallback, or none.
const CatalogTable* findGeneratedMessagesFor(std::string_view localeName);
const CatalogTable& englishCatalog();

// Resolves the name against the compiled catalogs and registers the match under the resolved name
// and its canonical form (a name already registered is left alone). False, registering nothing,
// when none fits.
bool initializeMessages(std::string_view localeName);

// The locale of every lookup and plural selection; "en_US" until the first load.
std::string defaultLocale();
void setDefaultLocale(std::string localeName);

// The registered catalog of the current locale (by the same fallback), or none: then English
// answers.
const CatalogTable* currentCatalog();

std::vector<std::string> registeredLocales();

// Back to the state before the first load: nothing registered, "en_US", nothing loaded. For tests.
void resetMessageLookup();

// Puts `table` in place of the compiled catalog of that name (null restores it). For tests, which
// need catalogs of other languages with known content.
void replaceCompiledCatalogForTesting(std::string_view localeName, const CatalogTable* table);

}  // namespace tw::l10n
