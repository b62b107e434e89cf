/*
 * Builds the repair message from the rewrite's bit set: an intro, a bullet for each fix whose bit
 * is set, then the list warning.
 */
#include "views/shared/relaxed_quick_edit.h"

#include "l10n/app_localizations.h"

namespace tw::views {

QString relaxedRepairMessage(const AppLocalizations& l10n, const RelaxedRewrite& rewrite) {
  QString text = l10n.yamlRepaired();
  const std::pair<uint32_t, QString> fixes[] = {
      {kRelaxedIndentation, l10n.yamlRepairedIndentation()},
      {kRelaxedColons, l10n.yamlRepairedColons()},
      {kRelaxedKeyCase, l10n.yamlRepairedKeyCase()},
      {kRelaxedListItems, l10n.yamlRepairedListItems()},
      {kRelaxedLeftOut, l10n.yamlRepairedLeftOut()},
  };
  bool first = true;
  for (const auto& [bit, line] : fixes) {
    if (!(rewrite.fixes & bit)) continue;
    // Only the first bullet gets a blank line before it: colons and key case give intro, blank
    // line, colons, key case.
    text += first ? QStringLiteral("\n\n") : QStringLiteral("\n");
    text += QStringLiteral("• ") + line;
    first = false;
  }
  if (rewrite.listOfMaps) text += QStringLiteral("\n\n") + l10n.yamlRepairedListOfMaps();
  return text;
}

}  // namespace tw::views
