/*
 * Holds one proxy as a record and treats every edit as a replacement of it: the form computes the
 * next proxy, hold() sets it, and the record's listener heldChanged() updates the form, schedules
 * the core check and rebuilds the rows. Pool and group names arrive through watches and feed the
 * name checks. Saving is a small state machine, save() to saveRun() to finishSave(), which can
 * wait for those watches or start over if the proxy changes. Dialog answers come back later, so
 * their callbacks guard the editor with a QPointer and work on the proxy held at that moment.
 */
#include "views/custom_profile/proxy_editor_view_model.h"

#include <QPointer>
#include <algorithm>

#include "base/compact_error.h"
#include "base/snowflake.h"
#include "l10n/app_localizations.h"
#include "models/clash/proxy_field_catalogue.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/custom_profile/profile_checks.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/import/share_link_edit.h"
#include "viewkit/proxy_field_texts.h"
#include "views/custom_profile/proxy_delete_text.h"
#include "views/custom_profile/proxy_link_edit.h"
#include "views/custom_profile/proxy_values_page.h"
#include "views/shared/view_requests.h"

namespace tw::views {

namespace {

// Shown on a new proxy only once a save was tried: every blank proxy has them.
bool heldBackOnNewProxy(const CustomIssue& issue) {
  return std::holds_alternative<EmptyNameIssue>(issue) ||
         std::holds_alternative<CoreRejectedIssue>(issue) ||
         std::holds_alternative<NoProxySourceIssue>(issue);
}

// The issues that mark the name row itself as invalid in rebuild(); others appear just in the
// issues text.
bool isProxyNameIssue(const CustomIssue& issue) {
  return std::holds_alternative<EmptyNameIssue>(issue) ||
         std::holds_alternative<DuplicateNameIssue>(issue) ||
         std::holds_alternative<ReservedNameIssue>(issue);
}

CustomProxy blankProxy() {
  CustomProxy p;
  // Marks a proxy that has no id of its own yet; finishSave() replaces it with a generated one.
  p.id = -1;
  p.definition = Json{{"name", ""}, {"type", "ss"}};
  return p;
}

}  // namespace

ProxyEditorViewModel::ProxyEditorViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {}

void ProxyEditorViewModel::setProxyId(const QString& text) {
  if (started_) return;
  proxyId_ = text;
  bool ok = false;
  const qlonglong id = text.toLongLong(&ok);
  // Text that is not a number, the empty one included, starts a new proxy.
  edit(ok ? std::optional<int64_t>(id) : std::nullopt);
}

void ProxyEditorViewModel::edit(std::optional<int64_t> id) {
  // The watches below are set up once per editor, so later calls are ignored.
  if (started_) return;
  started_ = true;
  wanted_ = id;
  isNew_ = !id;
  whenBound([this](state::Container&) {
    if (isNew_) seed(blankProxy());
  });
  watch(customProxiesProvider, [this](const state::AsyncValue<CustomProxyList>& v) {
    const CustomProxyList* list = v.valueOrNull();
    if (!list) return;
    pool_ = *list;
    // Seeds once. Later pool reports refresh the name checks but leave the user's edits alone, and
    // an id that is not in the pool leaves the editor unloaded.
    if (!record_.seeded() && wanted_)
      for (const CustomProxy& p : *list)
        if (p.id == *wanted_) seed(p);
    rebuild();
    // A save that came before the data resumes here or in the watch below, whichever source
    // arrives last.
    if (saveWaiting_ && groupNames_) saveRun();
  });
  watch(customGroupNamesProvider, [this](const state::AsyncValue<std::set<std::string>>& v) {
    if (const auto* names = v.valueOrNull())
      groupNames_ = std::unordered_set<std::string>(names->begin(), names->end());
    else if (v.hasError())
      groupNames_.emplace();
    rebuild();
    if (saveWaiting_ && pool_) saveRun();
  });
}

void ProxyEditorViewModel::seed(CustomProxy proxy) {
  if (record_.seeded()) return;
  // The order matters: heldChanged() uses form_ and check_ without testing them, so both exist
  // before the listener is added. The direct call at the end handles the seeded value itself,
  // giving the first rows and the first core check.
  form_.emplace(proxy);
  record_.seed(container(), std::move(proxy));
  check_ = std::make_unique<ProxyCheck>(container(), [this] {
    coreError_ = check_->error();
    rebuild();
  });
  heldSub_ = record_.listen([this](const CustomProxy& p) { heldChanged(p); });
  heldChanged(record_.value());
}

CustomProxy ProxyEditorViewModel::held() const {
  return record_.seeded() ? record_.value() : CustomProxy();
}

void ProxyEditorViewModel::heldChanged(const CustomProxy& proxy) {
  form_->observe(proxy);
  // Only a changed definition is checked again; a change of the empty options alone is not.
  check_->update(proxy.definition);
  rebuild();
}

void ProxyEditorViewModel::hold(CustomProxy proxy) {
  if (record_.seeded()) record_.set(std::move(proxy));
}

QString ProxyEditorViewModel::title() const {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  return isNew_ ? l10n->addCustomProxy() : l10n->editProxy();
}

std::vector<CustomIssue> ProxyEditorViewModel::localIssues(const CustomProxy& proxy) const {
  static const std::unordered_set<std::string> none;
  // Pointers into pool_, valid for this call alone. The list may include the stored copy of the
  // proxy being edited, which has the same name until it is renamed.
  std::vector<const CustomProxy*> sameName;
  if (pool_)
    for (const CustomProxy& p : *pool_)
      if (p.name() == proxy.name()) sameName.push_back(&p);
  return customProxyIssues(proxy, groupNames_ ? *groupNames_ : none, sameName);
}

std::vector<CustomIssue> ProxyEditorViewModel::shownIssues() const {
  std::vector<CustomIssue> out;
  if (!record_.seeded()) return out;
  std::vector<CustomIssue> all = localIssues(record_.value());
  if (!coreError_.empty()) all.emplace_back(CoreRejectedIssue{coreError_});
  // A stored proxy shows its issues at once. A new one with an empty name shows nothing about it
  // until a save is refused, which sets saveAttempted_.
  const bool every = !isNew_ || saveAttempted_;
  for (CustomIssue& i : all)
    if (every || !heldBackOnNewProxy(i)) out.push_back(std::move(i));
  return out;
}

QString ProxyEditorViewModel::issues() const {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  return customIssuesMessage(shownIssues(), *l10n);
}

void ProxyEditorViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  if (l10n && form_ && record_.seeded()) {
    const CustomProxy& p = record_.value();
    const auto issues = shownIssues();
    ui::ProxyForm::Shape shape;
    shape.stored = !isNew_;
    shape.nameInvalid = std::any_of(issues.begin(), issues.end(), isProxyNameIssue);
    std::vector<ui::ProxyFormRow> out = form_->rows(p, shape, *l10n);
    ui::placeProxyRows(out);
    rows_.set(std::move(out));
  }
  // Sent even when no rows could be built, because loaded, saving, title and issues share this
  // signal.
  emit changed();
}

void ProxyEditorViewModel::setText(const QString& key, const QString& text) {
  if (!form_ || !record_.seeded()) return;
  hold(form_->setText(record_.value(), key.toStdString(), text));
}

void ProxyEditorViewModel::setToggle(const QString& key, bool on) {
  if (!form_ || !record_.seeded()) return;
  hold(form_->setToggle(record_.value(), key.toStdString(), on));
}

void ProxyEditorViewModel::toggleRevealed(const QString& key) {
  if (!form_) return;
  // Revealing is state of the form, not of the proxy, so no record change triggers the rebuild and
  // it is called here.
  form_->toggleRevealed(key.toStdString());
  rebuild();
}

void ProxyEditorViewModel::pick(const QString& key) {
  const auto l10n = currentAppLocalizations();
  if (!form_ || !record_.seeded() || !l10n) return;
  const std::string k = key.toStdString();
  const auto field = ui::proxyFieldOfKey(k);
  // "type" is let through by name, as it is handled by setType() rather than as a choice field.
  if (k != "type" && (!field || proxyFieldKind(*field) != ProxyFieldKind::choice)) return;
  const std::vector<std::string> choices = ui::ProxyForm::choicesOf(record_.value(), k);
  if (choices.empty()) return;
  ui::Choice choice{ui::ProxyForm::label(k, *l10n), {}};
  for (const std::string& c : choices) choice.options << QString::fromStdString(c);
  QPointer<ProxyEditorViewModel> self(this);
  dialogs()
      ->choose(choice)
      .then([self, k, field, choices](const std::optional<int>& index) {
        if (!self || !index || *index < 0 || *index >= static_cast<int>(choices.size())) return;
        // Read again now, so edits made since the dialog opened are kept.
        const CustomProxy& now = self->record_.value();
        const std::string& value = choices[static_cast<size_t>(*index)];
        self->hold(k == "type" ? self->form_->setType(now, value)
                               : self->form_->choose(now, *field, value));
      })
      .ignore();
}

void ProxyEditorViewModel::addSetting() {
  const auto l10n = currentAppLocalizations();
  if (!form_ || !record_.seeded() || !l10n) return;
  // Grouped as the sheet's sections are, in their order.
  std::vector<ProxyField> candidates = form_->addable(record_.value());
  // Stable, so options within one section keep the order addable() gave them.
  std::stable_sort(candidates.begin(), candidates.end(), [](ProxyField a, ProxyField b) {
    return ui::proxyFieldSection(a) < ui::proxyFieldSection(b);
  });
  if (candidates.empty()) return;
  ui::Choice choice{l10n->addSettingEntry(), {}};
  for (ProxyField f : candidates) choice.options << ui::proxyFieldLabel(f, *l10n);
  QPointer<ProxyEditorViewModel> self(this);
  dialogs()
      ->choose(choice)
      .then([self, candidates](const std::optional<int>& index) {
        if (!self || !index || *index < 0 || *index >= static_cast<int>(candidates.size())) return;
        self->hold(
            self->form_->addOption(self->record_.value(), candidates[static_cast<size_t>(*index)]));
      })
      .ignore();
}

void ProxyEditorViewModel::removeOption(const QString& key) {
  const auto field = ui::proxyFieldOfKey(key.toStdString());
  if (!form_ || !record_.seeded() || !field) return;
  hold(form_->removeOption(record_.value(), *field));
}

void ProxyEditorViewModel::fill(const Json& definition) {
  if (!form_ || !record_.seeded() || !definition.is_object()) return;
  const CustomProxy before = record_.value();
  std::set<std::string> groups;
  if (groupNames_) groups.insert(groupNames_->begin(), groupNames_->end());
  const CustomProxy next =
      linkedProxy(before, definition, pool_ ? *pool_ : std::vector<CustomProxy>{}, groups);
  // Raised before hold(), so that the changed() sent from the record's listener already carries
  // the new generation and the text rows reload with the new values. The explicit rebuild()
  // announces it even if the record reports no change.
  ++generation_;
  hold(form_->refill(before, next));
  rebuild();
}

void ProxyEditorViewModel::save() {
  if (saving_ || !form_ || !record_.seeded()) return;
  // Stays true through waiting, the core check and restarts, and blocks a second save;
  // finishSave() clears it.
  saving_ = true;
  hold(form_->withShown(record_.value()));
  rebuild();
  saveRun();
}

void ProxyEditorViewModel::saveRun() {
  // The names are checked against the stored pool and every group name: both loaded first.
  saveWaiting_ = !pool_ || !groupNames_;
  if (saveWaiting_) return;
  const CustomProxy checked = record_.value();
  // With a local issue the core is not asked; finishSave() works the issues out again and reports
  // them.
  if (!localIssues(checked).empty()) {
    finishSave(checked, {});
    return;
  }
  QPointer<ProxyEditorViewModel> self(this);
  check_->checkNow(checked.definition)
      .then([self, checked](const std::string& answer) {
        if (self) self->finishSave(checked, answer);
      })
      .ignore();
}

void ProxyEditorViewModel::finishSave(const CustomProxy& checked, const std::string& coreAnswer) {
  const auto l10n = currentAppLocalizations();
  if (!record_.seeded() || !l10n) {
    // Without texts no result can be reported, so the save is dropped and the editor becomes
    // usable again.
    saving_ = false;
    rebuild();
    return;
  }
  // Edited while the core was asked: the checks start over on the proxy as it is now.
  if (!(record_.value() == checked)) {
    saveRun();
    return;
  }
  // Worked out afresh, since the pool or the group names may have changed while the core was
  // answering. The core's answer is added just when no local issue stands.
  std::vector<CustomIssue> issues = localIssues(checked);
  if (issues.empty() && !coreAnswer.empty()) issues.emplace_back(CoreRejectedIssue{coreAnswer});
  saving_ = false;
  if (!issues.empty()) {
    saveAttempted_ = true;
    // A core rejection is added to an empty list, so it can only be the single entry. Keeping its
    // message makes the issues text agree with the alert.
    if (issues.size() == 1)
      if (const auto* rejected = std::get_if<CoreRejectedIssue>(&issues.front()))
        coreError_ = rejected->message;
    rebuild();
    dialogs()->alert(saveBlockedTitle(*l10n), customIssuesMessage(issues, *l10n)).ignore();
    return;
  }
  CustomProxy stored = checked;
  if (stored.id == -1) stored.id = snowflake().id();
  container().notifier(customProxiesProvider).put(stored);
  // The held proxy takes over the new id, so another save from this editor reuses it instead of
  // generating a second one.
  hold(stored);
  rebuild();
  emit saved();
}

void ProxyEditorViewModel::askDelete() {
  const auto l10n = currentAppLocalizations();
  if (isNew_ || !record_.seeded() || !l10n) return;
  const int64_t id = record_.value().id;
  QPointer<ProxyEditorViewModel> self(this);
  // Who still names the proxy, asked of the stored pool.
  proxyDeleteText(container(), pool_ ? *pool_ : std::vector<CustomProxy>{}, {id},
                  l10n->deleteTip(l10n->proxies()))
      .then([self](const QString& text) {
        // The editor closed while the users were looked up: answering false makes the last step do
        // nothing.
        if (!self) return async::makeReadyFuture(false);
        const auto words = currentAppLocalizations();
        return self->dialogs()->ask(
            {words ? words->tip() : QString(), text, words ? words->delete_() : QString(), true});
      })
      .then([self, id](const bool& yes) {
        // The container is fetched again after the wait and tested, as it may be gone by the time
        // the user answers.
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (!yes || !c) return;
        c->notifier(customProxiesProvider).delAll({id});
        emit self->deleted();
      })
      .ignore();
}

void ProxyEditorViewModel::quickEdit() {
  if (!form_ || !record_.seeded()) return;
  QPointer<ProxyEditorViewModel> self(this);
  async::Future<std::vector<std::string>> encoding;
  // A codec that throws directly is turned into a failed future, so both kinds of failure reach
  // the same catchError() below and end as an empty start text.
  try {
    encoding = container().read(shareLinkCodecProvider).encode({record_.value().definition});
  } catch (...) {
    encoding = async::makeFailedFuture<std::vector<std::string>>(std::current_exception());
  }
  // A proxy the core cannot write as a link starts from an empty field.
  encoding
      .then([](const std::vector<std::string>& links) {
        return links.size() == 1 ? links.front() : std::string();
      })
      .catchError([](std::exception_ptr) { return std::string(); })
      .then([self](const std::string& start) {
        if (self) self->askLink(start);
      })
      .ignore();
}

void ProxyEditorViewModel::askLink(std::string start) {
  const auto l10n = currentAppLocalizations();
  if (!record_.seeded() || !l10n) return;
  // What the accepted link read as; the dialog answers only the text.
  auto read = std::make_shared<std::optional<Json>>();
  QPointer<ProxyEditorViewModel> self(this);
  ui::InputRequest request;
  request.title = l10n->quickEdit();
  request.value = QString::fromStdString(start);
  request.hint = QStringLiteral("vless://\u2026");
  request.maxLength = static_cast<int>(kShareLinkMaxLength);
  request.minLines = 3;
  request.confirm = l10n->confirm();
  request.cancelOffered = false;
  request.inputMethodHints = int(Qt::ImhUrlCharactersOnly) | int(Qt::ImhNoAutoUppercase);
  request.submit = [self, start, read](const QString& entered) -> async::Future<QString> {
    // Compared after trimming. For example, if encoding failed, start is empty, and confirming a
    // field of blanks closes the dialog without changing the proxy.
    const std::string text = entered.trimmed().toStdString();
    // The link as it came closes the dialog and changes nothing.
    if (!self || !self->record_.seeded() || text == start) return async::makeReadyFuture(QString());
    async::Future<Json> reading;
    try {
      reading = readOneLink(self->container().read(shareLinkCodecProvider), text, start,
                            self->record_.value().definition);
    } catch (...) {
      reading = async::makeFailedFuture<Json>(std::current_exception());
    }
    // An empty string accepts the text; a failed read returns its error message instead, so the
    // definition is not set and the form stays as it was.
    return reading
        .then([read](const Json& definition) {
          *read = definition;
          return QString();
        })
        .catchError([](std::exception_ptr e) { return QString::fromStdString(compactError(e)); });
  };
  dialogs()
      ->input(request)
      .then([self, read](const std::optional<QString>& text) {
        if (self && text && *read) self->fill(**read);
      })
      .ignore();
}

void ProxyEditorViewModel::openValues(const QString& key) {
  if (!record_.seeded()) return;
  const ui::ProxyFormRow* found = rows_.find(key.toStdString());
  if (!found) return;
  // Copied, because the rows can be replaced by a rebuild while the pointer would still refer to
  // the old ones.
  const ui::ProxyFormRow row = *found;
  if (row.kind != ui::ProxyRowKind::list && row.kind != ui::ProxyRowKind::map) return;
  ProxyValuesPage::Target target;
  target.title = QString::fromStdString(row.label);
  target.maxLength = row.maxLength;
  // A key the catalogue knows gives its own path, which may differ from the key; any other key is
  // taken as a path of one step. A list row leaves mapField unset.
  if (const auto field = ui::proxyFieldOfKey(row.key)) {
    target.path = proxyFieldPath(*field);
    if (row.kind == ui::ProxyRowKind::map) target.mapField = field;
  } else {
    target.path = {row.key};
  }
  // The page runs on this editor's scope and goes when it closes, or with the editor; its
  // dialogs open over the editor's window.
  auto* page = new ProxyValuesPage(record_.scope()->container(), std::move(target), this);
  ViewArgs args;
  args.model = page;
  args.title = page->target().title;
  // The page is a child of the editor and may already have been deleted with it when the view
  // completes, hence the guarded pointer.
  QPointer<ProxyValuesPage> done(page);
  container()
      .read(viewRequestsProvider)
      ->open(PageId::CustomProxyValues, args)
      .whenComplete([done] {
        if (done) done->deleteLater();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_proxy_editor_view_model.cpp"
