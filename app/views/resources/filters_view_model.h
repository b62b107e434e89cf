// FiltersViewModel: the filters page over the list page: the user's named expressions over
// proxy names, searched by label and expression, added and edited in the filter form (whose
// expression the core checks), selected and deleted after asking, dragged into order. The list
// is the application settings' filters; a filter is known by its label.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/app_setting_props.h"
#include "record/record.h"
#include "viewkit/list_page.h"
#include "viewkit/view_model.h"

namespace tw::resources {

struct FilterRow {
  std::string label;
  std::string regex;
  bool selecting = false;
  bool selected = false;
  bool operator==(const FilterRow&) const = default;

  static constexpr std::string_view recordName = "FilterRow";
  template <class Self = FilterRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("label", &Self::label), field("regex", &Self::regex),
                        field("selecting", &Self::selecting), field("selected", &Self::selected));
    return table;
  }
};

class FiltersViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::ui::ListPageModel* list READ list CONSTANT FINAL)

 public:
  using Page = ui::ListPage<Filter, std::string, FilterRow>;

  explicit FiltersViewModel(QObject* parent = nullptr);
  explicit FiltersViewModel(state::Container* container, QObject* parent = nullptr);

  ui::ListPageModel* list() { return page_; }
  Page& page() { return *page_; }

  // A tap: toggles while selecting, else opens the form for the filter.
  Q_INVOKABLE void tap(const QString& key);
  // The form for a new filter (none) or for the one with this label.
  void openForm(const std::optional<Filter>& editing);

 private:
  Page::Config config();
  void save(std::vector<Filter> list);

  std::shared_ptr<const std::vector<Filter>> filters_;
  Page* page_ = nullptr;
};

}  // namespace tw::resources
