/*
 * Keeps the profile cards in step with the stored library and carries out what the user does to a
 * profile. Watches copy provider state into members, and rebuild() turns those members into card
 * rows and emits what changed. Actions go the other way: they parse the string id, look the
 * profile up in the latest copy where they need its data, and call a notifier, whose result
 * returns through the watches. Much of this work is asynchronous, so continuations check a
 * QPointer before touching the view model.
 */
#include "views/profiles/profiles_view_model.h"

#include <QDateTime>
#include <QPointer>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/app_path.h"
#include "base/display_format.h"
#include "base/text_ext.h"
#include "base/web_uri.h"
#include "common/last_update_desc.h"
#include "l10n/app_localizations.h"
#include "manager/link_manager.h"
#include "models/app/profile_update.h"
#include "platform/async/combinators.h"
#include "platform/async/scheduler.h"
#include "actions/action_ports.h"
#include "actions/core_facade.h"
#include "actions/chosen_profile_file.h"
#include "actions/profile_check.h"
#include "actions/profiles_action.h"
#include "providers/app/app_link_sink.h"
#include "providers/app/loading.h"
#include "providers/app/runtime_providers.h"
#include "providers/app/updating_keys.h"
#include "providers/config/settings_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/errors/user_facing_error.h"
#include "providers/global_state.h"
#include "providers/setup/profile_lookups.h"
#include "views/profiles/profile_edit_view_model.h"
#include "views/shared/file_picker.h"
#include "views/profiles/profiles_layout.h"

namespace tw::views {

namespace {

std::shared_ptr<const AppLocalizations> texts() { return currentAppLocalizations(); }

// Without a messenger the text is dropped silently.
void notice(const QString& text) {
  if (globalState().messenger) globalState().messenger->showNotifier(text.toStdString());
}

std::string readAll(const std::filesystem::path& path) {
  // Binary mode keeps line endings as they are on disk, so an export is byte for byte the stored
  // file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("The file " + path.filename().string() + " cannot be read");
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// An install link (or a gateway link) typed into the URL field: the root's link handling
// answers it, so it explains itself exactly as an opened link does.
bool isAppLink(const std::string& text) {
  // The link handling logs every text it is given: a plain web address, typed key by key into
  // the field, never goes there.
  if (text.rfind("tarnwick://", 0) != 0 && text.find("install-config") == std::string::npos)
    return false;
  // Captured by reference and read right after the call, so this relies on handle() invoking its
  // callbacks before it returns.
  bool matched = false;
  LinkManager::handle(
      text, [&matched](const std::string&) { matched = true; },
      [&matched](const gateway::GatewayLink&) { matched = true; });
  return matched;
}

}  // namespace

ProfilesViewModel::ProfilesViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  connect(&updateAll_, &ui::Operation::runningChanged, this,
          &ProfilesViewModel::updatingAllChanged);
  connect(&add_, &ui::Operation::runningChanged, this, &ProfilesViewModel::addingChanged);
  // The group count listeners are brought up to date before the rows are built, so they match the
  // new list of profiles.
  watch(profilesStateProvider, [this](const ProfilesState& s) {
    profiles_ = s.profiles;
    currentId_ = s.currentProfileId;
    watchGroupCounts();
    rebuild();
  });
  watch(updatingKeysProvider, [this](const UpdatingKeySet& keys) {
    busyKeys_ = keys;
    rebuild();
  });
  watch(loadingProvider(LoadingTag::profiles),
        [this](bool on) { assign(loading_, on, &ProfilesViewModel::loadingChanged); });
  // Ages read "5m ago": refreshed once a minute.
  if (auto* scheduler = async::Scheduler::current()) {
    // The ticker is owned by the scheduler's side as well as by this object, so its callback tests
    // a weak pointer instead of using a raw this.
    QPointer<ProfilesViewModel> self(this);
    ageTicker_ = scheduler->periodic(std::chrono::seconds(60), [self] {
      if (self) self->rebuild();
    });
  }
}

// The group listeners capture a raw this and write to groupCounts_, so they are dropped here,
// while the other members still exist.
ProfilesViewModel::~ProfilesViewModel() {
  ageTicker_.cancel();
  groupWatches_.clear();
}

// Ids travel as decimal strings, which keeps all 64 bits exact in QML, where a number is a double.
// Empty or non-numeric text gives nothing, and callers treat that as an unknown profile.
std::optional<int64_t> ProfilesViewModel::idOf(const QString& id) {
  bool ok = false;
  const qlonglong value = id.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// Returns a copy, so callers can carry the profile into asynchronous work while profiles_ is
// replaced.
std::optional<Profile> ProfilesViewModel::find(int64_t id) const {
  const Profile* p = getProfile(profiles_, id);
  if (!p) return std::nullopt;
  return *p;
}

QString ProfilesViewModel::currentId() const {
  return currentId_ ? QString::number(*currentId_) : QString();
}

int ProfilesViewModel::currentIndex() const { return currentIndex_; }

// Keeps one listener for each custom profile. Existing subscriptions are moved into the new map
// rather than made again, so a library change doesn't restart them; those left in the old map
// belong to profiles that are gone or no longer custom, and go when it is replaced.
void ProfilesViewModel::watchGroupCounts() {
  std::map<int64_t, state::Subscription> next;
  for (const Profile& p : profiles_) {
    if (p.type != ProfileType::custom) continue;
    if (auto it = groupWatches_.find(p.id); it != groupWatches_.end()) {
      next.emplace(p.id, std::move(it->second));
      continue;
    }
    const int64_t id = p.id;
    next.emplace(id, container().listen(
                         profileGroupsCountProvider(id),
                         [this, id](const auto*, const state::AsyncValue<int64_t>& v) {
                           // While a count is loading or failed there is no value, and the last
                           // known number stays on the card.
                           if (const int64_t* count = v.valueOrNull()) {
                             groupCounts_[id] = *count;
                             rebuild();
                           }
                         },
                         true));
  }
  groupWatches_ = std::move(next);
}

void ProfilesViewModel::rebuild() {
  const auto l10n = texts();
  // Without texts or a bound container the rows stay as they were; the next watch event or minute
  // tick tries again.
  if (!l10n || !bound()) return;
  ProfileCardInputs in;
  in.currentId = currentId_;
  in.busyKeys = busyKeys_;
  in.groupCounts = &groupCounts_;
  std::vector<ProfileCardRow> rows;
  rows.reserve(profiles_.size());
  // Stays -1 when no profile is selected or the selected id isn't in the list, which callers read
  // as no current card.
  int current = -1;
  for (const Profile& p : profiles_) {
    if (currentId_ && p.id == *currentId_) current = static_cast<int>(rows.size());
    rows.push_back(profileCardOf(p, in, *l10n));
  }
  // Only the cards that changed hear of it, and only of the roles that changed.
  cards_.set(std::move(rows));
  // Both are compared because either can change alone: a reorder moves the same id from 2 to 0,
  // while deleting the first card and selecting its successor leaves index 0 under a new id.
  const bool currentMoved = current != currentIndex_ || currentId() != lastCurrentId_;
  currentIndex_ = current;
  lastCurrentId_ = currentId();
  // Emitted after the rows, index and id are all updated, since listeners read them back, as the
  // reveal scroll does with currentIndex().
  if (currentMoved) emit currentChanged();
  // stateChanged marks only the switch between an empty and a filled library, not each edit.
  if (wasEmpty_ != profiles_.empty()) {
    wasEmpty_ = profiles_.empty();
    emit stateChanged();
  }
}

// Copies the rows into a separate model that rebuild() never updates. The caller decides its
// lifetime through owner; with null, as the sort sheet passes, it has no parent to delete it.
QAbstractItemModel* ProfilesViewModel::sortSnapshot(QObject* owner) const {
  auto* snapshot = new CardModel(&ProfileCardRow::id, owner);
  snapshot->set(cards_.rows());
  return snapshot;
}

QString ProfilesViewModel::storedLabel(const QString& id) const {
  const auto value = idOf(id);
  const auto profile = value ? find(*value) : std::nullopt;
  // This is the raw label, which may differ from the realLabel() used in messages; an unknown id
  // gives an empty string.
  return profile ? QString::fromStdString(profile->label) : QString();
}

QString ProfilesViewModel::validateName(const QString& text) const {
  const auto l10n = texts();
  if (!l10n) return {};
  return validateProfileName(*l10n, text).value_or(QString());
}

void ProfilesViewModel::rename(const QString& id, const QString& text) {
  const auto value = idOf(id);
  const auto profile = value ? find(*value) : std::nullopt;
  // The profile is looked up again here because it may have been deleted or changed while the
  // dialog was open. The edit starts from the newest copy, so only the label is replaced.
  if (!profile || text.toStdString() == profile->label) return;
  Profile next = *profile;
  next.label = text.toStdString();
  container().notifier(profilesActionProvider).putProfile(next).ignore();
}

int ProfilesViewModel::columnsFor(double width, double textScale) const {
  // Uses the same spacing that spacingFor() gives the grid; a different value here could yield a
  // column count that doesn't fit.
  return views::columnsFor(width, textScale, spacingFor(textScale));
}

double ProfilesViewModel::spacingFor(double textScale) const {
  return cardSpacing(container().read(viewModeProvider), textScale);
}

void ProfilesViewModel::select(const QString& id) {
  // Only the number's form is checked, not whether the profile exists. currentId_ isn't set here:
  // it follows when the provider reports the change.
  if (const auto value = idOf(id)) container().notifier(currentProfileIdProvider).setValue(*value);
}

void ProfilesViewModel::updateAll() {
  if (updateAll_.running()) return;
  auto* c = &container();
  // One slot per profile, including those that aren't updated, so the index keeps failures in
  // library order however the updates finish. For a file profile followed by URL profiles A and B,
  // a failure of B fills slot 2 and the others stay empty.
  auto failures = std::make_shared<std::vector<std::optional<UpdatingMessage>>>(profiles_.size());
  std::vector<async::Future<void>> runs;
  for (size_t i = 0; i < profiles_.size(); ++i) {
    const Profile p = profiles_[i];
    if (p.type != ProfileType::url) continue;
    // The updates are requested in this loop; the operation below only waits for them. Catching
    // each error on its own future lets the remaining updates finish.
    runs.push_back(c->notifier(profilesActionProvider)
                       .updateProfile(p, true)
                       .catchError([failures, i, label = p.realLabel()](std::exception_ptr e) {
                         logFailure(label, e);
                         const auto l10n = texts();
                         (*failures)[i] = UpdatingMessage{
                             label, l10n ? userFacingErrorMessage(e, *l10n) : userFacingError(e)};
                       }));
  }
  // Each profile's failure is caught above and reported once, together, in profile order.
  auto all = std::make_shared<std::vector<async::Future<void>>>(std::move(runs));
  updateAll_
      .run([all, failures] {
        // Moving the futures out empties the shared vector, so this body can run only once.
        return async::whenAll(std::move(*all)).whenComplete([failures] {
          std::vector<UpdatingMessage> list;
          for (auto& f : *failures)
            if (f) list.push_back(*f);
          if (!list.empty() && globalState().messenger) globalState().messenger->showFailures(list);
        });
      })
      .ignore();
}

void ProfilesViewModel::sync(const QString& id) {
  const auto value = idOf(id);
  const auto profile = value ? find(*value) : std::nullopt;
  // Only URL profiles have a source to fetch from, so other kinds are ignored.
  if (!profile || profile->type != ProfileType::url) return;
  auto* c = &container();
  globalState()
      .loadingRunVoid(
          [c, p = *profile] { return c->notifier(profilesActionProvider).updateProfile(p, true); },
          LoadingTag::profiles, true)
      .ignore();
}

void ProfilesViewModel::saveOrder(const QStringList& ids) {
  std::vector<int64_t> working;
  for (const QString& id : ids)
    if (const auto value = idOf(id)) working.push_back(*value);
  auto& store = container().notifier(profilesProvider);
  // The order is applied to the store's present contents, not to the rows the sheet opened with. A
  // profile deleted meanwhile stays deleted and one added meanwhile is appended.
  store.reorder(sortedForSave(working, container().read(profilesProvider)));
}

void ProfilesViewModel::askDelete(const QString& id) {
  const auto value = idOf(id);
  const auto profile = value ? find(*value) : std::nullopt;
  if (!profile) return;
  QPointer<ProfilesViewModel> self(this);
  const QString label = QString::fromStdString(profile->realLabel());
  container()
      .notifier(profilesActionProvider)
      .providerUsers(*profile)
      .then([self, id, label](const std::vector<Profile>& users) {
        const auto l10n = texts();
        // The lookup may outlast the page, and without a view model there is no dialog port to ask
        // through.
        if (!self || !l10n) return;
        QString text;
        if (users.empty()) {
          text = l10n->deleteTip(l10n->profile());
        } else {
          QStringList names;
          for (const Profile& u : users) names << QString::fromStdString(u.realLabel());
          text = l10n->providerInUse(label, names.join(QStringLiteral(", ")));
        }
        self->dialogs()
            ->ask({l10n->tip(), text, l10n->delete_(), true})
            .then([self, id](const bool& yes) {
              if (self && yes) self->deleteProfile(id);
            })
            .ignore();
      })
      .ignore();
}

void ProfilesViewModel::deleteProfile(const QString& id) {
  const auto value = idOf(id);
  if (!value) return;
  auto* c = &container();
  // Captures only the parsed id, so the profile need not be in profiles_ any more when this runs.
  run([c, v = *value] { return c->notifier(profilesActionProvider).deleteProfile(v); }).ignore();
}

void ProfilesViewModel::copyLink(const QString& id) {
  const auto value = idOf(id);
  const auto profile = value ? find(*value) : std::nullopt;
  // Other kinds have no link to copy, so the clipboard is left alone.
  if (!profile || profile->type != ProfileType::url) return;
  auto ports = container().read(actionPortsProvider);
  QPointer<ProfilesViewModel> self(this);
  globalState()
      .safeRunVoid([ports, url = profile->url] {
        ports->desktop.setClipboard(url);
        return async::makeReadyFuture();
      })
      .then([self](bool ok) {
        const auto l10n = texts();
        // Success is announced only after the clipboard call went through, and only while the view
        // model still exists.
        if (ok && self && l10n) notice(l10n->copySuccess());
      })
      .ignore();
}

void ProfilesViewModel::exportFile(const QString& id) {
  const auto value = idOf(id);
  const auto profile = value ? find(*value) : std::nullopt;
  if (!profile) return;
  auto ports = container().read(actionPortsProvider);
  auto picker = container().read(filePickerProvider);
  QPointer<ProfilesViewModel> self(this);
  const auto l10n = texts();
  SafeRunOptions options;
  options.title = l10n ? l10n->tip().toStdString() : std::string("Tip");
  globalState()
      .safeRun<bool>(
          [ports, picker, p = *profile, l10n]() -> async::Future<bool> {
            // Read before the picker opens, so an unreadable profile fails before the user has
            // chosen a destination.
            const std::string bytes = readAll(profileFile(ports->appPaths(), p, false));
            const QString title = l10n ? l10n->exportFile() : QString();
            auto chosen = picker->save(title, QString::fromStdString(p.exportFileName()));
            const std::optional<std::string> path = co_await chosen;
            // Cancelling is a normal end: false suppresses the success notice without raising an
            // error.
            if (!path) co_return false;
            std::ofstream out(*path, std::ios::binary | std::ios::trunc);
            out << bytes;
            // Closing flushes the buffered bytes, and a full disk may show up only then, so the
            // stream is tested after the close.
            out.close();
            if (!out) throw std::runtime_error("The file " + *path + " cannot be written");
            co_return true;
          },
          options)
      .then([self](const std::optional<bool>& done) {
        const auto l10n = texts();
        if (done && *done && self && l10n) notice(l10n->exportSuccess());
      })
      .ignore();
}

void ProfilesViewModel::clearAddError() {
  assign(addError_, QString(), &ProfilesViewModel::addErrorChanged);
}

QString ProfilesViewModel::urlIssue(const QString& text) const {
  const std::string url = trimmed(text.toStdString());
  const auto l10n = texts();
  // App links are accepted before the URL check, because their own scheme isn't a web address. An
  // empty result means no complaint, also when no texts are loaded; addFromUrl() checks the text
  // again on its own.
  if (!l10n || isAppLink(url)) return {};
  if (url.empty()) return l10n->profileUrlNullValidationDesc();
  if (!isUrl(url)) return l10n->profileUrlInvalidValidationDesc();
  return {};
}

void ProfilesViewModel::addFromUrl(const QString& text) {
  const std::string url = trimmed(text.toStdString());
  const auto l10n = texts();
  if (isAppLink(url)) {
    // The link's handler takes over from here and no profile is added by this call, hence the
    // false.
    container().read(appLinkSinkProvider)(url);
    emit addFinished(false);
    return;
  }
  if (url.empty() || !isUrl(url)) {
    if (l10n)
      assign(addError_,
             url.empty() ? l10n->profileUrlNullValidationDesc()
                         : l10n->profileUrlInvalidValidationDesc(),
             &ProfilesViewModel::addErrorChanged);
    return;
  }
  clearAddError();
  // A second submit during a running import is dropped. The old error is already cleared by then,
  // since the text itself passed the checks.
  if (add_.running()) return;
  auto* c = &container();
  // The profile is built before the download, so its id is known and a failed import can be
  // removed by it.
  const Profile profile = Profile::normal({}, url);
  QPointer<ProfilesViewModel> self(this);
  ui::Operation::Options options;
  options.loading = LoadingTag::profiles;
  add_.run(
          [c, profile]() -> async::Future<void> {
            std::exception_ptr failure;
            try {
              auto update = c->notifier(profilesActionProvider).updateProfile(profile, true);
              co_await update;
            } catch (...) {
              // co_await isn't allowed inside a catch handler, so the exception is kept and the
              // cleanup waits until after the block.
              failure = std::current_exception();
            }
            if (!failure) co_return;
            // Nothing of a failed import stays in the library.
            auto removed = c->notifier(profilesActionProvider).deleteProfile(profile.id);
            co_await removed;
            // Rethrown after the cleanup, so the operation still ends as a failure instead of
            // looking like a finished import.
            std::rethrow_exception(failure);
          },
          options)
      .then([self](bool ok) {
        if (self) emit self->addFinished(ok);
      })
      .ignore();
}

void ProfilesViewModel::addFromFile() {
  auto* c = &container();
  auto ports = c->read(actionPortsProvider);
  auto picker = c->read(filePickerProvider);
  auto core = c->read(coreFacadeProvider);
  const auto l10n = texts();
  SafeRunOptions options;
  options.title = l10n ? l10n->importFile().toStdString() : std::string();
  globalState()
      .safeRunVoid(
          [c, ports, picker, core, l10n]() -> async::Future<void> {
            auto chosen = picker->open(l10n ? l10n->importFile() : QString());
            const std::optional<std::string> path = co_await chosen;
            // A cancelled picker ends the import quietly, before anything is created.
            if (!path) co_return;
            auto reading = readChosenProfileFile(*path);
            const std::string bytes = co_await reading;
            // The file name without its last extension becomes the label: work.yaml is added as
            // work.
            Profile profile = Profile::normal(std::filesystem::path(*path).stem().string());
            ProfileUpdateContext context;
            context.paths = &ports->appPaths();
            std::error_code ec;
            // An existing directory isn't an error here, and the error_code overload keeps a
            // failure from throwing at this point.
            std::filesystem::create_directories(context.paths->tempPath(), ec);
            // The check holds its own copy of the core handle, so it can run during saving without
            // the view model.
            context.check = [core](const std::string& file, const std::string& key) {
              return checkProfileFile(*core, file, key);
            };
            auto saving = saveProfileFile(context, profile, bytes);
            const Profile saved = co_await saving;
            // The profile enters the library only after its file has been saved, so a failed read
            // or save adds no card.
            auto put = c->notifier(profilesActionProvider).putProfile(saved);
            co_await put;
          },
          options)
      .ignore();
}

}  // namespace tw::views

#include "moc_profiles_view_model.cpp"
