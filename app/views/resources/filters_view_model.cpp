/*
 * Connects the generic list page to the filters kept in the application settings. config() gives
 * the page the callbacks it reads, draws, searches and changes the list through. A change builds a
 * whole new list and hands it to save; the settings then deliver it to the select callback, which
 * replaces filters_ and refreshes the page, so filters_ is not edited in place. It is null until
 * the first delivery, which is why the operations test it first.
 */
#include "views/resources/filters_view_model.h"

#include <QPointer>
#include <QQmlEngine>
#include <set>
#include <utility>

#include "providers/config/settings_providers.h"
#include "providers/custom_profile/filter_check.h"
#include "ui/form/form_messages.h"
#include "views/resources/filter_form.h"
#include "views/shared/view_requests.h"

namespace tw::resources {

FiltersViewModel::FiltersViewModel(QObject* parent) : FiltersViewModel(nullptr, parent) {}

FiltersViewModel::FiltersViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // Made before the select, whose callback calls page_->refresh().
  page_ = new Page(this, config());
  select(
      appSettingProvider, [](const AppSettingProps& a) { return a.filters; },
      [this](const std::vector<Filter>& list) {
        // A new list each time: a holder of the pointer handed out by c.items keeps an unchanged
        // list.
        filters_ = std::make_shared<const std::vector<Filter>>(list);
        page_->refresh();
      });
}

FiltersViewModel::Page::Config FiltersViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("filters");
  const ui::TextArg args[] = {c.title};
  c.emptyText = ui::form::text("nullTip", args);
  c.items = [this] { return filters_; };
  c.keyOf = [](const Filter& f) { return f.label; };
  c.row = [](const Filter& f, Page::RowState s) {
    return FilterRow{f.label, f.regex, s.selecting, s.selected};
  };
  c.searchTerms = [](const Filter& f) -> std::vector<std::optional<QString>> {
    return {QString::fromStdString(f.label), QString::fromStdString(f.regex)};
  };
  c.add = [this] { openForm(std::nullopt); };
  c.reorder = [this](int from, int to) {
    if (!filters_ || from < 0 || to < 0 || from >= static_cast<int>(filters_->size()) ||
        to >= static_cast<int>(filters_->size()))
      return;
    std::vector<Filter> next = *filters_;
    Filter moved = next[static_cast<size_t>(from)];
    next.erase(next.begin() + from);
    // `to` is the place after the removal: moving 0 to 2 in A, B, C, D leaves B, C, D and then
    // gives B, C, A, D. The largest `to` let through equals the shortened list's size, which
    // inserts at the end.
    next.insert(next.begin() + to, std::move(moved));
    save(std::move(next));
  };
  c.remove = [this](const std::vector<std::string>& labels) {
    if (!filters_) return;
    const std::set<std::string> drop(labels.begin(), labels.end());
    std::vector<Filter> next;
    for (const Filter& f : *filters_)
      if (!drop.contains(f.label)) next.push_back(f);
    save(std::move(next));
  };
  return c;
}

void FiltersViewModel::save(std::vector<Filter> list) {
  // Starts from the settings as the update receives them and replaces only the filters, so the
  // other settings keep their values.
  container().notifier(appSettingProvider).update([&](AppSettingProps a) {
    a.filters = std::move(list);
    return a;
  });
}

void FiltersViewModel::tap(const QString& key) {
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  if (!filters_) return;
  for (const Filter& f : *filters_)
    if (f.label == key.toStdString()) {
      openForm(f);
      return;
    }
}

void FiltersViewModel::openForm(const std::optional<Filter>& editing) {
  FilterForm::Config config;
  config.editing = editing;
  // The edited filter's own label is left out, or saving it under an unchanged name would be
  // reported as already existing.
  if (filters_)
    for (const Filter& f : *filters_)
      if (!editing || f.label != editing->label) config.taken.insert(f.label);
  // The check captures the container and not this, so it does not depend on the view model still
  // being there.
  state::Container* c = &container();
  config.check = [c](std::string regex) {
    return checkFilters(*c, {std::move(regex)})
        .then([](const std::optional<std::vector<std::string>>& answers) {
          // No answer: the core could not be asked, and the filter goes in unchecked.
          std::optional<QString> complaint;
          // One expression was sent, so the first answer is its own; an empty text means it was
          // accepted.
          if (answers && !answers->empty() && !answers->front().empty())
            complaint = QString::fromStdString(answers->front());
          return complaint;
        });
  };
  // The request owns the form; the filter is kept as the form accepts it.
  auto* form = new FilterForm(std::move(config));
  // The QML engine may otherwise claim a parentless object and delete it during garbage
  // collection.
  QQmlEngine::setObjectOwnership(form, QQmlEngine::CppOwnership);
  // The filter is copied out on acceptance, so the continuation below need not touch the form.
  auto accepted = std::make_shared<std::optional<Filter>>();
  QObject::connect(form, &FilterForm::accepted, form,
                   [form, accepted] { *accepted = form->result(); });
  views::ViewArgs args;
  args.subject = form;
  QPointer<FiltersViewModel> self(this);
  c->read(views::viewRequestsProvider)
      ->open(views::PageId::FilterForm, std::move(args))
      .then([self, accepted, editing](const views::ViewResult& result) {
        if (!result || !*accepted || !self || !self->filters_) return;
        // Built on the list as it is now, since it may have changed while the form was open.
        std::vector<Filter> next = *self->filters_;
        if (!editing) {
          next.push_back(**accepted);
        } else {
          // Found by the label it had on opening, as the new one may differ, and replaced in its
          // place. If it has been deleted meanwhile, nothing is replaced.
          for (Filter& f : next)
            if (f.label == editing->label) f = **accepted;
        }
        self->save(std::move(next));
      })
      .ignore();
}

}  // namespace tw::resources

#include "moc_filters_view_model.cpp"
