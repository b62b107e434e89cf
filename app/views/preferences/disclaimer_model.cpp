/*
 * Turns the current translations into an introduction and numbered rows. The locale subscription
 * triggers the rebuild, which takes only its timing from the provider and reads the texts from the
 * current catalog. The rows are collected first and handed to the list model in one call.
 */
#include "views/preferences/disclaimer_model.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/runtime_providers.h"

namespace tw::preferences {

std::vector<DisclaimerTerm> disclaimerTerms(const AppLocalizations& l) {
  // The first term joins its two texts with the same double break that termParagraphs splits on,
  // so they come out as separate paragraphs.
  return {
      {l.disclaimerSoftwareTitle(),
       l.disclaimerSoftwareContent() + QStringLiteral("\n\n") + l.disclaimerNoServiceStatement()},
      {l.disclaimerUsageTitle(), l.disclaimerUsageContent()},
      {l.disclaimerResponsibilityTitle(), l.disclaimerResponsibilityContent()},
      {l.disclaimerThirdPartyTitle(), l.disclaimerThirdPartyContent()},
      {l.disclaimerWarrantyTitle(), l.disclaimerWarrantyContent()},
      {l.disclaimerLiabilityTitle(), l.disclaimerLiabilityContent()},
      {l.disclaimerPrivacyTitle(), l.disclaimerPrivacyContent()},
      {l.disclaimerLicenseTitle(), l.disclaimerLicenseContent()},
      {l.disclaimerChangesTitle(), l.disclaimerChangesContent()},
      {l.disclaimerAcceptTitle(), l.disclaimerAcceptContent()},
  };
}

// Empty pieces are kept: empty content gives one empty paragraph, not none.
QStringList termParagraphs(const QString& content) { return content.split(QStringLiteral("\n\n")); }

DisclaimerModel::DisclaimerModel(QObject* parent) : DisclaimerModel(nullptr, parent) {}

DisclaimerModel::DisclaimerModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { rebuild(); });
}

void DisclaimerModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  // Without a catalog the previous introduction and rows stay in place.
  if (!l10n) return;
  assign(intro_, l10n->disclaimerDesc(), &DisclaimerModel::changed);
  std::vector<DisclaimerTermRow> rows;
  int number = 0;
  for (const DisclaimerTerm& term : disclaimerTerms(*l10n)) {
    ++number;
    // The key is the position, not the title, so a term keeps its key when the language changes.
    DisclaimerTermRow row{std::to_string(number), number, term.title.toStdString(), {}};
    for (const QString& paragraph : termParagraphs(term.content))
      row.paragraphs.push_back(paragraph.toStdString());
    rows.push_back(std::move(row));
  }
  terms_.set(std::move(rows));
}

}  // namespace tw::preferences

#include "moc_disclaimer_model.cpp"
