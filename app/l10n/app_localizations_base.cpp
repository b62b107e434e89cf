#include "l10n/app_localizations_base.h"

#include "l10n/app_localizations.h"
#include "l10n/message_lookup.h"
#include "l10n/message_render.h"

namespace tw::l10n {
namespace {

const Message& messageFor(MessageKey key) {
  auto index = static_cast<std::size_t>(key);
  if (const CatalogTable* table = currentCatalog()) {
    const Message& m = table->messages[index];
    if (m.present) return m;
  }
  return englishCatalog().messages[index];
}

}  // namespace

QString AppLocalizationsBase::text(MessageKey key) const {
  return renderMessage(messageFor(key), {}, defaultLocale());
}

QString AppLocalizationsBase::format(MessageKey key, std::span<const MessageArg> args) const {
  return renderMessage(messageFor(key), args, defaultLocale());
}

std::optional<QString> AppLocalizationsBase::lookup(std::string_view key,
                                                    std::span<const MessageArg> args) const {
  auto id = messageKeyFromName(key);
  if (!id || messageKeyArity(*id) != args.size()) return std::nullopt;
  // A key nothing asks for may be missing from English too; then there is no text at all.
  if (!messageFor(*id).present) return std::nullopt;
  return format(*id, args);
}

std::string AppLocalizationsBase::localeName() { return defaultLocale(); }

std::shared_ptr<const AppLocalizations> loadAppLocalizations(const Locale& locale) {
  std::string name = canonicalizedLocale(localeNameForLoad(locale));
  initializeMessages(name);
  setDefaultLocale(name);
  auto instance = std::make_shared<const AppLocalizations>();
  MessageLookup::instance().setLocalizations(instance);
  return instance;
}

void resetAppLocalizations() { resetMessageLookup(); }

}  // namespace tw::l10n

namespace tw {

std::shared_ptr<const AppLocalizations> currentAppLocalizations() {
  auto current = l10n::MessageLookup::instance().localizations();
  if (!current) throw l10n::LocalizationsNotLoadedError();
  return current;
}

std::shared_ptr<const AppLocalizations> AppLocalizations::load(const l10n::Locale& locale) {
  return l10n::loadAppLocalizations(locale);
}

}  // namespace tw
