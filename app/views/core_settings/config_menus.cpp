/*
 * Turns the fixed entry table into the titled rows of one menu and opens the page behind a row.
 * The model keeps the chosen menu and rebuilds title and rows together when the menu or the loaded
 * language changes. The page number travels inside each row, so opening needs only the row's key.
 */
#include "views/core_settings/config_menus.h"

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "views/shared/view_requests.h"

namespace tw::views {

namespace {

QString textOf(const AppLocalizations& l10n, std::string_view key) {
  // "DNS" is not a catalog key, so the lookup gives nothing and the text itself becomes the title.
  if (auto text = l10n.lookup(key)) return *text;
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

ConfigMenu menuOf(ConfigMenuModel::Menu menu) {
  return menu == ConfigMenuModel::CustomResources ? ConfigMenu::customResources
                                                  : ConfigMenu::advancedConfig;
}

}  // namespace

std::string_view configMenuTitle(ConfigMenu menu) {
  return menu == ConfigMenu::customResources ? "customProfileResources" : "advancedConfig";
}

bool configMenuOffered(ConfigMenu menu) {
  for (const ConfigMenuEntry& e : kConfigMenuEntries)
    if (e.menu == menu && e.page) return true;
  return false;
}

std::vector<ConfigMenuRow> configMenuRows(ConfigMenu menu, const AppLocalizations& l10n) {
  std::vector<ConfigMenuRow> rows;
  for (const ConfigMenuEntry& e : kConfigMenuEntries)
    if (e.menu == menu && e.page)
      rows.push_back({std::string(e.key), textOf(l10n, e.title).toStdString(), std::string(e.glyph),
                      static_cast<int>(*e.page)});
  return rows;
}

ConfigMenuModel::ConfigMenuModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The titles follow the language.
  watch(loadedLocaleProvider, [this](const auto&) { rebuild(); });
}

void ConfigMenuModel::setMenu(Menu menu) {
  // An empty title means no rebuild has succeeded yet, so setting the menu already held, such as
  // the default AdvancedConfig, must still build.
  if (menu == menu_ && !title_.isEmpty()) return;
  menu_ = menu;
  rebuild();
}

void ConfigMenuModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  // Before the localizations load, title and rows stay as they are; the locale watch rebuilds
  // later.
  if (!l10n) return;
  title_ = textOf(*l10n, configMenuTitle(menuOf(menu_)));
  rows_.set(configMenuRows(menuOf(menu_), *l10n));
  emit changed();
}

void ConfigMenuModel::openRow(const QString& key) {
  const ConfigMenuRow* row = rows_.find(key.toStdString());
  if (!row) return;
  container().read(viewRequestsProvider)->open(static_cast<PageId>(row->page), {}).ignore();
}

}  // namespace tw::views

#include "moc_config_menus.cpp"
