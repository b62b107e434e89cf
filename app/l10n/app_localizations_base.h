// What every generated accessor of AppLocalizations calls: lookup in the current catalog, English
// fallback.
#pragma once

#include "l10n/locale_name.h"
#include "l10n/message_arg.h"
#include "l10n/message_keys.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace tw {
class AppLocalizations;
}

namespace tw::l10n {

class AppLocalizationsBase {
 public:
  // The text of a key by its name, for the few views that name keys directly; none for an unknown
  // key, a wrong number of arguments, or a key that neither the current catalog nor English holds.
  std::optional<QString> lookup(std::string_view key, std::span<const MessageArg> args = {}) const;

  // The current locale of every lookup ("en_US" before the first load).
  static std::string localeName();

 protected:
  QString text(MessageKey key) const;
  QString format(MessageKey key, std::span<const MessageArg> args) const;
};

// The current instance for code outside the view tree; it fails before the first load.
class LocalizationsNotLoadedError : public std::logic_error {
 public:
  LocalizationsNotLoadedError() : std::logic_error("AppLocalizations read before the first load") {}
};

// Resolves and registers the locale's catalog, makes the locale current (catalog or not) and
// returns the new current instance. Completes at once.
std::shared_ptr<const AppLocalizations> loadAppLocalizations(const Locale& locale);

// Forgets the current instance, the registrations and the locale. For tests.
void resetAppLocalizations();

}  // namespace tw::l10n

namespace tw {

std::shared_ptr<const AppLocalizations> currentAppLocalizations();

}  // namespace tw
