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
  if (applying) return true;
  if (!isCurrent || !inputs) return false;
  return unappliedOnOpen || !baseline || *inputs != *baseline;
}

ProfileExtendViewModel::ProfileExtendViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent),
      scripts_(new ui::TypedListModel<ExtendScriptRow>(&ExtendScriptRow::id, this)) {
  watch(currentProfileIdProvider, [this](const std::optional<int64_t>& id) {
    currentId_ = id;
    recompute();
  });
  watch(scriptsProvider, [this](const state::AsyncValue<ScriptList>& v) {
    if (const ScriptList* list = v.valueOrNull()) scriptList_ = *list;
    recompute();
  });
  // The page's binding gives the profile while the view is built: it is watched once the view
  // has its container, after the current profile above.
  whenBound([this](state::Container& c) { listen(c); });
}

ProfileExtendViewModel::~ProfileExtendViewModel() {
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

bool ProfileExtendViewModel::isCurrent() const { return id_ && currentId_ == id_; }

void ProfileExtendViewModel::recompute() {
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
  return applyNowShown(isCurrent(), inputs_, baseline_, unappliedOnOpen_, applying_);
}

void ProfileExtendViewModel::updateProfile(std::function<Profile(const Profile&)> change) {
  if (!id_) return;
  container().notifier(profilesProvider).updateProfile(*id_, std::move(change));
}

void ProfileExtendViewModel::setExtendType(const QString& type) {
  const auto value = Enum<ExtendType>::fromName(type.toStdString());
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
    next.scriptId = p.scriptId == value ? std::nullopt : std::optional<int64_t>(value);
    return next;
  });
}

void ProfileExtendViewModel::applyNow() {
  if (!inputs_ || applying_) return;
  const ExtendInputs given = *inputs_;
  applying_ = true;
  emit stateChanged();
  auto* c = &container();
  QPointer<ProfileExtendViewModel> self(this);
  auto apply = globalState()
                   .safeRun<bool>([c] {
                     return c->notifier(setupActionProvider).applyProfile(ApplyOptions{});
                   })
                   .then([](const std::optional<bool>& r) { return r.value_or(false); });
  auto pause = async::delay(kMinimumApply).then([] { return true; });
  async::whenAll(std::vector<async::Future<bool>>{apply, pause})
      .then([self, given](const std::vector<bool>& results) {
        if (!self) return;
        if (results.front()) {
          self->baseline_ = given;
          self->unappliedOnOpen_ = false;
          const auto l10n = currentAppLocalizations();
          if (globalState().messenger && l10n)
            globalState().messenger->showNotifier(l10n->applied().toStdString());
        }
      })
      .whenComplete([self] {
        if (!self) return;
        self->applying_ = false;
        emit self->stateChanged();
      })
      .ignore();
}

// The scripts page is not built: it has no page id to offer.
void ProfileExtendViewModel::openScripts() {
  container().read(viewRequestsProvider)->open(PageId::Scripts, {}).ignore();
}

}  // namespace tw::views

#include "moc_profile_extend_view_model.cpp"
