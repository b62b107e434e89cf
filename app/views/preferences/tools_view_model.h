// ToolsViewModel: the "Advanced" hub: the further pages of the navigation, the system-proxy
// switch, and the developer row in developer mode. A further page not built has no page id and
// no row.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <vector>

#include "models/app/navigation_state.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/shared/page_ids.h"

namespace tw {
class AppLocalizations;
}

namespace tw::preferences {

// One row of the navigation block: the page's label, its page, and whether it always opens as a
// full page (moreFull) rather than in a side sheet on a wide window.
struct NavigationRow {
  PageLabel label = PageLabel::profiles;
  views::PageId page = views::PageId::Profiles;
  bool forceFull = false;
  bool operator==(const NavigationRow&) const = default;
};

// The selected items in their order; an item whose page is not built is left out.
std::vector<NavigationRow> navigationRowsOf(const MoreToolsSelectorState& state);

// The Settings section's footnote: a line for each of the advanced configuration and custom
// profile resources rows the hub shows, none for a row it does not.
QString settingsFooterOf(const AppLocalizations& l10n, bool advancedConfigRow, bool resourcesRow);
// What a turn of the system-proxy switch did, for the notice it gives.
QString systemProxyNotice(const AppLocalizations& l10n, bool on, bool connected);

// The row the hub shows for a further page; its fields are the delegate's roles.
struct ToolPageRow {
  std::string key;  // the label's name
  std::string title;
  std::string glyph;
  int page = 0;  // the PageId
  bool forceFull = false;
  bool operator==(const ToolPageRow&) const = default;

  static constexpr std::string_view recordName = "ToolPageRow";
  template <class Self = ToolPageRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("title", &Self::title), field("glyph", &Self::glyph),
        field("page", &Self::page), field("forceFull", &Self::forceFull));
    return table;
  }
};

class ToolsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // Roles as ToolPageRow's fields.
  Q_PROPERTY(QAbstractItemModel* navigationRows READ navigationRows CONSTANT FINAL)
  Q_PROPERTY(bool developerRowShown READ developerRowShown NOTIFY changed FINAL)
  Q_PROPERTY(bool systemProxy READ systemProxy NOTIFY changed FINAL)
  Q_PROPERTY(QString settingsFooter READ settingsFooter NOTIFY changed FINAL)

 public:
  using RowModel = ui::TypedListModel<ToolPageRow>;

  explicit ToolsViewModel(QObject* parent = nullptr);
  explicit ToolsViewModel(state::Container* container, QObject* parent = nullptr);

  QAbstractItemModel* navigationRows() { return &rows_; }
  const RowModel& rowsModel() const { return rows_; }
  bool developerRowShown() const { return developerMode_; }
  bool systemProxy() const { return systemProxy_; }
  QString settingsFooter() const { return footer_; }

  // Writes the setting through its field table, as the Network page's row does.
  Q_INVOKABLE void setSystemProxy(bool on);
  // The page of the navigation row with this key: a side sheet on a wide window unless the row
  // wants a full page. A key without a row opens nothing.
  Q_INVOKABLE void openRow(const QString& key);
  Q_INVOKABLE void openGeneral();
  // The two menus: network, DNS, added rules and scripts; the custom profiles' resources.
  Q_INVOKABLE void openAdvancedConfig();
  Q_INVOKABLE void openCustomResources();
  Q_INVOKABLE void openBackup();
  Q_INVOKABLE void openHotKeys();
  Q_INVOKABLE void openDisclaimer();
  Q_INVOKABLE void openTheme();
  // Developer mode only, as its row.
  Q_INVOKABLE void openDeveloper();
  Q_INVOKABLE void openAbout();

 signals:
  void changed();

 private:
  void rebuildRows();
  void openPage(views::PageId page, bool forceFull = false);

  RowModel rows_{&ToolPageRow::key};
  MoreToolsSelectorState selector_;
  bool developerMode_ = false;
  bool systemProxy_ = true;
  QString footer_;
};

}  // namespace tw::preferences
