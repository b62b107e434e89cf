#include "ui/form/form_messages.h"

#include <QStringList>
#include <algorithm>

#include "l10n/app_localizations.h"

namespace tw::ui::form {

std::shared_ptr<const AppLocalizations> catalog() {
  try {
    return currentAppLocalizations();
  } catch (const l10n::LocalizationsNotLoadedError&) {
    qWarning("Form texts were read before the catalogs were loaded");
    return nullptr;
  }
}

QString keyLabel() {
  const auto c = catalog();
  return c ? c->key() : QString();
}
QString valueLabel() {
  const auto c = catalog();
  return c ? c->value() : QString();
}
QString urlLabel() {
  const auto c = catalog();
  return c ? c->url() : QString();
}
QString emptyTip(const QString& field) {
  const auto c = catalog();
  return c ? c->emptyTip(field) : QString();
}
QString existsTip(const QString& field) {
  const auto c = catalog();
  return c ? c->existsTip(field) : QString();
}
QString maxLengthTip(const QString& field, int limit) {
  const auto c = catalog();
  return c ? c->maxLengthTip(field, limit) : QString();
}
QString urlTip(const QString& field) {
  const auto c = catalog();
  return c ? c->urlTip(field) : QString();
}

QString batchErrorOf(const std::vector<InputIssue>& issues, int entries, bool submitted,
                     const QString& label,
                     const std::function<QString(const InputIssue&)>& issueMessage) {
  const auto c = catalog();
  if (!c) return {};
  if (!issues.empty()) {
    QStringList lines;
    const size_t shown = std::min<size_t>(issues.size(), 3);
    for (size_t i = 0; i < shown; ++i)
      lines.append(c->lineIssueTip(issues[i].line, issueMessage(issues[i])));
    return lines.join(QLatin1Char('\n'));
  }
  if (submitted && entries == 0) return c->emptyTip(label);
  return {};
}

}  // namespace tw::ui::form
