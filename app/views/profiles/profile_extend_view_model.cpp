/*
 * Shows how a profile is extended (its type, script, rules and disabled rules) and offers to apply
 * the set-up when these differ from what was last applied. Watches on the providers feed the
 * cached parts, and recompute joins them into one comparable value, takes the first complete one
 * as the baseline and rebuilds the script rows. Edits go to the stored profile and come back
 * through the watch, so the setters change no state here. A successful apply moves the baseline
 * forward.
 */
#include "views/profiles/profile_extend_view_model.h"

#include "views/shared/view_requests.h"

#include <QPointer>

#include "platform/async/combinators.h"
#include "actions/setup_action.h"
#include "providers/config/settings_providers.h"
#include "providers/database/library_providers.h"
#include "providers/database/profiles_provider.h"
#include "providers/database/rules_providers.h"
#include "providers/global_state.h"
#include "providers/setup/profile_lookups.h"
#include "l10n/app_localizations.h"
#include "views/shared/view_requests.h"

namespace tw::views {

bool applyNowShown(bool isCurrent, const std::optional<ExtendInputs>& inputs,
                   const std::optional<ExtendInputs>& baseline, bool unappliedOnOpen,
                   bool applying) {
  // Comes first so the control does not vanish in mid-run, whatever happens to the inputs
  // meanwhile.
  if (applying) return true;
  if (!isCurrent || !inputs) return false;
  // Compared by value: disabling rule 7 turns an empty list into {7} and shows the control, and
  // enabling it again hides it, unless the set-up was already behind when the view opened.
  return unappliedOnOpen || !baseline || *inputs != *baseline;
}

ProfileExtendViewModel::ProfileExtendViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent),
      scripts_(new ui::TypedListModel<ExtendScriptRow>(&ExtendScriptRow::id, this)) {
  // Whether apply is shown depends on the running state too, so a start or an end must refresh the
  // view.
  connect(&apply_, &ui::Operation::runningChanged, this, &ProfileExtendViewModel::stateChanged);
  watch(currentProfileIdProvider, [this](const std::optional<int64_t>& id) {
    currentId_ = id;
    recompute();
  });
  watch(scriptsProvider, [this](const state::AsyncValue<ScriptList>& v) {
    // While the list is loading or has failed without a value, the last known scripts stay on
    // show.
    if (const ScriptList* list = v.valueOrNull()) scriptList_ = *list;
    recompute();
  });
  // The page's binding gives the profile while the view is built: it is watched once the view
  // has its container, after the current profile above.
  whenBound([this](state::Container& c) { listen(c); });
}

ProfileExtendViewModel::~ProfileExtendViewModel() {
  // The callbacks hold a bare pointer to this object, so they are dropped before anything else is
  // torn down.
  watches_.clear();
  // A view model whose container went first has nothing left to apply.
  if (state::Container* c = liveContainer(); id_ && c)
    c->notifier(setupActionProvider).autoApplyProfile();
}

QString ProfileExtendViewModel::profileId() const {
  return id_ ? QString::number(*id_) : QString();
}

void ProfileExtendViewModel::setProfileId(const QString& text) {
  bool ok = false;
  const qlonglong value = text.toLongLong(&ok);
  if (!ok || id_ == value) return;
  id_ = value;
  emit profileChanged();
  if (bound()) listen(container());
}

void ProfileExtendViewModel::listen(state::Container& c) {
  // Drops the watches of the earlier profile first, or its late values would mix with those of the
  // new one.
  watches_.clear();
  if (!id_) return;
  const int64_t value = *id_;
  watches_.push_back(c.listen(
      profileProvider(OptionalProfileId(value)),
      [this](const auto*, const std::optional<Profile>& p) {
        triple_ = p ? std::optional<ExtendInputs::Triple>(
                          ExtendInputs::Triple{p->extendType, p->scriptId, p->matchTarget})
                    : std::nullopt;
        recompute();
      },
      true));
  watches_.push_back(c.listen(
      profileRulesProvider(value),
      [this](const auto*, const state::AsyncValue<RuleRecords>& v) {
        // A failure counts as no rules, while loading keeps the last value. Without the empty list
        // a failed load would leave recompute waiting and apply would never be offered.
        if (const RuleRecords* r = v.valueOrNull())
          rules_ = r->items();
        else if (!v.isLoading())
          rules_ = std::vector<Rule>();
        recompute();
      },
      true));
  watches_.push_back(c.listen(
      profileDisabledRuleIdsProvider(value),
      [this](const auto*, const state::AsyncValue<std::vector<int64_t>>& v) {
        if (const auto* ids = v.valueOrNull())
          disabled_ = *ids;
        else if (!v.isLoading())
          disabled_ = std::vector<int64_t>();
        recompute();
      },
      true));
  // The parsed configuration stays loaded while the view lives (the MATCH target reads it).
  watches_.push_back(c.listen(
      clashConfigProvider(value), [](const auto*, const auto&) {}, true));
  // Only the current profile's inputs can be behind the running set-up. The answer comes later and
  // counts only when it is no; a yes leaves the decision to the baseline.
  if (isCurrent()) {
    QPointer<ProfileExtendViewModel> self(this);
    c.notifier(setupActionProvider)
        .inputsApplied()
        .then([self](bool applied) {
          if (!self || applied) return;
          self->unappliedOnOpen_ = true;
          emit self->stateChanged();
        })
        .ignore();
  }
}

// The first test matters: two empty optionals compare equal, so no profile at all would otherwise
// pass as the current one.
bool ProfileExtendViewModel::isCurrent() const { return id_ && currentId_ == id_; }

void ProfileExtendViewModel::recompute() {
  // Both lists must have arrived. A baseline taken from half of them would make the second arrival
  // look like an edit by the user.
  if (rules_ && disabled_) {
    inputs_ = ExtendInputs{triple_, *rules_, *disabled_};
    if (!baseline_) baseline_ = inputs_;
  } else {
    inputs_ = std::nullopt;
  }
  std::vector<ExtendScriptRow> rows;
  rows.reserve(scriptList_.size());
  for (const Script& s : scriptList_)
    rows.push_back({s.id, s.label, triple_ && triple_->scriptId == s.id});
  scripts_->set(std::move(rows));
  emit stateChanged();
}

QString ProfileExtendViewModel::extendType() const {
  const ExtendType type = triple_ ? triple_->extendType : ExtendType::standard;
  return QString::fromStdString(std::string(Enum<ExtendType>::name(type)));
}

bool ProfileExtendViewModel::applyShown() const {
  return applyNowShown(isCurrent(), inputs_, baseline_, unappliedOnOpen_, applying());
}

void ProfileExtendViewModel::updateProfile(std::function<Profile(const Profile&)> change) {
  if (!id_) return;
  // The change runs on the record the store holds, so each setter replaces one field and leaves
  // the others as they are.
  container().notifier(profilesProvider).updateProfile(*id_, std::move(change));
}

void ProfileExtendViewModel::setExtendType(const QString& type) {
  const auto value = Enum<ExtendType>::fromName(type.toStdString());
  // A name the enum does not know changes nothing.
  if (!value) return;
  updateProfile([v = *value](const Profile& p) {
    Profile next = p;
    next.extendType = v;
    return next;
  });
}

void ProfileExtendViewModel::chooseScript(const QString& id) {
  bool ok = false;
  const qlonglong value = id.toLongLong(&ok);
  if (!ok) return;
  updateProfile([value](const Profile& p) {
    Profile next = p;
    // Choosing the selected script again clears it: with 5 stored, choosing 5 gives none and
    // choosing 8 gives 8.
    next.scriptId = p.scriptId == value ? std::nullopt : std::optional<int64_t>(value);
    return next;
  });
}

namespace {

// The set-up applied (false: it did not), ending no sooner than the pause; a failure comes after
// the pause too.
async::Future<void> applyAtLeast(state::Container* c, std::shared_ptr<bool> applied) {
  // Made before the work so that the two overlap: the whole takes as long as the longer one, not
  // their sum.
  auto pause = async::delay(ProfileExtendViewModel::kMinimumApply);
  // A coroutine may not await inside a catch block, so the failure is kept and thrown again after
  // the pause.
  std::exception_ptr failure;
  try {
    auto apply = c->notifier(setupActionProvider).applyProfile(ApplyOptions{});
    *applied = co_await apply;
  } catch (...) {
    failure = std::current_exception();
  }
  co_await pause;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace

void ProfileExtendViewModel::applyNow() {
  if (!inputs_ || applying()) return;
  // The inputs as they were at the start become the baseline. A rule changed during the run then
  // still differs from it, and apply stays on offer.
  const ExtendInputs given = *inputs_;
  auto* c = &container();
  QPointer<ProfileExtendViewModel> self(this);
  auto applied = std::make_shared<bool>(false);
  apply_.run([c, applied] { return applyAtLeast(c, applied); })
      .then([self, given, applied](bool ok) {
        // A run can end without an error and still not have applied; the baseline then stays and
        // no message is shown.
        if (!self || !ok || !*applied) return;
        self->baseline_ = given;
        self->unappliedOnOpen_ = false;
        emit self->stateChanged();
        const auto l10n = currentAppLocalizations();
        if (globalState().messenger && l10n)
          globalState().messenger->showNotifier(l10n->applied().toStdString());
      })
      .ignore();
}

// The scripts page is not built: it has no page id to offer.
void ProfileExtendViewModel::openScripts() {
  container().read(viewRequestsProvider)->open(PageId::Scripts, {}).ignore();
}

}  // namespace tw::views

#include "moc_profile_extend_view_model.cpp"
