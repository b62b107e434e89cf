/*
 * Keeps a list of excluded Wi-Fi names and a location-permission flag for a page, and turns the
 * user's actions into changes of the stored list. Data runs in a circle: add, edit, reorder and
 * remove each build a full new list and hand it to save(), which writes it to
 * excludeSSIDsProvider. The watch on that provider is the one place that replaces ssids_ and
 * refreshes the page, so an action never edits ssids_ itself. The two free functions hold the
 * rules for a valid name and for merging it, apart from the dialogs. Dialog and permission answers
 * arrive later, so their callbacks check that the view model still exists.
 */
#include "views/resources/on_demand_view_model.h"

#include <QPointer>
#include <algorithm>
#include <set>
#include <utility>

#include "base/common_print.h"
#include "providers/config/settings_providers.h"
#include "providers/state/location/location_permissions.h"
#include "ui/form/form_messages.h"
#include "viewkit/dialog_port.h"

namespace tw::resources {

std::optional<QString> ssidProblem(const QString& text, const std::vector<std::string>& list,
                                   const std::optional<std::string>& editing) {
  const QString field = ui::form::text("ssid");
  if (text.isEmpty()) return ui::form::emptyTip(field);
  const std::string ssid = text.toStdString();
  // An empty `editing` compares unequal to any string, so an add is checked against the whole
  // list. An edit may keep its own name: with list {a, b} and editing b, "b" passes and "a" is
  // reported as existing.
  if (ssid != editing && std::find(list.begin(), list.end(), ssid) != list.end())
    return ui::form::existsTip(field);
  return std::nullopt;
}

std::vector<std::string> ssidsWith(const std::vector<std::string>& list,
                                   const std::optional<std::string>& editing,
                                   const std::string& ssid) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  // Drops the edited name, earlier copies of the new one and repeats, keeping the first of each in
  // order. With {a, b, c}, editing b and ssid d, the result is {a, c, d}: an edited name moves to
  // the end.
  for (const std::string& s : list)
    if (s != editing && s != ssid && seen.insert(s).second) out.push_back(s);
  out.push_back(ssid);
  return out;
}

OnDemandViewModel::OnDemandViewModel(QObject* parent) : OnDemandViewModel(nullptr, parent) {}

OnDemandViewModel::OnDemandViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The page is created before the watches because the list callback calls it.
  page_ = new Page(this, config());
  watch(excludeSSIDsProvider, [this](const std::vector<std::string>& list) {
    ssids_ = std::make_shared<const std::vector<std::string>>(list);
    page_->refresh();
  });
  watch(locationPermissionsProvider, [this](const WifiSsidPermission& p) {
    assign(granted_, p == WifiSsidPermission::granted, &OnDemandViewModel::changed);
  });
}

OnDemandViewModel::Page::Config OnDemandViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("onDemand");
  c.emptyText = ui::form::text("ssidsEmpty");
  // Null until the first list has arrived; afterwards a shared immutable list, so a reader that
  // holds the pointer is not affected when a later list replaces it.
  c.items = [this] { return ssids_; };
  c.keyOf = [](const std::string& s) { return s; };
  c.row = [](const std::string& s, Page::RowState state) {
    return SsidRow{s, state.selecting, state.selected};
  };
  c.add = [this] { add(); };
  c.reorder = [this](int from, int to) {
    // Indexes that do not fit the current list are ignored, since the iterator arithmetic below
    // needs both in range.
    if (!ssids_ || from < 0 || to < 0 || from >= static_cast<int>(ssids_->size()) ||
        to >= static_cast<int>(ssids_->size()))
      return;
    std::vector<std::string> next = *ssids_;
    std::string moved = next[static_cast<size_t>(from)];
    next.erase(next.begin() + from);
    // `to` is the position in the finished list, counted after the removal. Moving 0 to 2 in {a,
    // b, c, d} erases a, giving {b, c, d}, then inserts it at 2, giving {b, c, a, d}.
    next.insert(next.begin() + to, std::move(moved));
    save(std::move(next));
  };
  c.remove = [this](const std::vector<std::string>& gone) {
    if (!ssids_) return;
    // A set makes each lookup cheap, and names in `gone` that are no longer listed have no effect.
    const std::set<std::string> drop(gone.begin(), gone.end());
    std::vector<std::string> next;
    for (const std::string& s : *ssids_)
      if (!drop.contains(s)) next.push_back(s);
    save(std::move(next));
  };
  // The list deletes without asking.
  c.deleteText = [](const std::vector<std::string>&) { return async::makeReadyFuture(QString()); };
  return c;
}

// Takes the complete new list, not a change to it; whatever the caller leaves out is removed from
// the setting.
void OnDemandViewModel::save(std::vector<std::string> list) {
  container().notifier(excludeSSIDsProvider).setValue(std::move(list));
}

void OnDemandViewModel::tap(const QString& key) {
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  edit(key.toStdString());
}

void OnDemandViewModel::add() { askFor(std::nullopt); }

void OnDemandViewModel::edit(const std::string& ssid) { askFor(ssid); }

void OnDemandViewModel::askFor(std::optional<std::string> editing) {
  // The validator gets a copy of the list as it stands when the dialog opens, so it needs nothing
  // from the view model while the user types.
  const std::vector<std::string> list = ssids_ ? *ssids_ : std::vector<std::string>{};
  ui::InputRequest request;
  request.title = ui::form::text(editing ? "editSsid" : "addSsid");
  request.value = editing ? QString::fromStdString(*editing) : QString();
  request.maxLength = kLimit;
  request.inputMethodHints = Qt::ImhNoAutoUppercase;
  request.validator = [list, editing](const QString& text) {
    return ssidProblem(text, list, editing).value_or(QString());
  };
  QPointer<OnDemandViewModel> self(this);
  dialogs()
      ->input(request)
      .then([self, editing](const std::optional<QString>& text) {
        if (!self || !text || text->isEmpty()) return;
        const std::string ssid = text->toStdString();
        // An unchanged edit stops here; saving it would move the name to the end of the list.
        if (ssid == editing) return;
        // The list is taken again because it may have changed while the dialog was open. If the
        // same name was added meanwhile, ssidsWith() still leaves one copy.
        const std::vector<std::string> now =
            self->ssids_ ? *self->ssids_ : std::vector<std::string>{};
        self->save(ssidsWith(now, editing, ssid));
      })
      .ignore();
}

void OnDemandViewModel::authorize() {
  auto& permissions = container().notifier(locationPermissionsProvider);
  const WifiSsidPermission now = container().read(locationPermissionsProvider);
  if (now == WifiSsidPermission::granted) return;
  // This state goes straight to the guide, without a new request.
  if (now == WifiSsidPermission::permanentlyDenied) {
    showGuide();
    return;
  }
  QPointer<OnDemandViewModel> self(this);
  permissions.request()
      .then([self](const std::optional<WifiSsidPermission>& answer) {
        // An empty answer shows nothing. A granted one matches neither branch below, and granted_
        // itself is set by the watch in the constructor.
        if (!self || !answer) return;
        if (*answer == WifiSsidPermission::denied) self->promptSettings();
        if (*answer == WifiSsidPermission::permanentlyDenied) self->showGuide();
      })
      .catchError([](std::exception_ptr e) {
        // An exception_ptr has no message of its own; rethrowing it gives access to what().
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& error) {
          commonPrint().log(std::string("requestPermission error ") + error.what(),
                            LogLevel::warning);
        }
      })
      .ignore();
}

void OnDemandViewModel::promptSettings() {
  // The desktop has no settings page to open: "Go" only closes the question.
  dialogs()
      ->ask({ui::form::text("locationPermissionRequired"),
             ui::form::text("locationPermissionDeniedMessage"), ui::form::text("go")})
      .ignore();
}

void OnDemandViewModel::showGuide() {
  const ui::TextArg args[] = {QStringLiteral("Tarnwick")};
  dialogs()
      ->alert(ui::form::text("locationPermissionRequired"),
              ui::form::text("locationPermissionGuide", args))
      .ignore();
}

}  // namespace tw::resources

#include "moc_on_demand_view_model.cpp"
