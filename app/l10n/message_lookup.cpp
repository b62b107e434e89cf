/*
 * Resolves locale names to catalog tables and keeps the process's current locale, its registered
 * catalogs and the shared accessor object. A lookup by exact name tries the replaced tables before
 * the compiled ones. Initializing resolves a name through that lookup and registers the result;
 * the current catalog is then chosen among registered names only, so a compiled catalog stays
 * unused until it has been initialized. The free functions forward to whichever instance is
 * current at the time of the call. One non-recursive mutex guards all the mutable state.
 */
#include "l10n/message_lookup.h"

#include "base/installed.h"
#include "l10n/locale_name.h"
#include "l10n/message_registry_data.h"

namespace tw::l10n {
namespace {

constexpr const char* kInitialLocale = "en_US";

// A linear scan over constant tables, so it needs no lock.
const CatalogTable* compiled(std::string_view localeName) {
  for (const auto& table : kCatalogTables)
    if (table.localeName == localeName) return &table;
  return nullptr;
}

}  // namespace

// The installed lookup is asked for on every call, so a reference kept by a caller would not
// follow a later change of run.
MessageLookup& MessageLookup::instance() {
  if (MessageLookup* run = Installed<MessageLookup>::current()) return *run;
  // A process without a run (tests, tools) still looks messages up.
  static MessageLookup runless;
  return runless;
}

MessageLookup::MessageLookup() : current_(kInitialLocale) {}

// The lock covers only the map of replacements. This method takes the mutex itself, so calling it
// with the mutex already held would deadlock.
const CatalogTable* MessageLookup::findExact(std::string_view localeName) const {
  {
    std::lock_guard lock(mutex_);
    if (auto it = replaced_.find(localeName); it != replaced_.end()) return it->second;
  }
  return compiled(localeName);
}

bool MessageLookup::initializeMessages(std::string_view localeName) {
  // Both resolutions finish before the lock below is taken, because this predicate locks inside
  // findExact.
  auto exists = [this](const std::string& n) { return findExact(n) != nullptr; };
  auto resolved = verifiedLocale(localeName, exists);
  if (!resolved) return false;
  auto name = verifiedLocale(*resolved, exists);
  const CatalogTable* table = name ? findExact(*name) : nullptr;
  if (!table) return false;
  std::lock_guard lock(mutex_);
  // The two names can be equal; the count check then skips the second one.
  for (const std::string& n : {*resolved, canonicalizedLocale(*resolved)}) {
    if (registered_.count(n)) continue;
    registered_.emplace(n, table);
    // The cached locale may have been answered by a fallback catalog; now that it has an entry of
    // its own, it must be resolved again.
    if (cachedLocale_ && *cachedLocale_ == n) cachedLocale_.reset();
  }
  // A locale that resolved to nothing before may resolve to this catalog now.
  if (cachedLocale_ && !cachedCatalog_) cachedLocale_.reset();
  return true;
}

std::string MessageLookup::defaultLocale() const {
  std::lock_guard lock(mutex_);
  return current_;
}

void MessageLookup::setDefaultLocale(std::string localeName) {
  std::lock_guard lock(mutex_);
  current_ = std::move(localeName);
}

// The cache is checked against current_, which is why setDefaultLocale need not clear it. A null
// catalog is a valid cached answer too, so a locale that fits nothing is not resolved again on
// each call.
const CatalogTable* MessageLookup::currentCatalog() {
  std::lock_guard lock(mutex_);
  if (registered_.empty()) return nullptr;
  if (cachedLocale_ && *cachedLocale_ == current_) return cachedCatalog_;
  // The predicate reads registered_ directly since the mutex is already held here.
  auto name =
      verifiedLocale(current_, [&](const std::string& n) { return registered_.count(n) > 0; });
  cachedLocale_ = current_;
  cachedCatalog_ = name ? registered_.find(*name)->second : nullptr;
  return cachedCatalog_;
}

std::vector<std::string> MessageLookup::registeredLocales() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [name, table] : registered_) out.push_back(name);
  return out;
}

// The caller gets shared ownership, so the object it holds survives a later setLocalizations or
// reset.
std::shared_ptr<const AppLocalizations> MessageLookup::localizations() const {
  std::lock_guard lock(mutex_);
  return localizations_;
}

void MessageLookup::setLocalizations(std::shared_ptr<const AppLocalizations> instance) {
  std::lock_guard lock(mutex_);
  localizations_ = std::move(instance);
}

void MessageLookup::reset() {
  // Declared before the lock so that it is destroyed after the unlock: if this was the last
  // reference, the object's destructor runs without the mutex held.
  std::shared_ptr<const AppLocalizations> dropped;
  std::lock_guard lock(mutex_);
  current_ = kInitialLocale;
  registered_.clear();
  cachedLocale_.reset();
  cachedCatalog_ = nullptr;
  dropped = std::move(localizations_);
}

// Only the pointer is stored, so the table must outlive its use here. Names registered earlier
// keep the table they were registered with until reset.
void MessageLookup::replaceCompiledCatalog(std::string_view localeName, const CatalogTable* table) {
  std::lock_guard lock(mutex_);
  if (table)
    replaced_[std::string(localeName)] = table;
  else
    replaced_.erase(std::string(localeName));
}

void replaceCompiledCatalogForTesting(std::string_view localeName, const CatalogTable* table) {
  MessageLookup::instance().replaceCompiledCatalog(localeName, table);
}

const CatalogTable* findExact(std::string_view localeName) {
  return MessageLookup::instance().findExact(localeName);
}

bool messagesExistFor(std::string_view localeName) { return findExact(localeName) != nullptr; }

const CatalogTable* findGeneratedMessagesFor(std::string_view localeName) {
  auto name = verifiedLocale(localeName, [](const std::string& n) { return messagesExistFor(n); });
  return name ? findExact(*name) : nullptr;
}

// Goes straight to the compiled tables, so a replacement for "en" does not change this result. The
// dereference relies on an "en" table being compiled in.
const CatalogTable& englishCatalog() {
  static const CatalogTable* en = compiled("en");
  return *en;
}

bool initializeMessages(std::string_view localeName) {
  return MessageLookup::instance().initializeMessages(localeName);
}

std::string defaultLocale() { return MessageLookup::instance().defaultLocale(); }

void setDefaultLocale(std::string localeName) {
  MessageLookup::instance().setDefaultLocale(std::move(localeName));
}

const CatalogTable* currentCatalog() { return MessageLookup::instance().currentCatalog(); }

std::vector<std::string> registeredLocales() {
  return MessageLookup::instance().registeredLocales();
}

void resetMessageLookup() { MessageLookup::instance().reset(); }

}  // namespace tw::l10n
