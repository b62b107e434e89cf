// The form kit's validation texts in the current language: field problems, batch line problems
// and the preview line.
#pragma once

#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "ui/form/parsed_input.h"
#include "ui/kit/texts_base.h"

namespace tw::ui::form {

// A catalog text by key in the current language ("" before the catalogs are loaded).
inline QString text(std::string_view key, std::span<const TextArg> args = {}) {
  return TextsBase::catalogText(key, args);
}

QString keyLabel();
QString valueLabel();
QString urlLabel();
QString emptyTip(const QString& field);
QString existsTip(const QString& field);
QString maxLengthTip(const QString& field, int limit);
QString urlTip(const QString& field);

// The error line of a batch input: its first three problems as "Line {0}: {1}", one per line;
// without problems, after a submit that found no entry, "{0} cannot be empty" of the label;
// otherwise empty.
QString batchErrorOf(const std::vector<InputIssue>& issues, int entries, bool submitted,
                     const QString& label,
                     const std::function<QString(const InputIssue&)>& issueMessage);

}  // namespace tw::ui::form
