/*
 * Drives the rule-provider page: the watched provider list becomes rows, and taps, menu items and
 * imports become calls on this view model. Edits, single imports, option changes and syncs end in
 * put, which runs putProvider under the ruleProviders loading flag; a batch of URLs runs under the
 * same flag through batchRun, and deletion goes to delProvider. Prompts and stores are
 * asynchronous, so their continuations hold a QPointer and test it before they use the page again.
 * The list is replaced as a whole when it changes, so work that outlasts a call keeps copies of
 * records, not pointers into it.
 */
#include "views/resources/rule_providers_view_model.h"

#include <QPointer>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "actions/action_ports.h"
#include "actions/clash_providers_action.h"
#include "actions/rule_set_services.h"
#include "base/app_path.h"
#include "base/text_ext.h"
#include "enum/enum.h"
#include "models/app/date_time.h"
#include "models/app/profile.h"
#include "providers/app/loading.h"
#include "providers/database/library_providers.h"
#include "providers/global_state.h"
#include "ui/form/form_messages.h"
#include "ui/form/named_url_form.h"
#include "viewkit/dialog_port.h"
#include "views/shared/config_editor.h"
#include "views/shared/file_picker.h"
#include "views/shared/named_url_request.h"
#include "views/shared/view_requests.h"
#include "viewkit/row_id.h"

namespace tw::resources {
namespace {

using Self = QPointer<RuleProvidersViewModel>;
// The longest name the prompts here accept, the same 64 that generated labels are cut to.
constexpr int kLabelLimit = 64;

// A missing file reads as nothing, so a provider without one opens empty.
std::string readAllOf(const std::filesystem::path& path) {
  // Binary mode keeps the line endings as they are on disk, so opening a file does not alter its
  // text.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString joinedLabels(const std::vector<std::string>& labels) {
  QStringList parts;
  for (const std::string& l : labels) parts << QString::fromStdString(l);
  return parts.join(QStringLiteral(", "));
}

// A coroutine whose parameters are copied into its frame: the QPointer turns null if the page goes
// away while the picker is open, and the shared pointer keeps the picker alive until it answers.
async::Future<void> runFileImport(Self self, std::shared_ptr<const views::FilePicker> picker) {
  auto picking = picker->open(ui::form::text("importFile"));
  const std::optional<std::string> path = co_await picking;
  // No path means the user cancelled, which ends the import without a message.
  if (!path || !self) co_return;
  std::ifstream in(*path, std::ios::binary);
  // The exception ends up in the safeRunVoid call of importFromFile, which started this coroutine.
  if (!in) throw std::runtime_error("The file " + *path + " cannot be read");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!self) co_return;
  // Any file goes on: the core's compiler decides whether it is a rule set, and of which kind.
  const std::string name = fileStem(std::filesystem::path(*path).filename().string());
  // The taken labels are collected after the picker has closed, so a provider added meanwhile is
  // counted. For a file ads.yaml the wanted label is "ads".
  const std::string label = uniqueProviderLabel(name, reservedProviderLabels(self->providers()));
  self->put(ClashProvider::create(label), std::move(bytes)).ignore();
}

// Stores the editor's text under the title, or under a name asked for when the title is blank.
// False means nothing was stored or the page is gone. With `provider` the record is updated,
// without it a new one is made.
async::Future<bool> runStore(Self self, QString title, std::string text,
                             std::optional<ClashProvider> provider) {
  QString name = title.trimmed();
  std::optional<int64_t> except;
  // The edited provider's own label does not count as taken, otherwise saving under an unchanged
  // name would be refused.
  if (provider) except = provider->id;
  if (name.isEmpty()) {
    if (!self) co_return false;
    ui::InputRequest ask;
    ask.title = ui::form::text("save");
    ask.label = ui::form::text("name");
    ask.maxLength = kLabelLimit;
    ask.inputMethodHints = Qt::ImhNone;
    // The validator holds the labels as they were when the prompt opened, and an empty string from
    // it means the name is fine. The check after the prompt reads the current labels again.
    ask.validator = [taken = reservedProviderLabels(self->providers(), except)](const QString& t) {
      return providerLabelProblem(t, taken).value_or(QString());
    };
    auto asking = self->dialogs()->input(ask);
    const std::optional<QString> answer = co_await asking;
    if (!answer || !self) co_return false;
    name = answer->trimmed();
    if (name.isEmpty()) co_return false;
  }
  if (!self) co_return false;
  // Catches what the prompt's validator cannot: a title typed straight into the editor, and a
  // label that was taken while the prompt was open.
  if (reservedProviderLabels(self->providers(), except).contains(name.toStdString())) {
    self->dialogs()
        ->alert(ui::form::text("tip"), ui::form::existsTip(ui::form::text("name")))
        .ignore();
    co_return false;
  }
  // An edit starts from a copy of the old record, so its id and the other fields are kept and just
  // the label changes.
  ClashProvider record = provider ? *provider : ClashProvider::create(name.toStdString());
  record.label = name.toStdString();
  auto storing = self->put(record, std::move(text), provider);
  const bool stored = co_await storing;
  // The store may finish after the page has closed; the result is then false although the text was
  // stored.
  co_return stored&& self;
}

async::Future<void> runUrlImport(Self self, state::Container* c,
                                 std::shared_ptr<views::ViewRequests> requests) {
  // The form gets the URLs of the remote providers already stored as its taken ones.
  std::set<std::string> urls;
  for (const ClashProvider& p : self->providers())
    if (p.isRemote()) urls.insert(p.url);
  ui::NamedUrlForm::Config form;
  form.title = ui::form::text("importUrl");
  // The name may stay empty here, because one is then derived from the URL below. A name that is
  // given must still be free.
  form.labelValidator = [taken = reservedProviderLabels(self->providers())](const QString& t) {
    return providerLabelProblem(t, taken, true);
  };
  form.urlValidator = ui::NamedUrlForm::providerUrlProblem;
  form.allowBatch = true;
  form.takenUrls = std::move(urls);
  auto asking = views::askNamedUrls(*requests, std::move(form));
  const std::optional<std::vector<ui::NamedUrl>> entries = co_await asking;
  if (!entries || entries->empty() || !self) co_return;
  // Collected again after the form has closed, since the providers may have changed while it was
  // open.
  const std::set<std::string> taken = reservedProviderLabels(self->providers());
  if (entries->size() == 1) {
    const ui::NamedUrl& one = entries->front();
    const std::string url = one.url.toStdString();
    // A name typed in the form is used as it is; an empty one is replaced by the URL's file name,
    // counted on if that is taken.
    const std::string label = one.label.isEmpty()
                                  ? uniqueProviderLabel(providerNameOfUrl(url), taken)
                                  : one.label.toStdString();
    self->put(ClashProvider::create(label, url)).ignore();
    co_return;
  }
  std::vector<std::string> batch;
  // In a batch the entries' own labels are not read: batchProviders derives a label from each URL.
  for (const ui::NamedUrl& e : *entries) batch.push_back(e.url.toStdString());
  // The task captures the container and not the page, so the downloads do not depend on the page
  // staying open. The empty continuation drops the stored provider, as batchRun takes tasks
  // without a result.
  std::function<async::Future<void>(const ClashProvider&)> task = [c](const ClashProvider& p) {
    return c->notifier(clashProvidersActionProvider).putProvider(p).then([](const ClashProvider&) {
    });
  };
  // Items of the batch are named by URL, which the user entered, rather than by the generated
  // label.
  std::function<std::string(const ClashProvider&)> name = [](const ClashProvider& p) {
    return p.url;
  };
  globalState()
      .batchRun<ClashProvider>(batchProviders(batch, taken), std::move(task), std::move(name),
                               LoadingTag::ruleProviders)
      .ignore();
}

}  // namespace

RuleProvidersViewModel::RuleProvidersViewModel(QObject* parent)
    : RuleProvidersViewModel(nullptr, parent) {}

RuleProvidersViewModel::RuleProvidersViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // The page is created before the watches because both of their callbacks use page_.
  page_ = new Page(this, config());
  watch(clashProvidersProvider, [this](const state::AsyncValue<ClashProviderList>& v) {
    // During the first load providers_ stays null, so the page gets a null list and not an empty
    // one. Once a list has been set, later values go through to the code below.
    if (v.isLoading() && !providers_) return;
    const ClashProviderList* list = v.valueOrNull();
    // A list that failed to load shows as empty.
    providers_ = std::make_shared<const ClashProviderList>(list ? *list : ClashProviderList{});
    page_->refresh();
  });
  watch(loadingProvider(LoadingTag::ruleProviders), [this](const bool& on) {
    // Worked out before assign overwrites busy_. With busy_ true and `on` false the work has just
    // ended; with false and true it has just begun and the rows need no refresh.
    const bool ended = busy_ && !on;
    if (assign(busy_, on, &RuleProvidersViewModel::changed) && ended) {
      // Every store, download or sync may have written a file: the ages are read again.
      page_->refreshRows();
    }
  });
}

const std::vector<ClashProvider>& RuleProvidersViewModel::providers() const {
  // Static, so that the returned reference stays valid when no list has been loaded.
  static const std::vector<ClashProvider> none;
  return providers_ ? *providers_ : none;
}

// The result points into the current list and must not be kept across a wait: the next change of
// the providers replaces that list.
const ClashProvider* RuleProvidersViewModel::find(int64_t id) const {
  for (const ClashProvider& p : providers())
    if (p.id == id) return &p;
  return nullptr;
}

RuleProvidersViewModel::Page::Config RuleProvidersViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("ruleProviders");
  const ui::TextArg args[] = {c.title};
  c.emptyText = ui::form::text("nullTip", args);
  // Hands out the shared pointer itself, so the page and this class look at the same list without
  // a copy.
  c.items = [this] { return providers_; };
  c.row = [this](const ClashProvider& p, Page::RowState s) { return rowOf(p, s); };
  c.keyOf = [](const ClashProvider& p) { return p.id; };
  c.reorder = [this](int from, int to) {
    container()
        .notifier(clashProvidersProvider)
        .order(static_cast<size_t>(from), static_cast<size_t>(to));
  };
  c.add = [this] { edit(std::nullopt); };
  c.addText = ui::form::text("startFromScratch");
  c.addMenuItems = {{ui::form::text("importUrl"), [this] { importFromUrl(); }},
                    {ui::form::text("importFile"), [this] { importFromFile(); }}};
  c.remove = [this](const std::vector<int64_t>& ids) {
    // Each id is looked up just before its deletion, so no pointer is carried from one deletion to
    // the next. An id that has left the list is skipped.
    for (int64_t id : ids)
      if (const ClashProvider* p = find(id))
        container().notifier(clashProvidersActionProvider).delProvider(*p);
  };
  c.deleteText = [this](const std::vector<int64_t>& ids) {
    std::vector<ClashProvider> chosen;
    // Copies, since deleteText waits for answers and the list may be replaced in the meantime.
    for (int64_t id : ids)
      if (const ClashProvider* p = find(id)) chosen.push_back(*p);
    return deleteText(std::move(chosen));
  };
  c.rowMenu = [this](const ClashProvider& p) { return menuOf(p); };
  return c;
}

RuleProviderRow RuleProvidersViewModel::rowOf(const ClashProvider& p, Page::RowState s) const {
  RuleProviderRow row;
  row.label = p.label;
  row.behavior = std::string(Enum<RuleProviderBehavior>::name(p.behavior));
  row.kind = ui::form::text(p.isRemote() ? "remote" : "local").toStdString();
  // The constructor without a container passes null on, so the container is read here only once it
  // is bound. Otherwise the time stays 0.
  if (bound()) {
    try {
      const auto info = p.fileInfo(container().read(actionPortsProvider)->appPaths());
      // The row counts in milliseconds: 1,500,999 microseconds become 1,500, the rest being cut
      // off.
      if (info && info->lastModified) row.timeMs = epochMicros(*info->lastModified) / 1000;
    } catch (const std::exception&) {
      row.timeMs = 0;  // an unreadable file shows no age
    }
  }
  row.selecting = s.selecting;
  row.selected = s.selected;
  return row;
}

// The entries follow from format and origin. A local text provider gets edit, a compiled one gets
// preview, and a remote one gets sync; options and delete are there for all. The preview of a
// remote text provider is opened by a tap. The actions capture the record by value, so an open
// menu does not depend on the current list.
std::vector<ui::ListPageModel::MenuItem> RuleProvidersViewModel::menuOf(const ClashProvider& p) {
  std::vector<ui::ListPageModel::MenuItem> out;
  if (isEditableProvider(p)) out.push_back({ui::form::text("edit"), [this, p] { edit(p); }});
  if (p.format == RuleProviderFormat::mrs)
    out.push_back({ui::form::text("preview"), [this, p] { preview(p); }});
  if (p.isRemote()) out.push_back({ui::form::text("sync"), [this, p] { sync(p); }});
  out.push_back({ui::form::text("options"), [this, p] { options(p); }});
  out.push_back({ui::form::text("delete"), [this, p] { askDelete(p); }, true});
  return out;
}

void RuleProvidersViewModel::tap(const QString& key) {
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  const auto id = ui::rowIdOf(key);
  // A key that holds no id, or the id of a provider no longer in the list, makes the tap do
  // nothing.
  const ClashProvider* p = id ? find(*id) : nullptr;
  if (!p) return;
  if (isEditableProvider(*p))
    edit(*p);
  else
    preview(*p);
}

// The common way to store one provider. `content` is the text to write, `previous` the record
// before the change, and `refresh` is set by sync alone; all three are passed on to putProvider.
async::Future<bool> RuleProvidersViewModel::put(ClashProvider provider,
                                                std::optional<std::string> content,
                                                std::optional<ClashProvider> previous,
                                                bool refresh) {
  auto* c = &container();
  const std::string title = provider.label;
  // The task owns copies of its arguments and captures the container in place of the page, so a
  // store that has begun can finish after the page closes.
  std::function<async::Future<ClashProvider>()> task = [c, provider, content, previous, refresh] {
    return c->notifier(clashProvidersActionProvider)
        .putProvider(provider, content, previous, refresh);
  };
  return globalState()
      .loadingRun<ClashProvider>(std::move(task), LoadingTag::ruleProviders, false, title)
      .then([](const std::optional<ClashProvider>& stored) { return stored.has_value(); });
}

// Without a provider the editor opens with an empty title and text, and storing then creates a new
// one.
void RuleProvidersViewModel::edit(const std::optional<ClashProvider>& provider) {
  views::ConfigEdit e;
  e.schema = EditorSchema::provider;
  e.titleEditable = true;
  if (provider) {
    e.title = QString::fromStdString(provider->label);
    e.text = readAllOf(provider->path(container().read(actionPortsProvider)->appPaths()));
  }
  Self self(this);
  // Keeps the record as it was when the editor opened; it becomes `previous` when the text is
  // stored. If the page has closed, the answer is false and nothing is stored.
  e.onStore = [self, provider](const QString& title, std::string text) {
    if (!self) return async::makeReadyFuture(false);
    return self->storeEdited(title, std::move(text), provider);
  };
  container().read(views::configEditorProvider)->edit(std::move(e)).ignore();
}

async::Future<bool> RuleProvidersViewModel::storeEdited(QString title, std::string text,
                                                        std::optional<ClashProvider> provider) {
  return runStore(Self(this), std::move(title), std::move(text), std::move(provider));
}

void RuleProvidersViewModel::importFromFile() {
  auto picker = container().read(views::filePickerProvider);
  Self self(this);
  // The pointers go to the coroutine as arguments, so its frame holds its own copies and does not
  // rely on the lambda's captures after the first wait.
  globalState().safeRunVoid([self, picker] { return runFileImport(self, picker); }).ignore();
}

void RuleProvidersViewModel::importFromUrl() {
  runUrlImport(Self(this), &container(), container().read(views::viewRequestsProvider)).ignore();
}

void RuleProvidersViewModel::preview(const ClashProvider& provider) {
  const AppPath& paths = container().read(actionPortsProvider)->appPaths();
  const QString title = QString::fromStdString(provider.label);
  auto editor = container().read(views::configEditorProvider);
  // Captures the editor and title by value, because for a compiled provider it runs after preview
  // has returned.
  auto open = [editor, title](std::string text) {
    views::ConfigEdit e(title, std::move(text), EditorSchema::provider);
    e.readOnly = true;
    editor->edit(std::move(e)).ignore();
  };
  if (provider.format != RuleProviderFormat::mrs) {
    open(readAllOf(provider.path(paths)));
    return;
  }
  // A compiled rule set is binary: the core writes it out as text.
  auto services = container().read(ruleSetServicesProvider);
  const std::string path = provider.path(paths).string();
  SafeRunOptions alert;
  alert.silence = false;
  alert.title = provider.label;
  std::function<async::Future<std::string>()> task = [services, path] {
    return services->dumpRuleSet(path);
  };
  Self self(this);
  globalState()
      .safeRun<std::string>(std::move(task), std::move(alert))
      .then([self, open](const std::optional<std::string>& text) {
        // The text is empty when the dump failed, and then no editor opens. Nor does one open if
        // the page was closed while waiting.
        if (self && text) open(*text);
      })
      .ignore();
}

void RuleProvidersViewModel::sync(const ClashProvider& provider) {
  // No content is given and the record is its own `previous`, so nothing but the refresh flag asks
  // for work.
  put(provider, std::nullopt, provider, true).ignore();
}

void RuleProvidersViewModel::options(const ClashProvider& provider) {
  // The provider's own label is left out, so the form opens on a name that already passes.
  const std::set<std::string> taken = reservedProviderLabels(providers(), provider.id);
  auto label = [taken](const QString& t) { return providerLabelProblem(t, taken); };
  Self self(this);
  // Shared by both forms below. It builds the changed record from the one the form was opened
  // with.
  auto store = [self, provider](const QString& name, const QString& url) {
    if (!self) return;
    ClashProvider next = provider;
    next.label = name.trimmed().toStdString();
    next.url = url.trimmed().toStdString();
    // Compared after trimming: adding spaces around the name, or confirming without a change,
    // stores nothing.
    if (next != provider) self->put(next, std::nullopt, provider).ignore();
  };
  if (!provider.isRemote()) {
    ui::InputRequest ask;
    ask.title = ui::form::text("options");
    ask.label = ui::form::text("name");
    ask.hint = ui::form::text("required");
    ask.value = QString::fromStdString(provider.label);
    ask.maxLength = kLabelLimit;
    ask.inputMethodHints = Qt::ImhNone;
    ask.validator = [label](const QString& t) { return label(t).value_or(QString()); };
    dialogs()
        ->input(ask)
        .then([store](const std::optional<QString>& name) {
          // The prompt for a local provider has no URL field, so an empty URL is passed.
          if (name) store(*name, QString());
        })
        .ignore();
    return;
  }
  ui::NamedUrlForm::Config form;
  form.title = ui::form::text("options");
  form.label = QString::fromStdString(provider.label);
  form.url = QString::fromStdString(provider.url);
  form.labelValidator = label;
  form.urlValidator = ui::NamedUrlForm::providerUrlProblem;
  // Unlike in the import, an empty name is refused: here it would replace the existing label, and
  // none is derived from the URL.
  form.labelRequired = true;
  views::askNamedUrls(*container().read(views::viewRequestsProvider), std::move(form))
      .then([store](const std::optional<std::vector<ui::NamedUrl>>& entries) {
        // Cancelling gives no entries. The form edits one record, so a result of any other size is
        // ignored.
        if (entries && entries->size() == 1) store(entries->front().label, entries->front().url);
      })
      .ignore();
}

// Builds the question shown before deleting. It asks for the profiles of each chosen provider at
// once, waits for all the answers, and then picks one of three texts: in use, a single provider,
// or several.
async::Future<QString> RuleProvidersViewModel::deleteText(std::vector<ClashProvider> chosen) {
  if (chosen.empty()) return async::makeReadyFuture(QString());
  auto* c = &container();
  std::vector<async::Future<std::vector<Profile>>> asks;
  for (const ClashProvider& p : chosen)
    asks.push_back(c->notifier(clashProvidersActionProvider).profilesUsing(p));
  // Read now, so that the continuation does not have to touch the page.
  const QString title = page_->title();
  return async::whenAll(std::move(asks))
      .then([chosen, title](const std::vector<std::vector<Profile>>& users) {
        std::vector<std::string> labels, names;
        std::set<int64_t> seen;
        for (const ClashProvider& p : chosen) labels.push_back(p.label);
        for (const auto& list : users)
          for (const Profile& profile : list)
            if (seen.insert(profile.id).second) names.push_back(profile.realLabel());
        if (names.empty()) {
          if (chosen.size() == 1) {
            const ui::TextArg args[] = {QString::fromStdString(labels.front())};
            return ui::form::text("deleteTip", args);
          }
          const ui::TextArg args[] = {title};
          return ui::form::text("deleteMultipTip", args);
        }
        // As soon as one provider is in use, this text names all the chosen providers and the
        // profiles found, not just the providers that are used.
        const ui::TextArg args[] = {joinedLabels(labels), joinedLabels(names)};
        return ui::form::text("providerInUse", args);
      });
}

// Three steps in a chain: build the text, ask, delete. The provider is captured by value, because
// the list may change while the dialog is open.
void RuleProvidersViewModel::askDelete(const ClashProvider& provider) {
  Self self(this);
  deleteText({provider})
      .then([self, provider](const QString& text) {
        if (!self) return async::makeReadyFuture(false);
        return self->dialogs()->ask({ui::form::text("tip"), text, ui::form::text("delete"), true});
      })
      .then([self, provider](const bool& yes) {
        // The container is fetched again after the answer, as the page may have gone while the
        // dialog was open. Without one the deletion is dropped.
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (yes && c) c->notifier(clashProvidersActionProvider).delProvider(provider);
      })
      .ignore();
}

}  // namespace tw::resources

#include "moc_rule_providers_view_model.cpp"
