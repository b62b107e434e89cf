#include "views/preferences/tools_view_model.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/enum_labels.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/state/navigation/navigation_providers.h"
#include "views/shared/view_files.h"

namespace tw::preferences {

QString pageFileOf(PageLabel label) {
  const std::string_view text = Enum<PageLabel>::name(label);
  QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name + QStringLiteral("View.qml");
}

std::vector<NavigationRow> navigationRowsOf(const MoreToolsSelectorState& state,
                                            bool (*built)(const QString& file)) {
  std::vector<NavigationRow> rows;
  for (const NavigationItem& item : state.navigationItems) {
    NavigationRow row{item.label, pageFileOf(item.label),
                      item.offeredIn(NavigationItemMode::moreFull)};
    if (built && !built(row.file)) continue;
    rows.push_back(std::move(row));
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

void ToolsViewModel::rebuildRows() {
  const auto l10n = currentAppLocalizations();
  std::vector<views::ValueRow> rows;
  for (const NavigationRow& r : navigationRowsOf(selector_, &views::viewFileBuilt)) {
    QString glyph;
    for (const NavigationItem& item : selector_.navigationItems)
      if (item.label == r.label) glyph = QString::fromStdString(item.glyph);
    rows.push_back({std::string(Enum<PageLabel>::name(r.label)),
                    {{"title", l10n ? label(r.label, *l10n) : QString()},
                     {"glyph", glyph},
                     {"source", views::viewFileUrl(r.file)},
                     {"forceFull", r.forceFull}}});
  }
  rows_.setRows(rows);
  const QString footer =
      l10n ? l10n->advancedConfigDesc() + QLatin1Char('\n') + l10n->customProfileResourcesDesc()
           : QString();
  assign(footer_, footer, &ToolsViewModel::changed);
}

bool ToolsViewModel::advancedConfigOffered() const {
  return views::viewFileBuilt(QStringLiteral("AdvancedConfigView.qml"));
}
bool ToolsViewModel::customResourcesOffered() const {
  return views::viewFileBuilt(QStringLiteral("CustomResourcesView.qml"));
}
bool ToolsViewModel::generalOffered() const {
  return views::viewFileBuilt(QStringLiteral("GeneralView.qml"));
}
bool ToolsViewModel::themeOffered() const {
  return views::viewFileBuilt(QStringLiteral("ThemeView.qml"));
}

void ToolsViewModel::setSystemProxy(bool on) {
  container().notifier(networkSettingProvider).update([on](NetworkProps p) {
    p.systemProxy = on;
    return p;
  });
}

}  // namespace tw::preferences

#include "moc_tools_view_model.cpp"
