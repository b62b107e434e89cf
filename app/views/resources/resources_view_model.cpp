/*
 * Gathers three stored lists, the geo settings, the busy keys and the file details into the rows
 * of the resources page, and starts the updates and dialogs the user asks for. Each watch stores
 * its value in a member and ends in rebuild(), which makes all sections anew; list changes first
 * pass through listsChanged(), which decides what files to read again. Actions go the other way:
 * they find a row by key, then call an action or change the settings provider, and the result
 * comes back through the watches. Rows stay empty until all three lists have left their loading
 * state once. Work that finishes later captures copies and a guarded pointer to the view model, or
 * just the container.
 */
#include "views/resources/resources_view_model.h"

#include <QPointer>
#include <algorithm>

#include "actions/action_ports.h"
#include "actions/geo_resource_action.h"
#include "actions/resources_action.h"
#include "base/app_path.h"
#include "base/web_uri.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/global_state.h"
#include "providers/user_messenger.h"
#include "views/shared/view_requests.h"

namespace tw::resources {

namespace {

template <class T>
const std::vector<T>& listOf(const std::optional<state::AsyncValue<std::vector<T>>>& v) {
  // The function returns a reference, so the empty list has to be static to outlive the call.
  static const std::vector<T> none;
  // A list that failed counts as empty.
  const std::vector<T>* list = v ? v->valueOrNull() : nullptr;
  return list ? *list : none;
}

// A failed list also counts as known, so one failure does not keep the page loading.
template <class T>
bool known(const std::optional<state::AsyncValue<std::vector<T>>>& v) {
  return v && !v->isLoading();
}

void notice(const QString& text) {
  if (globalState().messenger) globalState().messenger->showNotifier(text.toStdString());
}

}  // namespace

ResourcesViewModel::ResourcesViewModel(QObject* parent) : ResourcesViewModel(nullptr, parent) {}

ResourcesViewModel::ResourcesViewModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent), updateAll_(this) {
  // The member is set before listsChanged() runs, because both that method and readFile() look
  // items up in it.
  watch(iconSetsProvider, [this](const state::AsyncValue<IconSetList>& v) {
    iconSets_ = v;
    listsChanged();
  });
  watch(clashProvidersProvider, [this](const state::AsyncValue<ClashProviderList>& v) {
    ruleProviders_ = v;
    listsChanged();
  });
  watch(scriptsProvider, [this](const state::AsyncValue<ScriptList>& v) {
    scripts_ = v;
    listsChanged();
  });
  watch(patchClashConfigProvider, [this](const PatchClashConfig& p) {
    geoUrls_ = p.geoXUrl;
    autoUpdate_ = p.geoAutoUpdate;
    interval_ = p.geoUpdateInterval;
    rebuild();
  });
  // Compares the old keys with the new: a key that was busy and is gone has finished. Going from
  // {script_3, script_4} to {script_4} reads script_3 again. The files_ check leaves out keys that
  // were never read, such as those of icon sets.
  watch(updatingKeysProvider, [this](const UpdatingKeySet& keys) {
    // A finished update shows the new size and time.
    for (const std::string& key : updating_)
      if (std::find(keys.begin(), keys.end(), key) == keys.end() && files_.count(key))
        readFile(key);
    // Must follow the loop, which needs the previous keys.
    updating_ = keys;
    rebuild();
  });
  // The interval text and the icon counts depend on the locale, so they are made again when it
  // changes.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { rebuild(); });
}

void ResourcesViewModel::listsChanged() {
  // All three lists are needed for the first load. Later a list that is loading again does not
  // hold back the others.
  if (!known(iconSets_) || !known(ruleProviders_) || !known(scripts_)) {
    if (!loaded_) return;
  }
  ListedResources next =
      listedResources(listOf(iconSets_), listOf(ruleProviders_), listOf(scripts_));
  const bool first = !loaded_;
  // The files are read once at the first load, then for each item that is new or changed.
  if (first) {
    for (const GeoFile& geo : geoFiles()) readFile(geoResourceUpdatingKey(geo.resource));
  }
  for (const auto& p : next.ruleProviders) {
    const auto old = std::find_if(listed_.ruleProviders.begin(), listed_.ruleProviders.end(),
                                  [&](const ClashProvider& o) { return o.id == p.id; });
    // Any changed field of the item, not just its URL, causes a new read. A key without an entry
    // in files_ is read too, so its row does not stay loading.
    if (first || !files_.count(p.updatingKey()) || old == listed_.ruleProviders.end() || *old != p)
      readFile(p.updatingKey());
  }
  for (const auto& s : next.scripts) {
    const auto old = std::find_if(listed_.scripts.begin(), listed_.scripts.end(),
                                  [&](const Script& o) { return o.id == s.id; });
    if (first || !files_.count(s.updatingKey()) || old == listed_.scripts.end() || *old != s)
      readFile(s.updatingKey());
  }
  // Replaced only now, because the loops above compare the new items with the previous ones.
  listed_ = std::move(next);
  loaded_ = true;
  rebuild();
  // rebuild() can return early when no localization is available, so the change of state from
  // loading to loaded is announced here as well.
  if (first) emit changed();
}

// A stat is cheaper than a hop to a worker and back; a failing read counts as no file.
void ResourcesViewModel::readFile(const std::string& key) {
  // A key that names none of the page's items is ignored, and nothing is read while the view model
  // is not bound.
  const auto what = resourceOfKey(key);
  if (!what || !bound()) return;
  const AppPath& paths = container().read(actionPortsProvider)->appPaths();
  std::optional<FileInfo> info;
  try {
    switch (what->first) {
      case ResourceKind::geo:
        info =
            getFileInfo(paths.geoFilePath(geoFiles()[static_cast<size_t>(what->second)].fileName));
        break;
      case ResourceKind::ruleProvider:
        // Searches the stored list, not listed_, which still holds the previous items when
        // listsChanged() calls this.
        for (const auto& p : listOf(ruleProviders_))
          if (p.id == what->second) info = p.fileInfo(paths);
        break;
      case ResourceKind::script:
        for (const auto& s : listOf(scripts_))
          if (s.id == what->second) info = s.fileInfo(paths);
        break;
      case ResourceKind::iconSet:
        return;  // an icon set has no file
    }
  } catch (const std::exception&) {
    info.reset();
  }
  // Stored even when there is no value: the entry itself tells that the file was looked for, and
  // ends the row's loading state.
  files_[key] = info;
}

void ResourcesViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  bool any = false;
  // The busy keys can include ones that name no item of this page; those do not count for the busy
  // mark.
  for (const auto& key : updating_)
    if (resourceOfKey(key)) any = true;
  bool dirty = assign(anyUpdating_, any, &ResourcesViewModel::changed);
  dirty |= assign(intervalText_, QString::number(interval_) + QLatin1Char(' ') + l10n->hours(),
                  &ResourcesViewModel::changed);
  (void)dirty;
  // Before the first load only the busy mark and the interval text are kept current.
  if (!loaded_) return;
  ResourceInputs in;
  in.listed = listed_;
  in.geoUrls = geoUrls_;
  in.files = files_;
  in.updating = updating_;
  in.locale = AppLocalizations::localeName();
  ResourceSections sections = resourceRowsOf(in);
  geo_.set(std::move(sections.geo));
  iconSetRows_.set(std::move(sections.iconSets));
  ruleProvidersRows_.set(std::move(sections.ruleProviders));
  scriptsRows_.set(std::move(sections.scripts));
  // The section counts and autoUpdate are not compared with their old values, so the signal is
  // sent after each full rebuild.
  emit changed();
}

// The result points into a model's rows. Use it at once and copy what a later callback needs,
// since rebuild() replaces the rows.
const ResourceRow* ResourcesViewModel::row(const std::string& key) const {
  for (const RowModel* model : {&geo_, &iconSetRows_, &ruleProvidersRows_, &scriptsRows_})
    if (const ResourceRow* found = model->find(key)) return found;
  return nullptr;
}

void ResourcesViewModel::sync(const QString& keyText) {
  const std::string key = keyText.toStdString();
  const ResourceRow* row = this->row(key);
  const auto what = resourceOfKey(key);
  // A row that is already updating is left alone, so a second tap does not start the same update
  // twice.
  if (!row || !what || row->updating) return;
  auto* c = &container();
  // The tasks capture the container and a copy of the item, not this view model, so they can go on
  // after the page closes or listed_ changes. The container has to outlive them.
  std::function<async::Future<void>()> task;
  switch (what->first) {
    case ResourceKind::geo: {
      const GeoResource file = geoFiles()[static_cast<size_t>(what->second)].resource;
      task = [c, file] { return c->notifier(geoResourceActionProvider).updateGeoResource(file); };
      break;
    }
    case ResourceKind::iconSet:
      for (const auto& s : listed_.iconSets)
        if (s.id == what->second)
          task = [c, s] { return c->notifier(resourcesActionProvider).updateIconSet(s); };
      break;
    case ResourceKind::ruleProvider:
      for (const auto& p : listed_.ruleProviders)
        if (p.id == what->second)
          task = [c, p] { return c->notifier(resourcesActionProvider).updateRuleProvider(p); };
      break;
    case ResourceKind::script:
      for (const auto& s : listed_.scripts)
        if (s.id == what->second)
          task = [c, s] { return c->notifier(resourcesActionProvider).updateScript(s); };
      break;
  }
  // Still empty when the item with this id is no longer listed.
  if (!task) return;
  // A failure is an alert titled with the row's title.
  globalState().loadingRunVoid(std::move(task), std::nullopt, false, row->title).ignore();
}

void ResourcesViewModel::edit(const QString& keyText) {
  const std::string key = keyText.toStdString();
  const ResourceRow* row = this->row(key);
  const auto what = resourceOfKey(key);
  if (!row || !what || what->first != ResourceKind::geo || !row->editable) return;
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  const GeoResource file = geoFiles()[static_cast<size_t>(what->second)].resource;
  // Offered as the dialog's reset value; without a default for this file there is no reset value.
  const std::string* fallback = GeoXUrl::defaults().find(file);
  ui::InputRequest request;
  request.title = QString::fromStdString(row->title);
  request.value = QString::fromStdString(row->link);
  request.maxLength = 2048;
  if (fallback) request.resetValue = QString::fromStdString(*fallback);
  request.validator = [l10n](const QString& text) {
    // The messages take a field label; with an empty one the space left at the edge is trimmed.
    if (text.isEmpty()) return l10n->emptyTip(QString()).trimmed();
    if (!isUrl(text.toStdString())) return l10n->urlTip(QString()).trimmed();
    return QString();
  };
  QPointer<ResourcesViewModel> self(this);
  // The link and title are copied because the row may be replaced while the dialog is open.
  const std::string current = row->link;
  const std::string title = row->title;
  dialogs()
      ->input(request)
      .then([self, file, current, title, l10n](const std::optional<QString>& url) {
        // Cancelling, or submitting the address already in use, changes nothing.
        if (!self || !url || url->toStdString() == current) return;
        try {
          self->container()
              .notifier(geoResourceActionProvider)
              .updateGeoResourceUrl(file, url->toStdString());
        } catch (const std::exception&) {
          // The dialog checks the address first; what the action still refuses keeps the old one.
          self->dialogs()
              ->alert(QString::fromStdString(title), l10n->urlTip(QString()).trimmed())
              .ignore();
        }
      })
      .ignore();
}

void ResourcesViewModel::copyLink(const QString& keyText) {
  const ResourceRow* row = this->row(keyText.toStdString());
  if (!row || row->link.empty()) return;
  // The task keeps its own handle on the ports, so it does not need the view model to reach the
  // clipboard.
  auto ports = container().read(actionPortsProvider);
  QPointer<ResourcesViewModel> self(this);
  globalState()
      .safeRunVoid([ports, link = row->link] {
        ports->desktop.setClipboard(link);
        return async::makeReadyFuture();
      })
      .then([self](bool ok) {
        const auto l10n = currentAppLocalizations();
        // The message appears only if the copy succeeded and the page still exists.
        if (ok && self && l10n) notice(l10n->copySuccess());
      })
      .ignore();
}

void ResourcesViewModel::updateAll() {
  auto* c = &container();
  // Run through the operation that QML sees as updateAllOperation. Failures come back as a list of
  // messages, not as an exception, and an empty list shows nothing.
  updateAll_
      .run([c] {
        return c->notifier(resourcesActionProvider)
            .updateAll()
            .then([](const std::vector<UpdatingMessage>& failures) {
              if (!failures.empty() && globalState().messenger)
                globalState().messenger->showFailures(failures);
            });
      })
      .ignore();
}

void ResourcesViewModel::setAutoUpdate(bool on) {
  // Changes one field of the current configuration and keeps the rest. autoUpdate_ is not set
  // here; it follows from the watch on the same provider.
  container().notifier(patchClashConfigProvider).update([on](PatchClashConfig p) {
    p.geoAutoUpdate = on;
    return p;
  });
}

void ResourcesViewModel::editInterval() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  ui::InputRequest request;
  request.title = l10n->autoUpdateInterval();
  request.value = QString::number(interval_);
  request.hint = l10n->hours();
  request.maxLength = 6;
  request.inputMethodHints = Qt::ImhDigitsOnly;
  request.validator = [l10n](const QString& text) {
    return QString::fromStdString(intervalProblem(text.toStdString(), *l10n));
  };
  QPointer<ResourcesViewModel> self(this);
  dialogs()
      ->input(request)
      .then([self, l10n](const std::optional<QString>& text) {
        // A cancelled dialog becomes an empty text, which intervalProblem() refuses, so one check
        // covers both cancelling and bad input.
        const std::string value = text ? text->toStdString() : std::string();
        if (!self || !intervalProblem(value, *l10n).empty()) return;
        // The check above ensures a positive whole number, and six digits reach at most 999999,
        // which fits an int.
        const int hours = std::stoi(value);
        self->container().notifier(patchClashConfigProvider).update([hours](PatchClashConfig p) {
          p.geoUpdateInterval = hours;
          return p;
        });
      })
      .ignore();
}

void ResourcesViewModel::openIconSets() {
  container().read(views::viewRequestsProvider)->open(views::PageId::IconSets, {}).ignore();
}

}  // namespace tw::resources

#include "moc_resources_view_model.cpp"
