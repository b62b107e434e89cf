// CustomProvidersViewModel: the "External resources" page of one custom profile: the proxy
// providers its groups use and the rule providers its rules and overrides name, from the one
// reference list the overview counts, with when each was last updated and whether it points to
// anything. A proxy provider row opens its options sheet; the page adds, renames and deletes
// nothing.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/clash_provider.h"
#include "models/app/profile.h"
#include "providers/custom_profile/name_index.h"
#include "providers/custom_profile/referenced_providers.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw {
class CustomProfileContext;
}

namespace tw::views {

struct ProviderRow {
  std::string key;      // proxy:<name> or rule:<name>
  std::string kind;     // proxy or rule
  std::string section;  // the section's title
  std::string name;
  std::string info;  // why the reference is broken; empty when it is not
  bool invalid = false;
  bool editable = false;  // a valid proxy provider: a tap edits its options
  double timeMs = 0;      // the last update; 0 when none is known
  int position = 0;       // ItemPosition in its section

  bool operator==(const ProviderRow&) const = default;
  static constexpr std::string_view recordName = "ProviderRow";
  template <class Self = ProviderRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("kind", &Self::kind), field("section", &Self::section),
        field("name", &Self::name), field("info", &Self::info), field("invalid", &Self::invalid),
        field("editable", &Self::editable), field("timeMs", &Self::timeMs),
        field("position", &Self::position));
    return table;
  }
};

class CustomProvidersViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  Q_PROPERTY(bool empty READ empty NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)

 public:
  using RowModel = ui::TypedListModel<ProviderRow>;
  explicit CustomProvidersViewModel(state::Container* container = nullptr,
                                    QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  bool empty() const { return rows_.rows().empty(); }
  QAbstractItemModel* rows() { return &rows_; }
  const RowModel& rowModel() const { return rows_; }

  // A valid proxy provider's row: its options sheet.
  Q_INVOKABLE void edit(const QString& key);
  // An invalid row's info button: why, in an alert.
  Q_INVOKABLE void showInfo(const QString& key);

 signals:
  void changed();

 private:
  struct RuleFile {
    ClashProvider provider;
    std::optional<double> timeMs;
  };
  void rebuild();
  std::optional<double> ruleFileTime(const ClashProvider* provider, const std::string& name);

  std::optional<int64_t> id_;
  ReferencedProviders referenced_;
  std::vector<Profile> profiles_;
  NameMap<int64_t> library_;
  std::optional<std::vector<ClashProvider>> ruleProviders_;
  std::shared_ptr<const CustomProfileContext> context_;
  // The file of a rule provider is read once, and again only when its record changes.
  std::map<std::string, RuleFile> ruleFiles_;
  RowModel rows_{&ProviderRow::key};
};

}  // namespace tw::views
