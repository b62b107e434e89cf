// The process-wide catalog registry and current locale that every message lookup reads.
#pragma once

#include "l10n/message_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::l10n {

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

// Back to the state before the first load: nothing registered, "en_US". For tests.
void resetMessageLookup();

// Puts `table` in place of the compiled catalog of that name (null restores it). For tests, which
// need catalogs of other languages with known content.
void replaceCompiledCatalogForTesting(std::string_view localeName, const CatalogTable* table);

}  // namespace tw::l10n
