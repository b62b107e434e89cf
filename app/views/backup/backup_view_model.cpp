/*
 * Turns the backup page's actions into tasks for the backup action, and mirrors the stored
 * account, the loading flag and the restore strategy into properties QML can read. The watches set
 * up in the constructor keep that mirror current, and the properties share one changed signal. A
 * backup or restore hands its task to runWithAlert, and the variants differ in the callback that
 * moves the archive: a file copy, an upload, a download or a path handed straight over. Server
 * transfers take their client from the connection controller, which is updated whenever the
 * account setting changes.
 */
#include "views/backup/backup_view_model.h"

#include <QPointer>

#include "actions/backup_action.h"
#include "base/display_format.h"
#include "common/dav_address.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "l10n/enum_labels.h"
#include "providers/app/loading.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "views/shared/file_picker.h"
#include "views/shared/view_requests.h"

namespace tw::backup {

namespace {

std::string stdText(const QString& text) { return text.toStdString(); }

}  // namespace

// The copy runs synchronously, so the returned future is already settled. A file system error
// becomes a failed future carrying the target and the system's message, which keeps it distinct
// from a false result, the quiet ending for a cancelled choice.
async::Future<bool> copyArchiveTo(std::filesystem::path archive, std::filesystem::path target) {
  std::error_code error;
  std::filesystem::copy_file(archive, target, std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error)
    return async::makeFailedFuture<bool>(std::make_exception_ptr(
        std::runtime_error("cannot write " + target.string() + ": " + error.message())));
  return async::makeReadyFuture(true);
}

// Used when no container is at hand yet; the empty factory and pinger make the controller fall
// back to a real client and its own ping.
BackupViewModel::BackupViewModel(QObject* parent) : BackupViewModel(nullptr, {}, {}, parent) {}

BackupViewModel::BackupViewModel(state::Container* c,
                                 DAVConnectionController::ClientFactory factory,
                                 DAVConnectionController::Pinger pinger, QObject* parent)
    : ViewModel(c, parent), controller_(std::move(factory), std::move(pinger)) {
  // Set before the account watch, so that a value the controller publishes inside update already
  // has a listener to reach.
  controller_.setListener([this] { emit changed(); });
  watch(davSettingProvider, [this](const std::optional<DAVProps>& account) {
    account_ = account;
    controller_.update(account);
    // Needed beside the controller's listener: a change of the file name alone starts no check and
    // publishes nothing, yet the page's fileName row must be read again.
    emit changed();
  });
  watch(loadingProvider(LoadingTag::backup_restore),
        [this](bool on) { assign(loading_, on, &BackupViewModel::changed); });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.restoreStrategy; },
      [this](RestoreStrategy s) { assign(strategy_, s, &BackupViewModel::changed); });
  // The strategy labels are built from the current localization on each read, so a newly loaded
  // locale has to signal a change even though no setting moved.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { emit changed(); });
}

// A ping still running keeps the controller's shared state alive past this object. Disposing drops
// the listener, which captures this, so a late answer has nothing to call.
BackupViewModel::~BackupViewModel() { controller_.dispose(); }

QString BackupViewModel::user() const {
  return account_ ? QString::fromStdString(account_->user) : QString();
}

QString BackupViewModel::fileName() const {
  return account_ ? QString::fromStdString(account_->fileName) : QString();
}

// An empty value means a check is running or none has started, hence Checking. Without an account
// the controller settles on false, so this gives Unreachable; hasAccount tells that apart from a
// server that did not answer.
int BackupViewModel::connection() const {
  const auto value = controller_.value();
  if (!value) return DavConnectionQml::Checking;
  return *value ? DavConnectionQml::Reachable : DavConnectionQml::Unreachable;
}

// Labels follow the order of the enum's value list, the same list setRestoreStrategy indexes, so a
// label's position can be passed back to it. The list is empty while no localization is loaded.
QStringList BackupViewModel::strategyLabels() const {
  const auto l10n = currentAppLocalizations();
  QStringList out;
  if (!l10n) return out;
  for (RestoreStrategy s : Enum<RestoreStrategy>::values()) out << label(s, *l10n);
  return out;
}

QString BackupViewModel::suggestedFileName() const {
  return QString::fromStdString(getBackupFileName());
}

async::Future<bool> BackupViewModel::runWithAlert(std::function<async::Future<bool>()> task,
                                                  std::string title, std::string success) {
  // The outer optional is empty when the run produced no result, and the inner false means the
  // task ended without doing the work, as after a cancelled choice. Neither shows the success
  // alert. The title is copied, not moved, because the alert uses it again.
  const std::optional<bool> done = co_await globalState().loadingRun<bool>(
      std::move(task), LoadingTag::backup_restore, false, title);
  if (!done || !*done) co_return false;
  if (globalState().messenger) globalState().messenger->showAlert(title, success);
  co_return true;
}

async::Future<bool> BackupViewModel::backupTo(std::filesystem::path place) {
  const auto l10n = currentAppLocalizations();
  // The task captures the container and the path, not this, so it does not need the page to stay
  // alive while it runs.
  state::Container* c = &container();
  return runWithAlert(
      [c, place] {
        return c->notifier(backupActionProvider).backup([place](std::filesystem::path archive) {
          return copyArchiveTo(std::move(archive), place);
        });
      },
      stdText(l10n->backup()), stdText(l10n->backupSuccess()));
}

// Where a backup's callback receives the finished archive, a restore's callback receives a
// suggested path and answers with the path to read. Here the suggestion is ignored and the given
// file is returned, so nothing is copied first.
async::Future<bool> BackupViewModel::restoreFrom(RestoreOption option, std::filesystem::path file) {
  const auto l10n = currentAppLocalizations();
  state::Container* c = &container();
  return runWithAlert(
      [c, option, file] {
        return c->notifier(backupActionProvider).restore(option, [file](std::filesystem::path) {
          return async::makeReadyFuture(std::optional<std::filesystem::path>(file));
        });
      },
      stdText(l10n->restore()), stdText(l10n->restoreSuccess()));
}

async::Future<bool> BackupViewModel::backupToServer() {
  // The shared pointer is captured by the task, so an account change during the upload, which
  // replaces the controller's client, leaves this transfer on the client it began with. Without an
  // account the method ends with false before any loading state or alert.
  std::shared_ptr<DAVClient> client = controller_.client();
  if (!client) return async::makeReadyFuture(false);
  const auto l10n = currentAppLocalizations();
  state::Container* c = &container();
  return runWithAlert(
      [c, client] {
        return c->notifier(backupActionProvider)
            .backup([client](std::filesystem::path archive) -> async::Future<bool> {
              // True is returned only after the awaited upload completes; an exception from it
              // leaves the callback before that line.
              co_await client->upload(std::move(archive));
              co_return true;
            });
      },
      stdText(l10n->backup()), stdText(l10n->backupSuccess()));
}

async::Future<bool> BackupViewModel::restoreFromServer(RestoreOption option) {
  std::shared_ptr<DAVClient> client = controller_.client();
  if (!client) return async::makeReadyFuture(false);
  const auto l10n = currentAppLocalizations();
  state::Container* c = &container();
  return runWithAlert(
      [c, client, option] {
        return c->notifier(backupActionProvider)
            .restore(option,
                     [client](std::filesystem::path suggested)
                         -> async::Future<std::optional<std::filesystem::path>> {
                       // The suggested path is both the download's destination and the answer, so
                       // the restore reads the file just fetched. As with the upload, an exception
                       // skips the return.
                       co_await client->download(suggested);
                       co_return std::optional<std::filesystem::path>(suggested);
                     });
      },
      stdText(l10n->restore()), stdText(l10n->restoreSuccess()));
}

async::Future<bool> BackupViewModel::backupToChosenPlace() {
  const auto l10n = currentAppLocalizations();
  state::Container* c = &container();
  auto picker = c->read(views::filePickerProvider);
  const QString title = l10n->backup();
  const QString name = suggestedFileName();
  // A guarded pointer, because the dialog is a child of this view model and may be destroyed
  // before the task runs. When it is null, the task asks the picker directly.
  QPointer<BackupFileDialog> dialog = fileDialog_;
  return runWithAlert(
      [c, picker, dialog, title, name]() -> async::Future<bool> {
        auto choosing = dialog ? dialog->save(*picker, title, name) : picker->save(title, name);
        const std::optional<std::string> place = co_await choosing;
        // A cancelled choice becomes false, which runWithAlert ends without the success alert, and
        // the backup action is never started.
        if (!place) co_return false;
        auto backingUp =
            c->notifier(backupActionProvider).backup([to = *place](std::filesystem::path archive) {
              return copyArchiveTo(std::move(archive), to);
            });
        co_return co_await backingUp;
      },
      stdText(l10n->backup()), stdText(l10n->backupSuccess()));
}

// Same course as backupToChosenPlace, with the choice made before the restore action starts. The
// chosen path is then handed to the action as it is, in place of the suggested one.
async::Future<bool> BackupViewModel::restoreFromChosenFile(RestoreOption option) {
  const auto l10n = currentAppLocalizations();
  state::Container* c = &container();
  auto picker = c->read(views::filePickerProvider);
  const QString title = l10n->restore();
  QPointer<BackupFileDialog> dialog = fileDialog_;
  return runWithAlert(
      [c, picker, dialog, title, option]() -> async::Future<bool> {
        auto choosing = dialog ? dialog->open(*picker, title) : picker->open(title);
        const std::optional<std::string> file = co_await choosing;
        // An empty path counts as a cancelled choice, so the restore action is never given one.
        if (!file || file->empty()) co_return false;
        auto restoring =
            c->notifier(backupActionProvider)
                .restore(option, [from = *file](std::filesystem::path) {
                  return async::makeReadyFuture(std::optional<std::filesystem::path>(from));
                });
        co_return co_await restoring;
      },
      stdText(l10n->restore()), stdText(l10n->restoreSuccess()));
}

void BackupViewModel::openAccountForm(bool editing) {
  views::ViewArgs args;
  // The sheet's mode is 1 to edit the bound account and 0 to bind a new one.
  args.mode = editing ? 1 : 0;
  container().read(views::viewRequestsProvider)->open(views::PageId::BackupAccount, args).ignore();
}

void BackupViewModel::backupLocal() { backupToChosenPlace(); }

void BackupViewModel::backupRemote() { backupToServer(); }

QString BackupViewModel::fileNameError(const QString& name) const {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !davFileNameIssue(name.toStdString())) return {};
  return l10n->davFileNameInvalid();
}

// The choice comes back as an index into the list passed to the dialog: 0 is the configuration
// only, 1 is everything. Reordering the two texts without changing the mapping below would restore
// the wrong data.
async::Future<std::optional<RestoreOption>> BackupViewModel::askRestoreOption() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return async::makeReadyFuture(std::optional<RestoreOption>());
  // In the order the dialog lists them.
  return dialogs()
      ->choose({l10n->restore(), {l10n->restoreOnlyConfig(), l10n->restoreAllData()}})
      .then([](const std::optional<int>& index) -> std::optional<RestoreOption> {
        if (!index) return std::nullopt;
        return *index == 0 ? RestoreOption::onlyProfiles : RestoreOption::all;
      });
}

void BackupViewModel::askRestoreLocal() {
  // The answer may arrive after the page has closed; the guarded pointer is then null and no
  // restore starts.
  QPointer<BackupViewModel> self(this);
  askRestoreOption()
      .then([self](const std::optional<RestoreOption>& option) {
        if (self && option) self->restoreFromChosenFile(*option).ignore();
      })
      .ignore();
}

void BackupViewModel::askRestoreRemote() {
  QPointer<BackupViewModel> self(this);
  askRestoreOption()
      .then([self](const std::optional<RestoreOption>& option) {
        if (self && option) self->restoreFromServer(*option).ignore();
      })
      .ignore();
}

void BackupViewModel::askFileName() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  ui::InputRequest request;
  request.title = l10n->file();
  request.value = fileName();
  request.maxLength = 255;
  request.resetValue = QStringLiteral("backup.zip");
  // Both the validator and the answer can run after this call has returned, so they go through a
  // guarded pointer. Validation uses fileNameError, the same check setFileName repeats before
  // storing.
  QPointer<BackupViewModel> self(this);
  request.validator = [self](const QString& text) {
    return self ? self->fileNameError(text) : QString();
  };
  dialogs()
      ->input(request)
      .then([self](const std::optional<QString>& name) {
        if (self && name) self->setFileName(*name);
      })
      .ignore();
}

bool BackupViewModel::setFileName(const QString& name) {
  if (!fileNameError(name).isEmpty()) return false;
  // The whole account is copied, changed in one field and stored again, so address and credentials
  // stay as they were. The store reaches the account watch, where the controller finds the same
  // address and credentials and runs no new ping. With no account there is nothing to rename, and
  // the result is false.
  auto& holder = container().notifier(davSettingProvider);
  std::optional<DAVProps> account = holder.value();
  if (!account) return false;
  account->fileName = name.toStdString();
  holder.setValue(std::move(account));
  return true;
}

void BackupViewModel::setRestoreStrategy(int index) {
  const auto& values = Enum<RestoreStrategy>::values();
  // The index comes from QML, so -1 for no selection, or a position equal to the number of values,
  // is ignored before it is used as a subscript.
  if (index < 0 || index >= static_cast<int>(values.size())) return;
  const RestoreStrategy s = values[static_cast<size_t>(index)];
  container().notifier(appSettingProvider).update([s](AppSettingProps p) {
    p.restoreStrategy = s;
    return p;
  });
}

}  // namespace tw::backup

#include "moc_backup_view_model.cpp"
