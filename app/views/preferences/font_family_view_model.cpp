/*
 * Installed families, the stored font family, the locale and the search query all meet in rebuild,
 * which computes the full row list anew through fontRows. Choosing a row writes only the theme
 * setting; the mark moves when the subscription reports the new family back.
 */
#include "views/preferences/font_family_view_model.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/appearance_holders.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"

namespace tw::preferences {

namespace {
constexpr std::string_view kDefaultKey = "default";
// The prefix keeps an installed family called "default" apart from the default entry, since its
// key becomes "font:default".
constexpr std::string_view kFontPrefix = "font:";
}  // namespace

std::vector<FontRow> fontRows(const std::vector<std::string>& families,
                              const std::optional<std::string>& chosen, const std::string& query,
                              const std::string& defaultLabel, const std::string& sectionTitle) {
  // Trimming makes a query of spaces match everything, and " ari " finds "Arial".
  const QString q = QString::fromStdString(query).trimmed();
  auto matches = [&q](const std::string& label) {
    return q.isEmpty() || QString::fromStdString(label).contains(q, Qt::CaseInsensitive);
  };
  std::vector<FontRow> rows;
  // The default entry is filtered by its label like the others, so a query can hide it. It is
  // selected only when no family is stored.
  if (matches(defaultLabel))
    rows.push_back({std::string(kDefaultKey), "", defaultLabel, "", !chosen.has_value()});
  for (const std::string& family : families)
    if (matches(family))
      rows.push_back(
          {std::string(kFontPrefix) + family, family, family, sectionTitle, chosen == family});
  return rows;
}

bool fontSearchOffered(std::size_t families, const std::string& query) {
  // The added 1 is the default entry: eight families make nine entries and no search, nine make
  // ten and offer it. A set query keeps the search available so that it can be cleared.
  return families + 1 > 9 || !query.empty();
}

FontFamilyViewModel::FontFamilyViewModel(QObject* parent) : FontFamilyViewModel(nullptr, parent) {}

FontFamilyViewModel::FontFamilyViewModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {
  // Watching starts the read; the list goes with the page.
  watch(systemFontFamiliesProvider, [this](const state::AsyncValue<std::vector<std::string>>& v) {
    if (const auto* families = v.valueOrNull()) {
      families_ = *families;
      state_ = State::Ready;
    } else if (v.hasError()) {
      // With the families emptied, a failed read still lists the default entry, so the stored font
      // can be reset.
      families_.clear();
      state_ = State::Failed;
    } else {
      state_ = State::Loading;
    }
    rebuild();
  });
  select(
      themeSettingProvider, [](const ThemeProps& p) { return p.fontFamily; },
      [this](const std::optional<std::string>& family) {
        chosen_ = family;
        rebuild();
      });
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { rebuild(); });
}

void FontFamilyViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  std::vector<FontRow> rows;
  // While loading, the list stays empty without even the default entry, and selectedRow gives -1.
  if (state_ != State::Loading)
    rows = fontRows(families_, chosen_, query_,
                    l10n ? l10n->defaultText().toStdString() : std::string(),
                    l10n ? l10n->installedFonts().toStdString() : std::string());
  rows_.set(std::move(rows));
  emit changed();
}

bool FontFamilyViewModel::searchOffered() const {
  return state_ != State::Loading && fontSearchOffered(families_.size(), query_);
}

void FontFamilyViewModel::setQuery(const QString& query) {
  const std::string q = query.toStdString();
  if (q == query_) return;
  query_ = q;
  rebuild();
}

int FontFamilyViewModel::selectedRow() const {
  for (int i = 0; i < rows_.count(); ++i)
    if (rows_.at(i).selected) return i;
  return -1;
}

void FontFamilyViewModel::choose(const QString& key) {
  const std::string k = key.toStdString();
  std::optional<std::string> family;
  // "font:Arial" yields "Arial", "default" leaves the family empty and so clears the setting, and
  // other keys write nothing.
  if (k.starts_with(kFontPrefix)) {
    family = k.substr(kFontPrefix.size());
  } else if (k != kDefaultKey) {
    return;
  }
  whenBound([family](state::Container& c) {
    c.notifier(themeSettingProvider).update([family](ThemeProps p) {
      p.fontFamily = family;
      return p;
    });
  });
}

}  // namespace tw::preferences

#include "moc_font_family_view_model.cpp"
