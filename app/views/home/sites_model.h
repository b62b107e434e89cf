// SitesModel: the sites page: its categories with their sites (name, address, favicon, letter)
// and opening a site outside the application.
#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <string_view>
#include <vector>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"

namespace tw::home {

// One category of the page, keyed by its place in the site table.
struct SiteCategoryRow {
  int group = 0;
  std::string label;  // in the current language
  bool operator==(const SiteCategoryRow&) const = default;

  static constexpr std::string_view recordName = "SiteCategoryRow";
  template <class Self = SiteCategoryRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("group", &Self::group), field("label", &Self::label));
    return table;
  }
};

// One site of a category, keyed by its address.
struct SiteRow {
  std::string url;
  std::string name;
  std::string icon;    // the favicon's address; empty: the letter shows
  std::string letter;  // the name's first character, upper case
  bool operator==(const SiteRow&) const = default;

  static constexpr std::string_view recordName = "SiteRow";
  template <class Self = SiteRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("url", &Self::url), field("name", &Self::name),
                        field("icon", &Self::icon), field("letter", &Self::letter));
    return table;
  }
};

class SitesModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // Roles as SiteCategoryRow's fields, in table order.
  Q_PROPERTY(QAbstractItemModel* categories READ categories CONSTANT FINAL)

 public:
  using CategoryModel = ui::TypedListModel<SiteCategoryRow>;
  using SiteModel = ui::TypedListModel<SiteRow>;

  explicit SitesModel(QObject* parent = nullptr);
  explicit SitesModel(state::Container* container, QObject* parent = nullptr);
  ~SitesModel() override;

  QAbstractItemModel* categories() { return &categories_; }
  const CategoryModel& categoryModel() const { return categories_; }
  // The sites of a category (its `group`), roles as SiteRow's fields; null for no such group.
  Q_INVOKABLE QAbstractItemModel* sitesOf(int group) const;
  Q_INVOKABLE int columnsFor(double width) const;
  Q_INVOKABLE void open(const QString& url);

 private:
  void rebuild();

  CategoryModel categories_{&SiteCategoryRow::group};
  // Children of this model, so QML never takes them for its own.
  std::vector<SiteModel*> sites_;
};

// Hands a URI to the external launcher; a refusal is a failure the user sees.
async::Future<void> launchExternal(state::Container& container, const std::string& uri);

}  // namespace tw::home
