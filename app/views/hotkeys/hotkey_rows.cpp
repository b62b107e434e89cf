/*
 * Builds the hot-key page's rows from the stored bindings and the failures. hotKeySections() fixes
 * which actions appear and in what order, and hotKeyRowsOf() walks it and joins each action with
 * its label, glyph, caps and failure. The rows are built anew on each call and nothing is kept
 * between calls.
 */
#include "views/hotkeys/hotkey_rows.h"

#include "l10n/app_localizations.h"
#include "l10n/enum_labels.h"
#include "providers/app/hot_key_keys.h"

namespace tw::hotkeys {

std::vector<std::pair<QString, std::vector<HotAction>>> hotKeySections(
    bool developerMode, const AppLocalizations& l10n) {
  using A = HotAction;
  // Copy environment joins at the end of its section, so the list has 10 rows without developer
  // mode and 11 with it.
  std::vector<A> network{A::proxy, A::tun};
  if (developerMode) network.push_back(A::copyEnv);
  return {
      {l10n.general(), {A::view, A::start, A::exit}},
      {l10n.outboundMode(), {A::mode, A::ruleMode, A::globalMode}},
      {l10n.network(), network},
      {l10n.proxies(), {A::delayTest, A::updateProfiles}},
  };
}

QString glyphOf(HotAction action) {
  switch (action) {
    case HotAction::start:
      return QStringLiteral("prefsPlay");
    case HotAction::view:
      return QStringLiteral("eye");
    case HotAction::mode:
      return QStringLiteral("prefsFork");
    case HotAction::proxy:
      return QStringLiteral("prefsShuffle");
    case HotAction::tun:
      return QStringLiteral("prefsShieldKey");
    case HotAction::ruleMode:
      return QStringLiteral("list");
    case HotAction::globalMode:
      return QStringLiteral("prefsBubbleA");
    // No section lists this action; the case only keeps the glyph lookup complete.
    case HotAction::directMode:
      return QStringLiteral("prefsDirect");
    case HotAction::delayTest:
      return QStringLiteral("prefsBolt");
    case HotAction::updateProfiles:
      return QStringLiteral("prefsCycle");
    case HotAction::copyEnv:
      return QStringLiteral("code");
    case HotAction::exit:
      return QStringLiteral("cross");
  }
  return {};
}

// The fallback carries the requested action, so an unbound action still yields a usable value and
// callers need only test its key.
HotKeyAction bindingOf(const std::vector<HotKeyAction>& list, HotAction action) {
  for (const HotKeyAction& b : list)
    if (b.action == action) return b;
  HotKeyAction none;
  none.action = action;
  return none;
}

QStringList keyPartsOf(const HotKeyAction& binding) {
  QStringList out;
  // The key is dereferenced below, so an unbound action must leave here, with no caps even if it
  // has modifiers.
  if (!binding.key) return out;
  for (const std::string& part : HotKeyKeys::parts(binding.modifiers, *binding.key))
    out << QString::fromStdString(part);
  return out;
}

std::vector<HotKeyRow> hotKeyRowsOf(const std::vector<HotKeyAction>& bindings,
                                    const std::map<HotAction, std::string>& failures,
                                    bool developerMode, const AppLocalizations& l10n) {
  std::vector<HotKeyRow> rows;
  int index = 0;
  // Sections are flattened into one list, and the index lets a view find the group borders again:
  // the network rows carry 2, whatever the language of their title.
  for (const auto& [section, actions] : hotKeySections(developerMode, l10n)) {
    for (HotAction action : actions) {
      HotKeyRow row;
      row.sectionIndex = index;
      row.action = action;
      row.section = section;
      row.title = label(action, l10n);
      row.glyph = glyphOf(action);
      row.keyParts = keyPartsOf(bindingOf(bindings, action));
      // An action without an entry keeps an empty optional, which stays distinct from a failure
      // whose text is empty.
      if (const auto it = failures.find(action); it != failures.end())
        row.failure = QString::fromStdString(it->second);
      rows.push_back(std::move(row));
    }
    ++index;
  }
  return rows;
}

}  // namespace tw::hotkeys
