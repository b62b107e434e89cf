// ProviderOptionsViewModel: the options sheet of one proxy provider of a custom profile: its
// name filters, then a row for each optional setting it carries and "Add setting" while one is
// left. The options live in proxyProviderOptionsProvider, seeded in the sheet's own scope from
// the profile's overrides; every row writes that holder at once, and only the save writes the
// profile (and closes the sheet).
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "providers/custom_profile/editor_providers.h"
#include "providers/custom_profile/group_members.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/edited_record.h"
#include "viewkit/view_model.h"
#include "views/custom_profile/provider_options.h"

namespace tw::views {

struct ProviderOptionRow {
  std::string key;   // the option's name, or "add"
  std::string kind;  // text, number, toggle, choice or add
  std::string label;
  std::string value;
  std::string unit;
  bool checked = false;
  int maxLength = 0;
  int position = 0;  // ItemPosition in the section

  bool operator==(const ProviderOptionRow&) const = default;
  static constexpr std::string_view recordName = "ProviderOptionRow";
  template <class Self = ProviderOptionRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key).named("optionKey"), field("kind", &Self::kind),
                        field("label", &Self::label), field("value", &Self::value),
                        field("unit", &Self::unit), field("checked", &Self::checked),
                        field("maxLength", &Self::maxLength), field("position", &Self::position));
    return table;
  }
};

struct ProviderFilterRow {
  std::string key;   // kind:index, or "add"
  std::string kind;  // filter, excludeFilter or add
  std::string pattern;
  std::string label;
  int position = 0;

  bool operator==(const ProviderFilterRow&) const = default;
  static constexpr std::string_view recordName = "ProviderFilterRow";
  template <class Self = ProviderFilterRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("key", &Self::key).named("filterKey"), field("kind", &Self::kind),
                        field("pattern", &Self::pattern), field("label", &Self::label),
                        field("position", &Self::position));
    return table;
  }
};

class ProviderOptionsViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY changed FINAL)
  // The provider's name, which is also the title.
  Q_PROPERTY(QString providerName READ providerName WRITE setProviderName NOTIFY changed FINAL)
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
  // The text rows take the held values afresh when this changes.
  Q_PROPERTY(int formGeneration READ formGeneration NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* filters READ filters CONSTANT FINAL)
  Q_PROPERTY(tw::ui::ScopedContainer* scope READ scope NOTIFY changed FINAL)

 public:
  using RowModel = ui::TypedListModel<ProviderOptionRow>;
  using FilterModel = ui::TypedListModel<ProviderFilterRow>;
  explicit ProviderOptionsViewModel(state::Container* container = nullptr,
                                    QObject* parent = nullptr);

  QString profileId() const { return id_ ? QString::number(*id_) : QString(); }
  void setProfileId(const QString& id);
  QString providerName() const { return QString::fromStdString(name_); }
  void setProviderName(const QString& name);
  bool loaded() const { return record_.seeded(); }
  int formGeneration() const { return generation_; }
  QAbstractItemModel* rows() { return &rows_; }
  QAbstractItemModel* filters() { return &filters_; }
  const RowModel& rowModel() const { return rows_; }
  const FilterModel& filterModel() const { return filters_; }
  ui::ScopedContainer* scope() const { return record_.scope(); }
  const std::vector<ProviderOption>& shown() const { return shown_; }
  // The held options; empty ones until loaded.
  ProxyProviderOptions held() const;

  Q_INVOKABLE void setText(const QString& key, const QString& text);
  Q_INVOKABLE void toggle(const QString& key);
  // The IP version: one of its five values.
  Q_INVOKABLE void pick(const QString& key);
  // "Add setting": one of the options not shown, by section.
  Q_INVOKABLE void addSetting();
  Q_INVOKABLE void remove(const QString& key);
  // A filter or an exclude filter: its kind, then its pattern.
  Q_INVOKABLE void addFilter();
  Q_INVOKABLE void removeFilter(const QString& key);
  // Writes the held options into the profile and closes the sheet.
  Q_INVOKABLE void save();

 signals:
  void changed();
  void closeRequested();

 private:
  void start();
  void rebuild();
  void update(const std::function<ProxyProviderOptions(ProxyProviderOptions)>& change);
  void appendFilter(MemberKind kind, const std::string& pattern);

  std::optional<int64_t> id_;
  std::string name_;
  bool named_ = false;
  int generation_ = 0;
  std::vector<ProviderOption> shown_;
  ui::EditedRecord<ProxyProviderOptionsProvider> record_{proxyProviderOptionsProvider};
  state::Subscription heldSub_;
  RowModel rows_{&ProviderOptionRow::key};
  FilterModel filters_{&ProviderFilterRow::key};
};

}  // namespace tw::views
