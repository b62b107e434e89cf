/*
 * Holds a profile's editable fields and an optional replacement for its file until the user saves.
 * An upload or the configuration editor only fills the pending text; the profile's file and record
 * change through save, which picks one of three roads: check and store a file, download from a
 * changed source, or store the record alone. The first road closes the view only after the store
 * succeeds, the others at once. Dialogs, pickers and checks answer later, so their callbacks hold
 * a guarded pointer to the view model and test it before use.
 */
#include "views/profiles/profile_edit_view_model.h"

#include <QPointer>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "base/app_path.h"
#include "base/display_format.h"
#include "base/text_ext.h"
#include "base/web_uri.h"
#include "common/last_update_desc.h"
#include "l10n/app_localizations.h"
#include "models/app/profile_update.h"
#include "platform/async/combinators.h"
#include "platform/async/worker_pool.h"
#include "actions/action_ports.h"
#include "actions/core_facade.h"
#include "actions/chosen_profile_file.h"
#include "actions/profile_check.h"
#include "actions/profiles_action.h"
#include "actions/setup_action.h"
#include "providers/database/profiles_provider.h"
#include "providers/global_state.h"
#include "views/shared/config_editor.h"
#include "views/shared/file_picker.h"

namespace tw::views {

namespace {

using Minutes = std::chrono::minutes;

// The interval text as a whole number; 0 when it does not read as one.
long long minutesOf(const std::string& text) {
  // The whole text must be consumed: "12abc" stops after 2 of 5 characters and gives 0. Empty text
  // and numbers too large for the type throw and give 0 as well, so callers need a single test for
  // a usable interval.
  try {
    size_t used = 0;
    const long long value = std::stoll(text, &used);
    return used == text.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

// One buffer of the file's size, filled once: a stream copied into a string held the file
// three times over at its peak.
std::optional<std::string> readFile(const std::filesystem::path& path) {
  // Opening at the end makes the first position the file's size, and binary mode keeps that size
  // equal to the bytes read. An empty file gives an empty string; a file that cannot be opened or
  // comes up short gives nothing.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

ProfileUpdateContext checkContext(state::Container& c) {
  auto ports = c.read(actionPortsProvider);
  auto core = c.read(coreFacadeProvider);
  ProfileUpdateContext context;
  context.paths = &ports->appPaths();
  std::error_code ec;
  // The error_code form does not throw, and a directory that exists already is no error.
  std::filesystem::create_directories(context.paths->tempPath(), ec);
  // The one check every profile road runs: pages, rule lists and refusals in the catalog's words.
  context.check = [core](const std::string& path, const std::string& key) {
    return checkProfileFile(*core, path, key);
  };
  return context;
}

}  // namespace

std::optional<QString> validateProfileName(const AppLocalizations& l10n, const QString& text) {
  if (text.isEmpty()) return l10n.profileNameNullValidationDesc();
  return std::nullopt;
}

std::optional<ProfileIssue> profileIssue(const AppLocalizations& l10n, const Profile& profile,
                                         const ProfileEditFields& f) {
  if (auto m = validateProfileName(l10n, QString::fromStdString(f.label)))
    return ProfileIssue{ProfileField::label, *m};
  // The address and interval rules concern subscriptions alone; for other types a filled name is
  // enough.
  if (profile.type != ProfileType::url) return std::nullopt;
  if (f.url.empty()) return ProfileIssue{ProfileField::url, l10n.profileUrlNullValidationDesc()};
  // A gateway profile is let off the address format, but the line above still demands some text
  // from it.
  if (!isUrl(f.url) && !profile.isGateway())
    return ProfileIssue{ProfileField::url, l10n.profileUrlInvalidValidationDesc()};
  // Asked before the number is read, because minutesOf gives 0 for empty text too and the two
  // cases have different messages.
  if (f.autoUpdate && f.interval.empty())
    return ProfileIssue{ProfileField::autoUpdateInterval,
                        l10n.profileAutoUpdateIntervalNullValidationDesc()};
  // With auto update on, "0", "-5" and "1h" all end here; with it off the interval text is not
  // looked at.
  if (f.autoUpdate && minutesOf(f.interval) <= 0)
    return ProfileIssue{ProfileField::autoUpdateInterval,
                        l10n.profileAutoUpdateIntervalInvalidValidationDesc()};
  return std::nullopt;
}

Profile editedProfile(const Profile& base, const ProfileEditFields& f) {
  Profile next = base;
  next.label = f.label;
  next.url = f.url;
  next.ageSecretKey = trimmed(f.ageSecretKey);
  next.autoUpdate = f.autoUpdate;
  // The duration is stored in microseconds, so "90" becomes 5400000000. Text that gives less than
  // 1 leaves the duration of the base in place, which matters when auto update is off and the
  // interval went unchecked.
  if (const long long minutes = minutesOf(f.interval); minutes >= 1)
    next.autoUpdateDuration =
        std::chrono::duration_cast<std::chrono::microseconds>(Minutes(minutes)).count();
  return next;
}

ProfileEditViewModel::ProfileEditViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The page's binding gives the profile while the view is built: it opens once the view has its
  // container.
  whenBound([this](state::Container& c) { open(c); });
  // The fields are written straight into their members, with no setter to hook into. The issue is
  // worked out afresh at each read, so once issues are shown an edit only has to announce that it
  // may have changed.
  connect(this, &ProfileEditViewModel::fieldsChanged, this, [this] {
    if (issuesShown_) emit issueChanged();
  });
}

ProfileEditViewModel::~ProfileEditViewModel() {
  // Leaving the view applies the current profile again when its inputs changed.
  // A view model whose container went first has nothing left to apply.
  if (state::Container* c = liveContainer(); opened_ && c)
    c->notifier(setupActionProvider).autoApplyProfile();
}

QString ProfileEditViewModel::profileId() const {
  // Until the asked-for profile is found in the list, the requested id is what the property
  // reports.
  if (opened_) return QString::number(opened_->id);
  return requested_ ? QString::number(*requested_) : QString();
}

void ProfileEditViewModel::setProfileId(const QString& id) {
  bool ok = false;
  const qlonglong value = id.toLongLong(&ok);
  // Text that is not a whole number leaves the earlier request standing.
  if (!ok) return;
  requested_ = value;
  // Before the container is there the id is only remembered, and the callback set in the
  // constructor opens it; afterwards it opens right here. Either order of binding and id therefore
  // works.
  if (bound()) open(container());
}

void ProfileEditViewModel::open(state::Container& c) {
  if (!requested_) return;
  const auto& profiles = c.read(profilesProvider);
  const Profile* p = getProfile(profiles, *requested_);
  // Opening the same profile again would overwrite what the user has typed since, so it stops
  // here. An id not in the list leaves the fields as they were.
  if (!p || (opened_ && opened_->id == p->id)) return;
  opened_ = *p;
  label_ = QString::fromStdString(p->label);
  url_ = QString::fromStdString(p->url);
  ageSecretKey_ = QString::fromStdString(p->ageSecretKey);
  autoUpdate_ = p->autoUpdate;
  // Whole minutes only: a stored 90000000 microseconds shows as 1. Anything under a minute shows
  // as 0, which profileIssue refuses while auto update is on.
  interval_ = QString::number(
      std::chrono::duration_cast<Minutes>(std::chrono::microseconds(p->autoUpdateDuration))
          .count());
  emit profileChanged();
  emit fieldsChanged();
  readFileInfo();
}

QString ProfileEditViewModel::type() const {
  return opened_ ? QString::fromStdString(std::string(Enum<ProfileType>::name(opened_->type)))
                 : QString();
}

bool ProfileEditViewModel::showUrl() const {
  // A gateway profile has the url type too, yet its address is kept out of the view.
  return opened_ && opened_->type == ProfileType::url && !opened_->isGateway();
}

ProfileEditFields ProfileEditViewModel::fields() const {
  return {label_.toStdString(), url_.toStdString(), ageSecretKey_.toStdString(), autoUpdate_,
          interval_.toStdString()};
}

QString ProfileEditViewModel::issueField() const {
  const auto l10n = currentAppLocalizations();
  if (!issuesShown_ || !opened_ || !l10n) return {};
  // Runs the same check on the same fields as issueMessage, so the marked field and the text
  // belong to one issue.
  const auto issue = profileIssue(*l10n, *opened_, fields());
  if (!issue) return {};
  switch (issue->field) {
    case ProfileField::label:
      return QStringLiteral("label");
    case ProfileField::url:
      return QStringLiteral("url");
    case ProfileField::autoUpdateInterval:
      return QStringLiteral("autoUpdateInterval");
    case ProfileField::none:
      break;
  }
  return {};
}

QString ProfileEditViewModel::issueMessage() const {
  const auto l10n = currentAppLocalizations();
  if (!issuesShown_ || !opened_ || !l10n) return {};
  const auto issue = profileIssue(*l10n, *opened_, fields());
  return issue ? issue->message : QString();
}

QString ProfileEditViewModel::fileAge() const {
  const auto l10n = currentAppLocalizations();
  if (!fileInfo_ || !l10n) return {};
  // A file without a known time reads as unknown, while a missing file info gives empty text.
  if (!fileInfo_->lastModified) return l10n->unknown();
  return getLastUpdateTimeDesc(*fileInfo_->lastModified, *l10n, false);
}

QString ProfileEditViewModel::fileSize() const {
  return fileInfo_ ? QString::fromStdString(traffic(static_cast<double>(fileInfo_->size)).show())
                   : QString();
}

Profile ProfileEditViewModel::base() const {
  // The stored record may have changed since the view opened, so the edits go on top of the latest
  // one and not over it with an old copy. The snapshot serves only when the record has left the
  // list. Needs opened_ to be set.
  const Profile* stored = getProfile(container().read(profilesProvider), opened_->id);
  return stored ? *stored : *opened_;
}

void ProfileEditViewModel::readFileInfo() {
  const auto ports = container().read(actionPortsProvider);
  std::optional<FileInfo> info;
  try {
    info = getFileInfo(profileFile(ports->appPaths(), *opened_, false));
  } catch (...) {
    // A failed lookup counts as no file info, so the view still opens.
    info = std::nullopt;
  }
  if (info == fileInfo_) return;
  fileInfo_ = info;
  emit fileInfoChanged();
}

void ProfileEditViewModel::setPending(std::string bytes) {
  // Taken first, since the move below gives the text away.
  const int64_t size = static_cast<int64_t>(bytes.size());
  pending_ = std::move(bytes);
  if (fileInfo_) fileInfo_ = FileInfo{size, nowDateTime()};
  // Sent even without file info, because hasPendingFile announces its changes through this signal
  // as well.
  emit fileInfoChanged();
}

void ProfileEditViewModel::save() {
  if (!opened_ || closed_) return;
  const auto l10n = currentAppLocalizations();
  if (l10n && profileIssue(*l10n, *opened_, fields())) {
    issuesShown_ = true;
    emit issueChanged();
    return;
  }
  const Profile before = base();
  Profile record = editedProfile(before, fields());
  // The key is compared after trimming: a stored "abc" typed as "abc " is no change and starts
  // neither a download nor a new check.
  const bool changedSource = record.url != before.url || record.ageSecretKey != before.ageSecretKey;
  auto* c = &container();
  // A pending file goes first: when the address was changed as well, the new file is stored with
  // the new address and no download is started here.
  if (pending_) {
    if (record.type == ProfileType::url && record.autoUpdate) {
      // The record is set aside as it stands now, so edits made while the question is open do not
      // reach it.
      waitingRecord_ = record;
      QPointer<ProfileEditViewModel> self(this);
      dialogs()
          ->ask({l10n ? l10n->tip() : QString(), l10n ? l10n->profileHasUpdate() : QString()})
          .then([self](const bool& off) {
            if (self) self->savePending(off);
          })
          .ignore();
      // The view stays open here; storePending closes it once the file is stored.
      return;
    }
    storePending(std::move(record));
    return;
  }
  if (changedSource && record.type == ProfileType::url) {
    // Downloaded again from the new source once the view has gone.
    globalState()
        .safeRunVoid([c, record]() -> async::Future<void> {
          // Works on the container and a copy of the record, not on the view model, which is asked
          // to close right below and may be gone before the 300 ms are over.
          auto wait = async::delay(std::chrono::milliseconds(300));
          co_await wait;
          auto update = c->notifier(profilesActionProvider).updateProfile(record, false);
          co_await update;
        })
        .ignore();
  } else if (changedSource && record.type == ProfileType::file) {
    // A local file has nothing to download: the stored file is checked under the new key, and
    // the view stays open when that fails.
    const auto ports = c->read(actionPortsProvider);
    // When there is no stored file to read, the record alone is saved below.
    if (auto stored = readFile(profileFile(ports->appPaths(), record, false))) {
      storePending(std::move(record), std::move(*stored));
      return;
    }
    c->notifier(profilesActionProvider).putProfile(record).ignore();
  } else {
    c->notifier(profilesActionProvider).putProfile(record).ignore();
  }
  // Set before the signal, so a save or leave called while the view closes finds the work done and
  // does not ask or store again.
  closed_ = true;
  emit closeRequested();
}

void ProfileEditViewModel::savePending(bool turnOffAutoUpdate) {
  if (!waitingRecord_ || closed_) return;
  // Taking the record out means one answer stores it once; a second answer finds nothing waiting.
  Profile record = *std::exchange(waitingRecord_, std::nullopt);
  if (turnOffAutoUpdate) record.autoUpdate = false;
  storePending(std::move(record));
}

bool ProfileEditViewModel::leave() {
  // Only a pending file holds the view back. Edited fields alone do not raise the question.
  if (closed_ || !pending_) return true;
  const auto l10n = currentAppLocalizations();
  QPointer<ProfileEditViewModel> self(this);
  dialogs()
      ->ask({l10n ? l10n->tip() : QString(), l10n ? l10n->fileIsUpdate() : QString()})
      .then([self](const bool& save) {
        if (!self || self->closed_) return;
        if (save) {
          // Goes through the full save, so a field issue or a refused file still keeps the view
          // open.
          self->save();
          return;
        }
        self->closed_ = true;
        emit self->closeRequested();
      })
      .ignore();
  // The caller must not close now; the answer closes the view later through closeRequested.
  return false;
}

void ProfileEditViewModel::storePending(Profile record) {
  if (!pending_) return;
  // Hands over a copy, so a refused file is still pending and can be saved again.
  storePending(std::move(record), *pending_);
}

void ProfileEditViewModel::storePending(Profile record, std::string bytes) {
  auto* c = &container();
  const ProfileUpdateContext context = checkContext(*c);
  QPointer<ProfileEditViewModel> self(this);
  globalState()
      .safeRun<Profile>(
          [context, record, bytes] { return saveProfileFile(context, record, bytes); })
      .then([self, c](const std::optional<Profile>& saved) {
        if (!saved) return;  // shown by safeRun; the view keeps everything
        // Comes before the test of the view model: the file has been saved by now, and its record
        // must follow even when the view has gone.
        c->notifier(profilesActionProvider).putProfile(*saved).ignore();
        if (!self || self->closed_) return;
        self->closed_ = true;
        emit self->closeRequested();
      })
      .ignore();
}

void ProfileEditViewModel::uploadFile() {
  auto picker = container().read(filePickerProvider);
  QPointer<ProfileEditViewModel> self(this);
  const auto l10n = currentAppLocalizations();
  const QString title = l10n ? l10n->upload() : QString();
  globalState()
      .safeRun<std::optional<std::string>>(
          [picker, title]() -> async::Future<std::optional<std::string>> {
            auto chosen = picker->open(title);
            const std::optional<std::string> path = co_await chosen;
            if (!path) co_return std::nullopt;
            auto reading = readChosenProfileFile(*path);
            co_return co_await reading;
          })
      .then([self](const std::optional<std::optional<std::string>>& bytes) {
        // Two levels of empty: the outer one means the task failed, the inner one that no file was
        // chosen. In both cases an earlier pending file stays.
        if (self && bytes && *bytes) self->setPending(**bytes);
      })
      .ignore();
}

void ProfileEditViewModel::editFile() {
  if (!opened_) return;
  const std::string label = trimmed(opened_->label);
  // A label that is blank after trimming gives way to the id, so the editor page has a title.
  const QString title = QString::fromStdString(label.empty() ? std::to_string(opened_->id) : label);
  auto editor = container().read(configEditorProvider);
  QPointer<ProfileEditViewModel> self(this);
  // A profile may be tens of megabytes: read on a worker, never on the UI thread.
  auto text =
      lastEdited_
          ? async::makeReadyFuture(*lastEdited_)
          : async::WorkerPool::shared().run(
                [file = profileFile(container().read(actionPortsProvider)->appPaths(), *opened_,
                                    false)] { return readFile(file).value_or(std::string()); });
  // On the first edit a file that cannot be read arrives here as empty text.
  text.then([editor, title](const std::string& bytes) {
        return editor->edit({title, bytes});
      })
      .then([self](const std::optional<std::string>& edited) {
        if (!self || !edited) return;
        // The stored file keeps the old text until save, so the next round of editing has to start
        // from this copy.
        self->lastEdited_ = *edited;
        self->setPending(*edited);
      })
      .catchError([self](std::exception_ptr e) {
        // Reached when the editor cannot open or fails; the user reads it in the view's notice,
        // and the pending file is left alone.
        logFailure(std::string("edit profile file"), e);
        if (self)
          self->assign(self->notice_, QString::fromStdString(userFacingError(e)),
                       &ProfileEditViewModel::noticeChanged);
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_profile_edit_view_model.cpp"
