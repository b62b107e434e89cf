// The hot-key page's rows: the bindable actions in their four sections (never direct mode, copy
// environment only in developer mode), each with its label, glyph, key caps and failure.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/app/hot_key_action.h"

namespace tw {
class AppLocalizations;
}

namespace tw::hotkeys {

struct HotKeyRow {
  HotAction action = HotAction::start;
  int sectionIndex = 0;  // general, outbound mode, network, proxies
  QString section;       // the section's title
  QString title;         // the action's label
  QString glyph;
  QStringList keyParts;  // empty when the action has no key
  std::optional<QString> failure;
  bool operator==(const HotKeyRow&) const = default;
};

// The sections' actions in order, without copyEnv unless developer mode is on.
std::vector<std::pair<QString, std::vector<HotAction>>> hotKeySections(
    bool developerMode, const AppLocalizations& l10n);
QString glyphOf(HotAction action);
// The first binding of the action, or one without a key.
HotKeyAction bindingOf(const std::vector<HotKeyAction>& list, HotAction action);
QStringList keyPartsOf(const HotKeyAction& binding);

std::vector<HotKeyRow> hotKeyRowsOf(const std::vector<HotKeyAction>& bindings,
                                    const std::map<HotAction, std::string>& failures,
                                    bool developerMode, const AppLocalizations& l10n);

}  // namespace tw::hotkeys
