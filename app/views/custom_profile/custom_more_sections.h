// CustomMoreSections: the custom profile's "More" page: the dialer proxies, NTP, sniffer and TUN
// rows, each with its status (plain, or in the error colour where the section has problems) and
// the page it opens. A row whose page is not built is not offered.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "models/clash/profile_overrides.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/custom_profile_overview.h"

namespace tw::views {

struct MoreFacts {
  int64_t dialers = 0;  // dialer links of proxies some group lists
  bool dialerIssues = false;
  bool ntpIssues = false;
  bool ntp = false;
  bool sniffer = false;
  int64_t tunSettings = 0;
};

// Dialer proxy, NTP, Sniffer, TUN, in this order, each with its page.
std::vector<OverviewRow> moreRows(const MoreFacts& facts, const AppLocalizations& l10n);
// The page a More row opens; none for a page not built yet.
std::optional<PageId> morePageOf(std::string_view key);

class CustomMoreSections : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged FINAL)
  // Roles as OverviewRow's fields.
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)

 public:
  using RowModel = ui::TypedListModel<OverviewRow>;

  explicit CustomMoreSections(state::Container* container = nullptr, QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  // Taken once.
  void setProfileId(const QString& id);
  QAbstractItemModel* rows() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }

  // The row's page for this profile.
  Q_INVOKABLE void openRow(const QString& key);

 signals:
  void profileIdChanged();

 private:
  void bind(int64_t id);
  void rebuild();

  std::optional<int64_t> id_;
  MoreFacts facts_;
  RowModel rows_{&OverviewRow::key};
};

}  // namespace tw::views
