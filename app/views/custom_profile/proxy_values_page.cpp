/*
 * Lets the user view and change one multi-valued setting of the held proxy, handling a value list
 * and a map alike as key/value pairs. entriesOf turns the proxy into pairs, a list action or a
 * closed dialog changes a fresh copy of them, and save builds a new proxy from the result and puts
 * it in customProxyProvider. The watch on that provider then rebuilds entries_ and the rows, so
 * the actions don't touch entries_ themselves. target_.mapField decides in each of these steps
 * which of the two shapes applies.
 */
#include "views/custom_profile/proxy_values_page.h"

#include <QPointer>
#include <algorithm>
#include <set>

#include "providers/custom_profile/editor_providers.h"
#include "record/ordered_map.h"
#include "ui/form/form_messages.h"
#include "ui/form/list_entry_form.h"
#include "viewkit/map_entry_form.h"

namespace tw::views {
namespace {

// Header names and the like: longer keys are refused by the entry form.
constexpr int kEntryKeyMaxLength = 64;

// The dialog callbacks below capture this pointer, which keeps the form alive until result() has
// been read.
template <class F>
std::shared_ptr<F> ownedForm(typename F::Config config) {
  // Deleted a turn after the dialog closed: its bindings still read it while it goes.
  return std::shared_ptr<F>(new F(std::move(config)), [](F* f) { f->deleteLater(); });
}

}  // namespace

ProxyValuesPage::ProxyValuesPage(state::Container& scope, Target target, QObject* parent)
    : ui::ViewModel(&scope, parent), target_(std::move(target)) {
  Page::Config c;
  c.title = target_.title;
  const ui::TextArg args[] = {target_.title};
  c.emptyText = ui::form::text("nullTip", args);
  c.items = [this] { return entries_; };
  c.keyOf = [](const Entry& e) { return e.first; };
  // On a value list key and value are the same text, so the second column stays empty instead of
  // repeating the title.
  c.row = [this](const Entry& e, Page::RowState s) {
    return ProxyValueRow{e.first, target_.mapField ? e.second : std::string(), s.selected,
                         s.selecting};
  };
  c.add = [this] { add(); };
  // `to` is the index the entry has once it has been taken out. Moving 0 to 2 in a, b, c first
  // leaves b, c and then inserts at 2, giving b, c, a. The largest `to` allowed, size - 1, is
  // therefore the end of the shortened list and still a valid insert position.
  c.reorder = [this](int from, int to) {
    std::vector<Entry> entries = entriesOf(held());
    if (from < 0 || to < 0 || from >= static_cast<int>(entries.size()) ||
        to >= static_cast<int>(entries.size()))
      return;
    Entry moved = std::move(entries[static_cast<size_t>(from)]);
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, std::move(moved));
    save(entries);
  };
  // Matching goes by key. On a value list the key is the value itself, so equal values are removed
  // together.
  c.remove = [this](const std::vector<std::string>& keys) {
    const std::set<std::string> gone(keys.begin(), keys.end());
    std::vector<Entry> entries = entriesOf(held());
    std::erase_if(entries, [&](const Entry& e) { return gone.contains(e.first); });
    save(entries);
  };
  page_ = new Page(this, std::move(c));
  // The callback uses page_, so the page has to exist before the watch is set up.
  watch(customProxyProvider, [this](const CustomProxy& p) {
    entries_ = std::make_shared<const std::vector<Entry>>(entriesOf(p));
    page_->refresh();
  });
}

// With the container gone this gives a default proxy. save checks the container again and returns
// early, so that default isn't written back.
CustomProxy ProxyValuesPage::held() const {
  state::Container* c = liveContainer();
  return c ? c->read(customProxyProvider) : CustomProxy();
}

std::vector<ProxyValuesPage::Entry> ProxyValuesPage::entriesOf(const CustomProxy& p) const {
  std::vector<Entry> out;
  if (target_.mapField) {
    for (const auto& [key, value] : p.stringMapOf(*target_.mapField)) out.emplace_back(key, value);
  } else {
    for (const std::string& v : p.stringsOf(target_.path)) out.emplace_back(v, v);
  }
  return out;
}

// The proxy is read again here and just the target's setting is replaced on it, so changes made
// elsewhere in the editor survive.
void ProxyValuesPage::save(const std::vector<Entry>& entries) {
  state::Container* c = liveContainer();
  if (!c) return;
  const CustomProxy now = c->read(customProxyProvider);
  CustomProxy next;
  if (target_.mapField) {
    OrderedMap<std::string> map;
    for (const Entry& e : entries) map.set(e.first, e.second);
    next = now.withEntries(*target_.mapField, map);
  } else {
    // No values: no key.
    Json values = Json::array();
    for (const Entry& e : entries) values.push_back(e.second);
    next = now.withValueAt(target_.path, entries.empty() ? Json() : values);
  }
  c->notifier(customProxyProvider).setValue(std::move(next));
}

void ProxyValuesPage::tap(const QString& key) {
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  edit(key.toStdString());
}

void ProxyValuesPage::add() {
  if (target_.mapField)
    askEntries(std::nullopt);
  else
    askValues(std::nullopt);
}

// Looks the key up in the held proxy rather than in the rows shown; a key that is no longer there
// opens no dialog.
void ProxyValuesPage::edit(const std::string& key) {
  for (const Entry& e : entriesOf(held()))
    if (e.first == key) {
      if (target_.mapField)
        askEntries(e);
      else
        askValues(e.second);
      return;
    }
}

// Without `editing` the accepted values are appended; with it, the first result replaces the old
// value in place. Editing b to c in a, b gives a, c.
void ProxyValuesPage::askValues(std::optional<std::string> editing) {
  std::vector<std::string> values;
  for (const Entry& e : entriesOf(held())) values.push_back(e.second);
  auto form = ownedForm<ui::ListEntryForm>(
      {std::move(values), editing, target_.maxLength, target_.title, {}});
  QPointer<ProxyValuesPage> self(this);
  dialogs()
      ->listEntry(form)
      .then([self, form, editing](const bool& accepted) {
        if (!self || !accepted || form->result().empty()) return;
        // The list is read anew after the dialog, since the held proxy may have changed while it
        // was open. If the edited value has gone by then, the loop matches nothing and the entries
        // are saved as they stand.
        std::vector<Entry> entries = self->entriesOf(self->held());
        if (!editing) {
          for (const std::string& v : form->result()) entries.emplace_back(v, v);
        } else {
          const std::string& with = form->result().front();
          for (Entry& e : entries)
            if (e.second == *editing) e = {with, with};
        }
        self->save(entries);
      })
      .ignore();
}

// Dereferences mapField, so it may be called for a map target only; add and edit both test that
// first.
void ProxyValuesPage::askEntries(std::optional<Entry> editing) {
  const ProxyField field = *target_.mapField;
  const std::set<std::string> owned = CustomProxy::ownedKeysOf(field);
  ui::MapEntryForm::Config config;
  for (const Entry& e : entriesOf(held())) config.entries.push_back(e);
  config.editing = editing;
  config.keyMaxLength = kEntryKeyMaxLength;
  config.valueMaxLength = target_.maxLength;
  config.mapTitle = target_.title;
  // Besides the present entries, the form is given the keys CustomProxy counts as its own for this
  // field.
  config.moreTaken.assign(owned.begin(), owned.end());
  // HTTP header names ignore case, so Host and host name the same header.
  config.ignoreKeyCase = true;
  auto form = ownedForm<ui::MapEntryForm>(std::move(config));
  QPointer<ProxyValuesPage> self(this);
  dialogs()
      ->mapEntry(form)
      .then([self, form, editing](const bool& accepted) {
        if (!self || !accepted || form->result().empty()) return;
        std::vector<Entry> entries = self->entriesOf(self->held());
        if (!editing) {
          entries.insert(entries.end(), form->result().begin(), form->result().end());
        } else {
          // The entry is found by its old key and overwritten as a pair, so a renamed key keeps
          // its position in the map's order.
          for (Entry& e : entries)
            if (e.first == editing->first) e = form->result().front();
        }
        self->save(entries);
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_proxy_values_page.cpp"
