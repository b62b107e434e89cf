// The two menus of the core's settings: "Advanced configuration" (network, DNS, added rules,
// scripts) and "Custom profile resources" (proxies, rule providers, filters, icon sets). Both are
// one table of entries, each with the page it opens; an entry whose page is not built has none
// and is not offered.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/shared/page_ids.h"

namespace tw {
class AppLocalizations;
}

namespace tw::views {

TW_ENUM(ConfigMenu, advancedConfig, customResources);

struct ConfigMenuEntry {
  ConfigMenu menu;
  std::string_view key;
  // A catalog key, or a text the catalog does not hold, the same in every language ("DNS").
  std::string_view title;
  std::string_view glyph;
  std::optional<PageId> page;  // none: not built yet
};

// The entries in their order on each menu.
inline constexpr std::array kConfigMenuEntries = {
    ConfigMenuEntry{ConfigMenu::advancedConfig, "network", "network", "key",
                    PageId::NetworkSettings},
    ConfigMenuEntry{ConfigMenu::advancedConfig, "dns", "DNS", "servers", PageId::GlobalDns},
    ConfigMenuEntry{ConfigMenu::advancedConfig, "addedRules", "addedRules", "list",
                    PageId::AddedRules},
    ConfigMenuEntry{ConfigMenu::advancedConfig, "script", "script", "code", PageId::Scripts},
    ConfigMenuEntry{ConfigMenu::customResources, "proxies", "proxies", "globe",
                    PageId::CustomProxies},
    ConfigMenuEntry{ConfigMenu::customResources, "ruleProviders", "ruleProviders", "archive",
                    PageId::RuleProviders},
    ConfigMenuEntry{ConfigMenu::customResources, "filters", "filters", "sort", PageId::Filters},
    ConfigMenuEntry{ConfigMenu::customResources, "iconSets", "iconSets", "picture",
                    PageId::IconSets},
};

// A menu's title key: "advancedConfig", "customProfileResources".
std::string_view configMenuTitle(ConfigMenu menu);
// Whether a menu offers any entry (its row on the hub shows only then).
bool configMenuOffered(ConfigMenu menu);

struct ConfigMenuRow {
  std::string key;
  std::string title;
  std::string glyph;
  int page = 0;  // the PageId
  bool operator==(const ConfigMenuRow&) const = default;

  static constexpr std::string_view recordName = "ConfigMenuRow";
  template <class Self = ConfigMenuRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key), field("title", &Self::title),
                        field("glyph", &Self::glyph), field("page", &Self::page));
    return table;
  }
};

// The menu's offered entries, titled in the user's language.
std::vector<ConfigMenuRow> configMenuRows(ConfigMenu menu, const AppLocalizations& l10n);

class ConfigMenuModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  enum Menu { AdvancedConfig, CustomResources };
  Q_ENUM(Menu)

 private:
  Q_PROPERTY(Menu menu READ menu WRITE setMenu NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // Roles as ConfigMenuRow's fields.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)

 public:
  explicit ConfigMenuModel(state::Container* container = nullptr, QObject* parent = nullptr);

  Menu menu() const { return menu_; }
  void setMenu(Menu menu);
  QString title() const { return title_; }
  QAbstractItemModel* rows() { return &rows_; }
  const ui::TypedListModel<ConfigMenuRow>& rowModel() const { return rows_; }

  // The entry's page; a key without a row opens nothing.
  Q_INVOKABLE void openRow(const QString& key);

 signals:
  void changed();

 private:
  void rebuild();

  Menu menu_ = AdvancedConfig;
  QString title_;
  ui::TypedListModel<ConfigMenuRow> rows_{&ConfigMenuRow::key};
};

}  // namespace tw::views
