/*
 * Keeps one custom profile's page in step with its providers, and renames the profile or imports
 * content into it. bind's watchers store what they receive in inputs_, issues_, referenced_ and
 * dialers_, then call rebuild, which derives the title, banner and rows from them. The first
 * rebuild with data and rules loaded snapshots the inputs, and the destructor compares against
 * that snapshot to decide whether to stamp and re-apply. Both import entries differ in their
 * loader and share runImport, which may outlive the page and so checks for it after each wait.
 */
#include "views/custom_profile/custom_profile_view_model.h"

#include <string>

#include "actions/chosen_profile_file.h"
#include "actions/profiles_action.h"
#include "actions/setup_action.h"
#include "actions/action_ports.h"
#include "base/capped_inflate.h"
#include "base/common_print.h"
#include "base/compact_error.h"
#include "base/display_format.h"
#include "base/web_uri.h"
#include "models/app/profile_update.h"
#include "platform/async/promise.h"
#include "providers/errors/user_facing_error.h"
#include "views/shared/file_picker.h"
#include "views/shared/view_requests.h"
#include "l10n/app_localizations.h"
#include "platform/async/scheduler.h"

#include <QJSValue>
#include <QPointer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "providers/custom_profile/custom_profile_providers.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/referenced_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/global_state.h"

namespace tw::views {

namespace {

// Counts the ids that have problems, not the problems: lists of two, zero and one issues give 2.
int64_t issueCount(const std::map<int64_t, std::vector<CustomIssue>>& byId) {
  int64_t n = 0;
  for (const auto& [id, list] : byId)
    if (!list.empty()) ++n;
  return n;
}

}  // namespace

CustomProfileViewModel::CustomProfileViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

CustomProfileViewModel::~CustomProfileViewModel() {
  if (!touched() || !id_) return;
  // With no live container there are no notifiers left to call, so the change goes without a
  // stamp.
  state::Container* c = liveContainer();
  if (!c) return;
  // Copied out because the posted work runs after this object is gone; the lambda must not capture
  // this.
  const int64_t id = *id_;
  // After the current work: the page may go while a holder it watched is notifying.
  auto apply = [c, id] {
    c->notifier(profilesActionProvider).touchProfile(id);
    c->notifier(setupActionProvider).autoApplyProfile();
  };
  if (auto* scheduler = async::Scheduler::current())
    scheduler->post(std::move(apply));
  else
    apply();
}

// Compared by value, so a change that was fully undone does not count. Before the page is ready
// there is no snapshot and the answer is false.
bool CustomProfileViewModel::touched() const { return start_ && !(inputs_ == *start_); }

void CustomProfileViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // Text that is not a number is ignored, and so is a second id, which would otherwise add another
  // set of watchers beside the first.
  if (!ok || id_) return;
  id_ = id;
  emit profileIdChanged();
  bind(id);
}

void CustomProfileViewModel::bind(int64_t id) {
  watch(profilesProvider, [this, id](const std::vector<Profile>& profiles) {
    const Profile* p = getProfile(profiles, id);
    inputs_.profile = p ? std::optional<Profile>(*p) : std::nullopt;
    // The first profile seen is kept, so the page can still show a title after the profile is
    // deleted.
    if (!initial_ && p) initial_ = *p;
    rebuild();
  });
  watch(customProfileDataProvider(id), [this](const CustomProfileDataValue& v) {
    inputs_.data = v ? std::optional<CustomProfileData>(v.context->data()) : std::nullopt;
    // Starts from zero on each report, since the callback runs again whenever the data changes.
    dialers_ = 0;
    if (v)
      for (const auto& [proxy, dialer] : v.context->data().dialers)
        if (v.context->isNamedProxy(proxy)) ++dialers_;
    rebuild();
  });
  watch(profileRulesProvider(id), [this](const state::AsyncValue<RuleRecords>& v) {
    const RuleRecords* rules = v.valueOrNull();
    // Loading is kept apart from an empty rule list: no value here holds back ready_, while an
    // empty list does not.
    inputs_.rules = rules ? std::optional<RuleRecords>(*rules) : std::nullopt;
    rebuild();
  });
  watch(referencedProvidersProvider(id), [this](const ReferencedProviders& r) {
    referenced_ = r;
    rebuild();
  });
  watch(customProfileIssuesProvider(id), [this](const CustomProfileIssues& issues) {
    issues_ = issues;
    rebuild();
  });
}

void CustomProfileViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !id_) return;
  // Happens once, and ready_ is never cleared again. Changes are measured from this moment, so the
  // arrival of the data and rules themselves does not mark the page as touched.
  if (!ready_ && inputs_.data && inputs_.rules) {
    ready_ = true;
    start_ = inputs_;
    emit readyChanged();
  }
  const Profile* shown = inputs_.profile ? &*inputs_.profile : initial_ ? &*initial_ : nullptr;
  assign(title_, shown ? QString::fromStdString(shown->realLabel()) : QString(),
         &CustomProfileViewModel::titleChanged);
  // exists shares titleChanged with the title. It needs its own emit because a deleted profile
  // keeps its title through initial_, and the view would then not learn that it is gone.
  if (exists_ != inputs_.profile.has_value()) {
    exists_ = inputs_.profile.has_value();
    emit titleChanged();
  }

  OverviewFacts facts;
  if (inputs_.rules) facts.rules = static_cast<int64_t>(inputs_.rules->size());
  if (issues_) {
    facts.groupIssues = issueCount(issues_->proxyGroups);
    facts.ruleIssues = issueCount(issues_->rules);
    facts.dialerIssues = issueCount(issues_->dialers);
    // DNS and NTP issues are flat lists, so each entry counts, unlike the maps above, where an id
    // counts once.
    facts.dnsIssues = static_cast<int64_t>(issues_->dns.size());
    facts.ntpIssues = static_cast<int64_t>(issues_->ntp.size());
  }
  facts.dialers = dialers_;
  // The same lists the providers page shows; missing ones count only once the data is loaded.
  facts.providers =
      static_cast<int64_t>(referenced_.proxyProviders.size() + referenced_.ruleProviders.size());
  // Without the data each referenced name would look missing. Example: proxy providers a and b and
  // rule provider c are referenced and the data holds a and c, so providers is 3, missingProviders
  // is 1 and the row reads "1 / 3".
  if (inputs_.data) {
    for (const std::string& n : referenced_.proxyProviders)
      if (!inputs_.data->proxyProviders.count(n)) ++facts.missingProviders;
    for (const std::string& n : referenced_.ruleProviders)
      if (!inputs_.data->ruleProviders.count(n)) ++facts.missingProviders;
  }
  // A deleted or not yet loaded profile is shown with the default overrides.
  const ProfileOverrides overrides =
      inputs_.profile ? inputs_.profile->overrides : ProfileOverrides{};
  facts.dns = overrides.customDnsEnabled();
  facts.ntp = overrides.customNtpEnabled();
  facts.sniffer = overrides.customSnifferEnabled();
  facts.tunSettings = static_cast<int64_t>(overrides.tunOverrideKeys.size());

  assign(banner_, QString::fromStdString(bannerText(facts, *l10n)),
         &CustomProfileViewModel::bannerChanged);
  overview_.set(offeredRows(overviewRows(facts, *l10n)));
}

QString CustomProfileViewModel::storedLabel() const {
  // The raw label, not the realLabel used for the title, so the rename dialog edits exactly what
  // is stored.
  return inputs_.profile ? QString::fromStdString(inputs_.profile->label) : QString();
}

QString CustomProfileViewModel::validateName(const QString& text) const {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !text.isEmpty()) return {};
  return l10n->profileNameNullValidationDesc();
}

void CustomProfileViewModel::rename(const QString& text) {
  // An unchanged label is not stored, so confirming the dialog without an edit causes no write.
  if (!inputs_.profile || text.isEmpty() || text.toStdString() == inputs_.profile->label) return;
  // The whole profile is written back, so the copy carries over the other fields as last received.
  Profile next = *inputs_.profile;
  next.label = text.toStdString();
  container().notifier(profilesActionProvider).putProfile(next).ignore();
}

void CustomProfileViewModel::openRow(const QString& key) {
  const OverviewRow* row = overview_.find(key.toStdString());
  // A row whose page is not built is shown as not openable: only a stray call gets here.
  if (!row || !row->page) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(*row->page, args).ignore();
}

void CustomProfileViewModel::openRuntime() {
  if (!id_) return;
  ViewArgs args;
  args.profileId = profileId();
  container().read(viewRequestsProvider)->open(PageId::ProfilePreview, args).ignore();
}

bool CustomProfileViewModel::isEmpty() const {
  // Anything not loaded counts as not empty, so runImport asks first instead of replacing content
  // it has not seen.
  if (!inputs_.profile || !inputs_.data || !inputs_.rules) return false;
  return inputs_.profile->overrides == ProfileOverrides{} && inputs_.data->proxyGroups.empty() &&
         inputs_.rules->empty() && inputs_.data->dialers.empty();
}

void CustomProfileViewModel::setImporting(bool on) {
  assign(importing_, on, &CustomProfileViewModel::importingChanged);
}

void CustomProfileViewModel::showAlert(const QString& title, const QString& text) {
  dialogs()->alert(title, text).ignore();
}

async::Future<bool> CustomProfileViewModel::askReplace() {
  const auto l10n = currentAppLocalizations();
  // With no language to word the question in, the answer is no and nothing is replaced.
  if (!l10n) return async::makeReadyFuture(false);
  return dialogs()->ask({l10n->tip(), l10n->importConfigReplaceTip(), l10n->replace(), true});
}

void CustomProfileViewModel::askRename() {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !id_) return;
  ui::InputRequest request;
  request.title = l10n->rename();
  request.hint = l10n->name();
  request.value = storedLabel();
  request.maxLength = 64;
  request.inputMethodHints = Qt::ImhNone;
  // The dialog's callbacks can run after the page has closed; the guarded pointer then turns them
  // into no-ops.
  QPointer<CustomProfileViewModel> self(this);
  request.validator = [self](const QString& text) {
    return self ? self->validateName(text) : QString();
  };
  dialogs()
      ->input(request)
      .then([self](const std::optional<QString>& text) {
        if (self && text) self->rename(*text);
      })
      .ignore();
}

void CustomProfileViewModel::askImportUrl() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  ui::InputRequest request;
  request.title = l10n->importUrl();
  request.hint = l10n->url();
  request.maxLength = 2048;
  QPointer<CustomProfileViewModel> self(this);
  request.validator = [self](const QString& text) {
    return self ? self->urlIssue(text) : QString();
  };
  dialogs()
      ->input(request)
      .then([self](const std::optional<QString>& url) {
        if (self && url) self->importFromUrl(*url);
      })
      .ignore();
}

// A coroutine that takes load by value, so the loader and its captures live in the coroutine's
// frame until it ends. Each early exit after setImporting(true) must clear the flag while the page
// is alive, or later imports would be refused.
async::Future<void> CustomProfileViewModel::runImport(Loader load) {
  const auto l10n = currentAppLocalizations();
  if (importing_ || !ready_ || !id_ || !l10n) co_return;
  const int64_t id = *id_;
  // Taken before the first wait, because container() goes through this, which may be gone
  // afterwards.
  state::Container* c = &container();
  // Both guards are needed: life_ is a member and is released before the QObject base destructor
  // clears the QPointer, so it also covers a page in the middle of its destruction.
  std::weak_ptr<char> alive = life_;
  QPointer<CustomProfileViewModel> self(this);
  setImporting(true);
  // Stays empty when loading or reading fails, which the check after the catch block uses to stop.
  std::optional<CustomProfileImport> plan;
  try {
    auto loading = load();
    std::string bytes = co_await loading;
    auto reading = c->notifier(profilesActionProvider).readCustomImport(id, std::move(bytes));
    plan = co_await reading;
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    // Logged even when the page has closed; only the alert needs the page.
    commonPrint().log(l10n->import_().toStdString() + " ===> " + compactError(error),
                      LogLevel::warning);
    if (self && !alive.expired())
      self->showAlert(l10n->import_(),
                      QString::fromStdString(userFacingErrorMessage(error, *l10n)));
  }
  if (!plan || !self || alive.expired()) {
    if (self && !alive.expired()) self->setImporting(false);
    co_return;
  }
  // Judged after the download and the reading, so content added to the profile meanwhile still
  // brings up the question.
  if (!isEmpty()) {
    auto asking = askReplace();
    const bool replace = co_await asking;
    if (!replace || !self || alive.expired()) {
      if (self && !alive.expired()) self->setImporting(false);
      co_return;
    }
  }
  // Goes through c and the copied id, so an import under way does not depend on the page staying
  // open.
  auto importing = c->notifier(profilesActionProvider).importCustomProfile(id, *plan);
  try {
    co_await importing;
  } catch (...) {
    // The flag is cleared before the error passes on to the returned future. Unlike a failed read,
    // a failed import shows no alert here.
    if (self && !alive.expired()) self->setImporting(false);
    throw;
  }
  if (!self || alive.expired()) co_return;
  setImporting(false);
  if (plan->droppedSubRules > 0)
    showAlert(l10n->import_(),
              l10n->customImportDroppedSubRules(
                  plan->droppedSubRules,
                  QString::fromStdString(compact(static_cast<double>(plan->droppedSubRules)))));
}

void CustomProfileViewModel::importFromUrl(const QString& url) {
  auto ports = container().read(actionPortsProvider);
  // Trimmed just as urlIssue does, so the address downloaded is the one that was checked.
  const std::string address = url.trimmed().toStdString();
  // The captures belong to the closure, not to this coroutine's own frame. They stay valid across
  // the download because runImport holds the closure in its load parameter.
  runImport([ports, address]() -> async::Future<std::string> {
    auto downloading = ports->data.downloadProfile(address);
    const ProfileDownload download = co_await downloading;
    // A download without a body is passed on as empty content.
    const std::string body = download.body ? download.body->str() : std::string();
    co_return detail::decompressUnlabeled(body);
  }).ignore();
}

QString CustomProfileViewModel::urlIssue(const QString& text) const {
  const auto l10n = currentAppLocalizations();
  const std::string url = text.trimmed().toStdString();
  if (!l10n) return {};
  // Tested before isUrl so that blank input, spaces included, gets its own message rather than the
  // one for an invalid URL.
  if (url.empty()) return l10n->profileUrlNullValidationDesc();
  if (!isUrl(url)) return l10n->profileUrlInvalidValidationDesc();
  return {};
}

void CustomProfileViewModel::importFromFile() {
  const auto l10n = currentAppLocalizations();
  // Spares the user a picker whose choice would be refused. runImport tests again, since another
  // import may start while the picker is open.
  if (!l10n || importing_) return;
  auto picker = container().read(filePickerProvider);
  QPointer<CustomProfileViewModel> self(this);
  picker->open(l10n->importFile())
      .then([self](const std::optional<std::string>& path) {
        // No path means nothing was chosen, and a page closed in the meantime has nowhere to
        // import to.
        if (!path || !self) return;
        const std::string chosen = *path;
        self->runImport([chosen] { return readChosenProfileFile(chosen); }).ignore();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_custom_profile_view_model.cpp"
