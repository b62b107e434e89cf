/*
 * Feeds the hub page: it joins the selected navigation items with the pages this build has, and
 * carries out the taps. The rows and the footer are rebuilt as a whole whenever the selection or
 * the language changes. A tapped row travels by key through openRow to openPage, which issues the
 * view request that the fixed entries use too. The proxy switch writes its setting and shows a
 * notice, while the shown state follows from the watched setting.
 */
#include "views/preferences/tools_view_model.h"

#include <QStringList>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/enum_labels.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/setup/core_inputs.h"
#include "providers/state/navigation/navigation_providers.h"
#include "viewkit/settings_source.h"
#include "views/shared/screen_notice.h"
#include "views/shared/view_requests.h"

namespace tw::preferences {

// Keeps the order of the items. Only an item offered in the moreFull mode is marked to open as a
// full page.
std::vector<NavigationRow> navigationRowsOf(const MoreToolsSelectorState& state) {
  std::vector<NavigationRow> rows;
  for (const NavigationItem& item : state.navigationItems) {
    const std::optional<views::PageId> page = views::pageOfTab(item.label);
    if (!page) continue;
    rows.push_back({item.label, *page, item.offeredIn(NavigationItemMode::moreFull)});
  }
  return rows;
}

ToolsViewModel::ToolsViewModel(QObject* parent) : ToolsViewModel(nullptr, parent) {}

ToolsViewModel::ToolsViewModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.developerMode; },
      [this](bool on) { assign(developerMode_, on, &ToolsViewModel::changed); });
  select(
      networkSettingProvider, [](const NetworkProps& p) { return p.systemProxy; },
      [this](bool on) { assign(systemProxy_, on, &ToolsViewModel::changed); });
  watch(moreToolsSelectorStateProvider, [this](const MoreToolsSelectorState& s) {
    selector_ = s;
    rebuildRows();
  });
  // Titles and the footer follow the language.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { rebuildRows(); });
}

// Without localizations the titles and the footer are empty, but the rows and their keys are still
// there, so a tap works.
void ToolsViewModel::rebuildRows() {
  const auto l10n = currentAppLocalizations();
  std::vector<ToolPageRow> rows;
  for (const NavigationRow& r : navigationRowsOf(selector_)) {
    std::string glyph;
    // NavigationRow carries no glyph, so it is looked up again by label; if a label occurred
    // twice, the last item's glyph would be used.
    for (const NavigationItem& item : selector_.navigationItems)
      if (item.label == r.label) glyph = item.glyph;
    // The key is the enum's name, not the translated title, so a row keeps its identity when the
    // language changes.
    rows.push_back({std::string(Enum<PageLabel>::name(r.label)),
                    l10n ? label(r.label, *l10n).toStdString() : std::string(), glyph,
                    static_cast<int>(r.page), r.forceFull});
  }
  rows_.set(std::move(rows));
  // Both menus' rows show: each menu offers pages of this build.
  const QString footer = l10n ? settingsFooterOf(*l10n, true, true) : QString();
  assign(footer_, footer, &ToolsViewModel::changed);
}

QString settingsFooterOf(const AppLocalizations& l10n, bool advancedConfigRow, bool resourcesRow) {
  QStringList lines;
  if (advancedConfigRow) lines << l10n.advancedConfigDesc();
  if (resourcesRow) lines << l10n.customProfileResourcesDesc();
  return lines.join(QLatin1Char('\n'));
}

// Switching off reads the same whether connected or not. Switching on while disconnected gets a
// text of its own, as the proxy waits for the connection.
QString systemProxyNotice(const AppLocalizations& l10n, bool on, bool connected) {
  if (!on) return l10n.systemProxyNowOff();
  return connected ? l10n.systemProxyNowOn() : l10n.systemProxyOnConnect();
}

void ToolsViewModel::setSystemProxy(bool on) {
  // Setting the value already held neither writes nor shows a notice.
  if (on == systemProxy_) return;
  viewkit::settingsOf([this]() -> state::Container& { return container(); }, networkSettingProvider)
      ->write("systemProxy", on);
  // The notice is worded from `on`, the value asked for, so it doesn't rely on systemProxy_ having
  // been updated by then.
  if (const auto l10n = currentAppLocalizations())
    views::showScreenNotice(systemProxyNotice(*l10n, on, container().read(isStartProvider)));
}

void ToolsViewModel::openPage(views::PageId page, bool forceFull) {
  views::ViewArgs args;
  args.forceFull = forceFull;
  // A page this build lacks fails loudly in the log; no row offers it.
  container().read(views::viewRequestsProvider)->open(page, std::move(args)).ignore();
}

// The row stores its page as an int for the model; the cast restores the PageId that rebuildRows
// put there.
void ToolsViewModel::openRow(const QString& key) {
  if (const ToolPageRow* row = rows_.find(key.toStdString()))
    openPage(static_cast<views::PageId>(row->page), row->forceFull);
}

void ToolsViewModel::openGeneral() { openPage(views::PageId::GeneralSettings); }
void ToolsViewModel::openAdvancedConfig() { openPage(views::PageId::AdvancedConfig); }
void ToolsViewModel::openCustomResources() { openPage(views::PageId::CustomResources); }
void ToolsViewModel::openBackup() { openPage(views::PageId::Backup); }
void ToolsViewModel::openHotKeys() { openPage(views::PageId::HotKeys); }
void ToolsViewModel::openDisclaimer() { openPage(views::PageId::Disclaimer); }
void ToolsViewModel::openTheme() { openPage(views::PageId::Theme); }
void ToolsViewModel::openDeveloper() {
  // Checked here as well as by the row's visibility, so a call from elsewhere opens nothing
  // outside developer mode.
  if (developerMode_) openPage(views::PageId::Developer);
}
void ToolsViewModel::openAbout() { openPage(views::PageId::About); }

}  // namespace tw::preferences

#include "moc_tools_view_model.cpp"
