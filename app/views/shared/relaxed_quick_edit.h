// A quick edit whose text only reads once the relaxed reader rewrote it: nothing is applied
// from the rewrite directly. The rewrite goes into the editor as one undoable replacement and
// the user is told what was fixed; leaving the editor again applies it, as checked text.
#pragma once

#include <QString>
#include <functional>

#include "yaml/relaxed_yaml.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

// Puts a text into the open editor as one undoable step.
using ReplaceEditorText = std::function<void(const QString& text)>;

// What was fixed, one line a kind, and the warning for a list of mappings.
QString relaxedRepairMessage(const AppLocalizations& l10n, const RelaxedRewrite& rewrite);

}  // namespace tw::views
