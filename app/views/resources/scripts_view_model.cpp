/*
 * Drives the scripts page: it lists the stored scripts, opens them in a JavaScript editor, imports
 * them from a file or a URL and downloads remote ones again. Edited text goes through store and
 * imported text through importText; both call save on a record and pass the result to putScript,
 * while repeated downloads go through runUpdate. Menu actions carry a script's id and look the
 * record up when they run, so a script that has gone is ignored. Prompts, reads and downloads are
 * asynchronous, and their continuations stop if the page no longer exists.
 */
#include "views/resources/scripts_view_model.h"

#include <QPointer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <utility>

#include "actions/action_ports.h"
#include "actions/scripts_action.h"
#include "base/app_path.h"
#include "base/capped_inflate.h"
#include "base/file_ext.h"
#include "base/message_exception.h"
#include "base/text_ext.h"
#include "base/web_uri.h"
#include "l10n/app_localizations.h"
#include "providers/app/updating_keys.h"
#include "providers/database/library_providers.h"
#include "providers/global_state.h"
#include "views/shared/config_editor.h"
#include "views/shared/file_picker.h"
#include "viewkit/row_id.h"

namespace tw::resources {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

std::string notUtf8() {
  const auto l10n = currentAppLocalizations();
  // The English words stand in when no localizations are loaded.
  return l10n ? l10n->scriptNotUtf8().toStdString() : std::string("not UTF-8");
}

// A downloaded or read script is only ever stored: it must be UTF-8 text within the cap.
std::string checkedScript(std::string body) {
  // A body of exactly the cap passes. The size is tested first, so an oversized body is not
  // scanned for UTF-8.
  if (body.size() > kScriptMaxBytes) throw DownloadTooLargeException(kScriptMaxBytes);
  if (!isValidUtf8(body)) throw MessageException(notUtf8());
  return body;
}

}  // namespace

std::string scriptTemplate() { return "const main = (config) => {\n  return config;\n}"; }

// Drops the extension and makes the rest unique among the scripts: cleanup.js asks for the label
// "cleanup". The fallback covers an empty file name, which a URL without a path gives.
std::string importLabel(const std::vector<Script>& scripts, const std::string& fileName) {
  const auto l10n = currentAppLocalizations();
  const std::string fallback = l10n ? l10n->script().toStdString() : std::string("Script");
  return uniqueLabel(scripts, fileStem(fileName), fallback);
}

// Gives the last non-empty part of the path: /a/b.js and /a/b.js/ both give b.js, and a query is
// not part of it. An invalid URL or a bare "/" gives an empty string, which importLabel replaces
// with its fallback.
std::string urlFileName(const std::string& url) {
  const QUrl parsed(text(url), QUrl::StrictMode);
  if (!parsed.isValid()) return {};
  const QStringList parts = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  return parts.isEmpty() ? std::string() : parts.last().toStdString();
}

// `except` is the script being renamed, whose own label may be kept; null for a new one. The name
// is trimmed before both checks, so spaces count as empty.
std::optional<QString> scriptNameProblem(const std::vector<Script>& scripts, const QString& name,
                                         const Script* except) {
  const auto l10n = currentAppLocalizations();
  // Without localizations there are no words for a problem, so the name passes here; store checks
  // for a taken label again.
  if (!l10n) return std::nullopt;
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return l10n->emptyTip(l10n->name());
  if (hasLabel(scripts, trimmed.toStdString(), except)) return l10n->existsTip(l10n->name());
  return std::nullopt;
}

ScriptsViewModel::ScriptsViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // Created before the watches, whose callbacks use page_.
  page_ = new Page(this, config());
  watch(scriptsProvider, [this](const state::AsyncValue<ScriptList>& v) {
    // A value without a list, such as a failed load, leaves the last good list in place. Until the
    // first one arrives scripts_ is null.
    if (const ScriptList* list = v.valueOrNull())
      scripts_ = std::make_shared<const std::vector<Script>>(*list);
    page_->refresh();
  });
  watch(updatingKeysProvider, [this](const UpdatingKeySet& keys) {
    // Copied into an ordered set to be compared with the last one; the rows are refreshed only
    // when the set of running updates has really changed.
    std::set<std::string> next(keys.begin(), keys.end());
    if (next == updating_) return;
    updating_ = std::move(next);
    page_->refreshRows();
  });
}

ScriptsViewModel::Page::Config ScriptsViewModel::config() {
  Page::Config c;
  c.title = ui::form::text("script");
  const ui::TextArg args[] = {ui::form::text("script")};
  c.emptyText = ui::form::text("nullTip", args);
  c.items = [this] { return scripts_; };
  c.row = [this](const Script& s, Page::RowState) { return rowOf(s); };
  c.keyOf = [](const Script& s) { return s.id; };
  c.reorder = [this](int from, int to) {
    container().notifier(scriptsProvider).order(static_cast<size_t>(from), static_cast<size_t>(to));
  };
  c.add = [this] { startFromScratch(); };
  c.addText = ui::form::text("startFromScratch");
  c.addMenuItems = {{ui::form::text("importUrl"), [this] { importFromUrl(); }},
                    {ui::form::text("importFile"), [this] { importFromFile(); }}};
  c.rowMenu = [this](const Script& s) {
    std::vector<ui::ListPageModel::MenuItem> items;
    // A script being downloaded offers nothing until it is done.
    if (updating_.count(s.updatingKey())) return items;
    // The actions take the id and not the record, so they work on the script as it is when chosen,
    // not as it was when the menu opened.
    const int64_t id = s.id;
    items.push_back({ui::form::text("edit"), [this, id] { openEditor(id); }});
    // Changing the URL and downloading again make sense just for a script that has one.
    if (s.url) {
      items.push_back({ui::form::text("url"), [this, id] { editUrl(id); }});
      items.push_back({ui::form::text("sync"), [this, id] { sync(id); }});
    }
    items.push_back({ui::form::text("delete"), [this, id] { askDelete(id); }, true});
    return items;
  };
  return c;
}

ScriptRow ScriptsViewModel::rowOf(const Script& s) const {
  ScriptRow r;
  r.id = s.id;
  r.label = s.label;
  r.remote = s.url.has_value();
  if (r.remote) {
    // Where a remote script comes from is always in sight.
    const QString host = QUrl(text(*s.url)).host();
    r.subtitle = ui::form::text("remote").toStdString();
    if (!host.isEmpty()) r.subtitle += " · " + host.toStdString();
  } else {
    r.subtitle = ui::form::text("local").toStdString();
  }
  r.updating = updating_.count(s.updatingKey()) > 0;
  // A time of 0 leaves the row's default. The division is done on integers before the cast, so
  // 1,500,999 microseconds give 1500 milliseconds.
  if (s.lastUpdateTime.micros > 0) r.timeMs = static_cast<double>(s.lastUpdateTime.micros / 1000);
  return r;
}

// Returns a copy, and an empty list while nothing has loaded, so callers need no null check.
std::vector<Script> ScriptsViewModel::stored() const {
  return scripts_ ? *scripts_ : std::vector<Script>{};
}

// The pointer leads into the current list, which the next change replaces; code that waits keeps
// the id or a copy of the script.
const Script* ScriptsViewModel::find(int64_t scriptId) const {
  if (!scripts_) return nullptr;
  for (const Script& s : *scripts_)
    if (s.id == scriptId) return &s;
  return nullptr;
}

void ScriptsViewModel::tap(const QString& key) {
  if (const auto id = ui::rowIdOf(key)) openEditor(*id);
}

void ScriptsViewModel::startFromScratch() { openEditor(std::nullopt); }

// Opens the editor on a stored script, or on the template when no id is given. The stored text is
// read asynchronously, so the editor appears once the read is done.
void ScriptsViewModel::openEditor(std::optional<int64_t> scriptId) {
  const Script* script = scriptId ? find(*scriptId) : nullptr;
  // An id that is not found opens nothing; without this check the code below would take it for a
  // new script.
  if (scriptId && !script) return;
  QPointer<ScriptsViewModel> self(this);
  // Used both at once, for a new script, and after the read, for a stored one. It therefore holds
  // the page weakly and carries the id in place of a pointer.
  auto open = [self, scriptId](const QString& title, std::string text) {
    if (!self) return;
    views::ConfigEdit edit(title, std::move(text), EditorSchema::config);
    edit.language = Language::javaScript;
    edit.titleEditable = true;
    edit.onStore = [self, scriptId](const QString& t, std::string content) {
      if (!self) return async::makeReadyFuture(false);
      return self->saveFromEditor(t, content, scriptId);
    };
    self->container().read(views::configEditorProvider)->edit(std::move(edit)).ignore();
  };
  if (!script) {
    open(QString(), scriptTemplate());
    return;
  }
  const AppPath& paths = container().read(actionPortsProvider)->appPaths();
  const QString title = text(script->label);
  SafeRunOptions options;
  options.title = script->label;
  // The script and the paths are copied into the task, since the list may be replaced before the
  // read is done.
  std::function<async::Future<std::optional<std::string>>()> read = [s = *script, paths] {
    return s.content(paths);
  };
  globalState()
      .safeRun<std::optional<std::string>>(std::move(read), std::move(options))
      .then([open, title](const std::optional<std::optional<std::string>>& content) {
        // A failed read was shown; a missing file opens on the template.
        if (!content) return;
        open(title, content->value_or(scriptTemplate()));
      })
      .ignore();
}

// Stores text under a name that callers have already trimmed and found non-empty. The result is
// false when another script has the name, which an alert tells the user.
async::Future<bool> ScriptsViewModel::store(const std::string& name, const std::string& text,
                                            std::optional<int64_t> scriptId) {
  // A script deleted while its editor was open is not found here, so its text is stored as a new
  // script.
  const Script* existing = scriptId ? find(*scriptId) : nullptr;
  const auto l10n = currentAppLocalizations();
  if (hasLabel(stored(), name, existing)) {
    const QString taken = l10n ? l10n->existsTip(l10n->name()) : QString();
    return dialogs()->alert(ui::form::text("tip"), taken).then([] { return false; });
  }
  // An existing script is copied, which keeps its id and URL, so a remote script stays remote
  // after an edit.
  Script record = existing ? *existing : Script::create(name);
  record.label = name;
  const AppPath& paths = container().read(actionPortsProvider)->appPaths();
  // Saved first, because putScript takes the record that save returns and not the one passed in.
  const Script saved = record.save(paths, text);
  container().notifier(scriptsActionProvider).putScript(saved);
  return async::makeReadyFuture(true);
}

// A title that is not blank goes straight to store; otherwise a name is asked for first. The
// result tells the editor whether the text was stored.
async::Future<bool> ScriptsViewModel::saveFromEditor(const QString& title, const std::string& text,
                                                     std::optional<int64_t> scriptId) {
  const QString name = title.trimmed();
  if (!name.isEmpty()) return store(name.toStdString(), text, scriptId);
  const auto l10n = currentAppLocalizations();
  ui::InputRequest ask;
  ask.title = ui::form::text("save");
  ask.hint = l10n ? l10n->pleaseEnterScriptName() : QString();
  ask.maxLength = 64;
  ask.inputMethodHints = Qt::ImhNone;
  QPointer<ScriptsViewModel> self(this);
  // Looks at the current list on each call, so a script added while the prompt is open counts as
  // taken. An empty string means there is no problem.
  ask.validator = [self, scriptId](const QString& value) {
    if (!self) return QString();
    // Looked up anew each time, since a pointer kept from before could outlive its list.
    const Script* except = scriptId ? self->find(*scriptId) : nullptr;
    return scriptNameProblem(self->stored(), value, except).value_or(QString());
  };
  return dialogs()->input(ask).then(
      [self, text, scriptId](const std::optional<QString>& answer) -> async::Future<bool> {
        // Cancelled or empty: nothing is stored and the editor stays.
        if (!self || !answer || answer->trimmed().isEmpty()) return async::makeReadyFuture(false);
        // The typed name goes through store and its check for a taken label again, which also
        // covers the time between the last validation and the answer.
        return self->store(answer->trimmed().toStdString(), text, scriptId);
      });
}

// The common end of both imports, for text that has passed checkedScript. With a URL the script is
// remote and can be downloaded again; without one it is local.
void ScriptsViewModel::importText(const std::string& content, const std::string& fileName,
                                  std::optional<std::string> url) {
  Script record = Script::create(importLabel(stored(), fileName), std::move(url));
  const AppPath& paths = container().read(actionPortsProvider)->appPaths();
  container().notifier(scriptsActionProvider).putScript(record.save(paths, content));
}

void ScriptsViewModel::importFromFile() {
  const auto l10n = currentAppLocalizations();
  const QString title = l10n ? l10n->importFile() : QString();
  auto picker = container().read(views::filePickerProvider);
  QPointer<ScriptsViewModel> self(this);
  std::function<async::Future<std::optional<std::pair<std::string, std::string>>>()> task =
      [picker, title]() -> async::Future<std::optional<std::pair<std::string, std::string>>> {
    const std::optional<std::string> path = co_await picker->open(title);
    if (!path) co_return std::nullopt;
    std::error_code error;
    // The error code form does not throw. If the size cannot be found out, the import goes on and
    // the bounded read below still keeps to the cap.
    const auto size = std::filesystem::file_size(*path, error);
    if (!error && size > kScriptMaxBytes) throw DownloadTooLargeException(kScriptMaxBytes);
    // Within the cap the read is short: done here, so its failures get their own words.
    std::ifstream in(*path, std::ios::binary);
    if (!in) co_return std::nullopt;
    // One byte more than the cap, so a file that is too long can be told from one that fits
    // exactly: a full buffer is over the cap, and checkedScript refuses it.
    std::string bytes(kScriptMaxBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early, and gcount gives the bytes that really
    // came. Ten bytes read leave a string of ten, without the padding zeros.
    bytes.resize(static_cast<size_t>(in.gcount()));
    co_return std::pair{std::filesystem::path(*path).filename().string(), checkedScript(bytes)};
  };
  globalState()
      .safeRun<std::optional<std::pair<std::string, std::string>>>(std::move(task))
      .then([self](const auto& picked) {
        // `picked` is empty after a failure and the pair inside it is empty when the picker was
        // cancelled; both end the import.
        if (!self || !picked || !*picked) return;
        self->importText((*picked)->second, (*picked)->first, std::nullopt);
      })
      .ignore();
}

// Asks for a URL and returns it trimmed, or nothing when the prompt is cancelled or the answer is
// not a URL.
async::Future<std::optional<QString>> ScriptsViewModel::askUrl(const QString& title,
                                                               const QString& value) {
  ui::InputRequest ask;
  ask.title = title;
  ask.value = value;
  ask.label = ui::form::text("url");
  ask.maxLength = 2048;
  ask.validator = [](const QString& url) {
    const auto l10n = currentAppLocalizations();
    // With no localizations loaded the validator lets everything through, which is one reason why
    // the answer is checked again below.
    if (!l10n) return QString();
    if (url.trimmed().isEmpty()) return l10n->emptyTip(l10n->value());
    if (!isUrl(url.trimmed().toStdString())) return l10n->urlTip(l10n->value());
    return QString();
  };
  return dialogs()->input(ask).then(
      [](const std::optional<QString>& url) -> std::optional<QString> {
        if (!url || !isUrl(url->trimmed().toStdString())) return std::nullopt;
        return url->trimmed();
      });
}

// Resolves to true without asking unless the scheme is http. For http the user has to agree first,
// and the question names the host.
async::Future<bool> ScriptsViewModel::confirmInsecure(const std::string& url) {
  const QUrl parsed(text(url));
  // The scheme is compared without regard to case, so HTTP is asked about as well.
  if (parsed.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
    return async::makeReadyFuture(true);
  const auto l10n = currentAppLocalizations();
  const QString question = l10n ? l10n->scriptInsecureUrl(parsed.host()) : QString();
  return dialogs()->ask({ui::form::text("tip"), question, ui::form::text("importUrl")});
}

// The steps are: ask for the URL, confirm plain http, download, check, store. After each wait the
// page is tested again before it is used.
void ScriptsViewModel::importFromUrl() {
  const QString title = ui::form::text("importUrl");
  QPointer<ScriptsViewModel> self(this);
  askUrl(title, QString())
      .then([self, title](const std::optional<QString>& url) -> async::Future<void> {
        if (!self || !url) co_return;
        const std::string address = url->toStdString();
        const bool go = co_await self->confirmInsecure(address);
        if (!go || !self) co_return;
        // The download function is taken out first, so the task captures it and the address and
        // does not need the page.
        auto download = self->container().read(actionPortsProvider)->data.downloadText;
        std::function<async::Future<std::string>()> fetch =
            [download, address]() -> async::Future<std::string> {
          const std::optional<std::string> body = co_await download(address);
          // Checked inside the task, so an oversized body or one that is not UTF-8 fails the run
          // like a failed download.
          co_return checkedScript(body.value_or(std::string()));
        };
        // Set just before the download, so the page does not count as loading while the questions
        // are open.
        self->loading_ = true;
        emit self->changed();
        const std::optional<std::string> body = co_await globalState().loadingRun<std::string>(
            std::move(fetch), LoadingTag::scripts, false, title.toStdString());
        if (!self) co_return;
        // A failed run returns an empty optional, so the flag is cleared after a failure as well
        // as after a success.
        self->loading_ = false;
        emit self->changed();
        // After a failure nothing is stored. The address names the script and is also kept as its
        // URL, which sync needs later.
        if (body) self->importText(*body, urlFileName(address), address);
      })
      .ignore();
}

// Downloads the script again from the URL in the record it is given. That record may carry a new
// URL that is not stored yet, as editUrl passes one.
void ScriptsViewModel::runUpdate(Script script) {
  SafeRunOptions options;
  options.title = script.label;
  auto* c = &container();
  std::function<async::Future<void>()> task = [c, script] {
    return c->notifier(scriptsActionProvider).updateScript(script);
  };
  globalState().safeRunVoid(std::move(task), std::move(options)).ignore();
}

void ScriptsViewModel::sync(int64_t scriptId) {
  const Script* script = find(scriptId);
  // A script that has gone, or a local one, has nothing to download.
  if (!script || !script->url) return;
  QPointer<ScriptsViewModel> self(this);
  // Copied before the question, because the list that `script` points into may be replaced while
  // it is open.
  const Script copy = *script;
  confirmInsecure(*script->url)
      .then([self, copy](const bool& go) {
        if (self && go) self->runUpdate(copy);
      })
      .ignore();
}

void ScriptsViewModel::editUrl(int64_t scriptId) {
  const Script* script = find(scriptId);
  if (!script || !script->url) return;
  QPointer<ScriptsViewModel> self(this);
  const Script copy = *script;
  askUrl(ui::form::text("url"), text(*script->url))
      .then([self, copy](const std::optional<QString>& url) -> async::Future<void> {
        // Cancelling, or confirming the URL the script already has, starts no download.
        if (!self || !url || url->toStdString() == copy.url) co_return;
        // A new http URL has to be confirmed here just as in an import.
        const bool go = co_await self->confirmInsecure(url->toStdString());
        if (!go || !self) co_return;
        // The new URL is stored only with a download that worked.
        Script next = copy;
        next.url = url->toStdString();
        self->runUpdate(next);
      })
      .ignore();
}

void ScriptsViewModel::askDelete(int64_t scriptId) {
  // Nothing is asked about a script that is no longer in the list.
  if (!find(scriptId)) return;
  const ui::TextArg args[] = {ui::form::text("script")};
  QPointer<ScriptsViewModel> self(this);
  dialogs()
      ->ask({ui::form::text("tip"), ui::form::text("deleteTip", args), ui::form::text("delete"),
             true})
      .then([self, scriptId](const bool& yes) {
        // Fetched after the answer, since the page may have closed while the dialog was open;
        // without a container nothing is deleted.
        state::Container* c = self ? self->liveContainer() : nullptr;
        if (!yes || !c) return;
        c->notifier(scriptsProvider).del(scriptId);
        const AppPath& paths = c->read(actionPortsProvider)->appPaths();
        // The path comes from the id alone, so the file can still be found after the record has
        // been removed.
        safeDelete(paths.getScriptPath(scriptId));
      })
      .ignore();
}

}  // namespace tw::resources

#include "moc_scripts_view_model.cpp"
