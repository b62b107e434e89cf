// ResourcesViewModel: the resources page: the geo data files and the remote icon sets, rule
// providers and scripts with their sizes and ages, updating one or all of them, a geo file's
// download URL, copying a link, and the periodic update with its interval.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/icon_set.h"
#include "models/app/script.h"
#include "models/clash/geo_resource.h"
#include "platform/state/async_value.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/operation.h"
#include "viewkit/view_model.h"
#include "views/resources/resource_rows.h"

namespace tw::resources {

class ResourcesViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  // Each section's rows, keyed by item key; roles as ResourceRow's fields. A section without
  // rows is not shown.
  Q_PROPERTY(QAbstractItemModel* geoRows READ geoRows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* iconSetRows READ iconSetRows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* ruleProviderRows READ ruleProviderRows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* scriptRows READ scriptRows CONSTANT FINAL)
  Q_PROPERTY(int iconSetCount READ iconSetCount NOTIFY changed FINAL)
  Q_PROPERTY(int ruleProviderCount READ ruleProviderCount NOTIFY changed FINAL)
  Q_PROPERTY(int scriptCount READ scriptCount NOTIFY changed FINAL)
  Q_PROPERTY(bool autoUpdate READ autoUpdate NOTIFY changed FINAL)
  // "24 hours".
  Q_PROPERTY(QString intervalText READ intervalText NOTIFY changed FINAL)
  // Whether any of the page's items is updating: the app bar's busy mark.
  Q_PROPERTY(bool anyUpdating READ anyUpdating NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::Operation* updateAllOperation READ updateAllOperation CONSTANT FINAL)

 public:
  // Loading until the three stored lists are first known.
  enum class State { Loading, Loaded };
  Q_ENUM(State)
  using RowModel = ui::TypedListModel<ResourceRow>;

  explicit ResourcesViewModel(QObject* parent = nullptr);
  explicit ResourcesViewModel(state::Container* container, QObject* parent = nullptr);

  State state() const { return loaded_ ? State::Loaded : State::Loading; }
  QAbstractItemModel* geoRows() { return &geo_; }
  QAbstractItemModel* iconSetRows() { return &iconSetRows_; }
  QAbstractItemModel* ruleProviderRows() { return &ruleProvidersRows_; }
  QAbstractItemModel* scriptRows() { return &scriptsRows_; }
  int iconSetCount() const { return static_cast<int>(iconSetRows_.rows().size()); }
  int ruleProviderCount() const { return static_cast<int>(ruleProvidersRows_.rows().size()); }
  int scriptCount() const { return static_cast<int>(scriptsRows_.rows().size()); }
  // The row of a key in any section; null when none has it.
  const ResourceRow* row(const std::string& key) const;
  bool autoUpdate() const { return autoUpdate_; }
  QString intervalText() const { return intervalText_; }
  bool anyUpdating() const { return anyUpdating_; }
  ui::Operation* updateAllOperation() { return &updateAll_; }

  // The row's update, through the safe runner titled with the row's title.
  Q_INVOKABLE void sync(const QString& key);
  // A geo row's URL dialog; nothing for any other row.
  Q_INVOKABLE void edit(const QString& key);
  Q_INVOKABLE void copyLink(const QString& key);
  Q_INVOKABLE void updateAll();
  Q_INVOKABLE void setAutoUpdate(bool on);
  Q_INVOKABLE void editInterval();
  // The icon sets page, where sets are imported, renamed, ordered and previewed.
  Q_INVOKABLE void openIconSets();

 signals:
  void changed();

 private:
  void listsChanged();
  void readFile(const std::string& key);
  void rebuild();

  std::optional<state::AsyncValue<std::vector<IconSet>>> iconSets_;
  std::optional<state::AsyncValue<std::vector<ClashProvider>>> ruleProviders_;
  std::optional<state::AsyncValue<std::vector<Script>>> scripts_;
  bool loaded_ = false;
  ListedResources listed_;
  GeoXUrl geoUrls_;
  int interval_ = 24;
  bool autoUpdate_ = false;
  QString intervalText_;
  bool anyUpdating_ = false;
  std::vector<std::string> updating_;
  FileInfos files_;
  RowModel geo_{&ResourceRow::key};
  RowModel iconSetRows_{&ResourceRow::key};
  RowModel ruleProvidersRows_{&ResourceRow::key};
  RowModel scriptsRows_{&ResourceRow::key};
  ui::Operation updateAll_;
};

}  // namespace tw::resources
