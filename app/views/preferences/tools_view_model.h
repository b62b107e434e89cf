// ToolsViewModel: the "Advanced" hub: the further pages of the navigation, the system-proxy
// switch, and which of the hub's rows this build offers (a page not built is not shown).
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "models/app/navigation_state.h"
#include "viewkit/view_model.h"
#include "views/shared/value_rows_model.h"

namespace tw::preferences {

// One row of the navigation block: the page's label and file, and whether it always opens as a
// full page (moreFull) rather than in a side sheet on a wide window.
struct NavigationRow {
  PageLabel label = PageLabel::profiles;
  QString file;
  bool forceFull = false;
  bool operator==(const NavigationRow&) const = default;
};

// The selected items in their order; an item whose page file is not built is left out.
std::vector<NavigationRow> navigationRowsOf(const MoreToolsSelectorState& state,
                                            bool (*built)(const QString& file));
// The page file of a further page: "ProfilesView.qml" for profiles.
QString pageFileOf(PageLabel label);

class ToolsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // Roles: key (the label's name), title, glyph, source (the page file's URL), forceFull.
  Q_PROPERTY(QAbstractItemModel* navigationRows READ navigationRows CONSTANT FINAL)
  Q_PROPERTY(bool developerRowShown READ developerRowShown NOTIFY changed FINAL)
  Q_PROPERTY(bool systemProxy READ systemProxy NOTIFY changed FINAL)
  Q_PROPERTY(QString settingsFooter READ settingsFooter NOTIFY changed FINAL)
  Q_PROPERTY(bool advancedConfigOffered READ advancedConfigOffered CONSTANT FINAL)
  Q_PROPERTY(bool customResourcesOffered READ customResourcesOffered CONSTANT FINAL)
  Q_PROPERTY(bool generalOffered READ generalOffered CONSTANT FINAL)
  Q_PROPERTY(bool themeOffered READ themeOffered CONSTANT FINAL)

 public:
  explicit ToolsViewModel(QObject* parent = nullptr);
  explicit ToolsViewModel(state::Container* container, QObject* parent = nullptr);

  QAbstractItemModel* navigationRows() { return &rows_; }
  const views::ValueRowsModel& rowsModel() const { return rows_; }
  bool developerRowShown() const { return developerMode_; }
  bool systemProxy() const { return systemProxy_; }
  QString settingsFooter() const { return footer_; }
  bool advancedConfigOffered() const;
  bool customResourcesOffered() const;
  bool generalOffered() const;
  bool themeOffered() const;

  Q_INVOKABLE void setSystemProxy(bool on);

 signals:
  void changed();

 private:
  void rebuildRows();

  views::ValueRowsModel rows_{{"title", "glyph", "source", "forceFull"}};
  MoreToolsSelectorState selector_;
  bool developerMode_ = false;
  bool systemProxy_ = true;
  QString footer_;
};

}  // namespace tw::preferences
