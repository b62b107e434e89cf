/*
 * Drives the proxy pool page: it watches the pool, the group names and the issues, and hands a
 * generic page the callbacks to show and change them. Single proxies are edited in their own
 * editor; quickEdit opens the whole pool as share links instead. When that editor is popped,
 * applyLinks passes the text to replaceWith, which decodes it, merges it with the pool as it is by
 * then and writes the result through customProxiesProvider. The boolean handed back along that
 * path tells the editor whether it may close.
 */
#include "views/custom_profile/proxy_pool_view_model.h"

#include <QPointer>
#include <QStringList>
#include <stdexcept>
#include <utility>

#include "actions/clash_providers_action.h"
#include "base/compact_error.h"
#include "base/message_exception.h"
#include "l10n/app_localizations.h"
#include "providers/custom_profile/issue_providers.h"
#include "providers/custom_profile/issue_text.h"
#include "providers/custom_profile/share_link_codec.h"
#include "providers/database/custom_proxies_provider.h"
#include "providers/database/proxy_groups_provider.h"
#include "providers/import/share_link_edit.h"
#include "views/custom_profile/proxy_delete_text.h"
#include "views/custom_profile/proxy_pool_links.h"
#include "views/shared/editor_requests.h"
#include "views/shared/view_requests.h"
#include "viewkit/row_id.h"

namespace tw::views {
namespace {

QString proxiesWord() { return ui::form::text("proxies"); }

}  // namespace

ProxyPoolViewModel::ProxyPoolViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  // Created before the watches, because their callbacks use the page.
  page_ = new Page(this, config());
  watch(customProxiesProvider, [this](const state::AsyncValue<CustomProxyList>& v) {
    if (const CustomProxyList* list = v.valueOrNull()) {
      // Each update makes a new immutable list, so a holder of the earlier pointer keeps a
      // consistent pool.
      pool_ = std::make_shared<const std::vector<CustomProxy>>(*list);
      // Names pile up and are not removed, so a proxy deleted or renamed while the page was open
      // still counts on leaving.
      for (const CustomProxy& p : *list) seenNames_.insert(p.name());
      // Set once, as the baseline the destructor compares with.
      if (!first_) first_ = *list;
    }
    page_->refresh();
  });
  watch(customGroupNamesProvider, [this](const state::AsyncValue<std::set<std::string>>& v) {
    if (const auto* names = v.valueOrNull()) groupNames_ = *names;
  });
  watch(customProxyListIssuesProvider, [this](const ProxyIssueList& list) {
    // Rebuilt from scratch, so resolved issues vanish. Only proxies with issues get an entry;
    // rowOf() takes the presence of one as invalid.
    issues_.clear();
    if (const auto l10n = currentAppLocalizations())
      for (const auto& [id, issues] : list)
        if (!issues.empty()) issues_[id] = customIssuesMessage(issues, *l10n).toStdString();
    page_->refreshRows();
  });
}

ProxyPoolViewModel::~ProxyPoolViewModel() {
  // Leaving after the pool changed (a reorder counts) re-applies the running custom profile when
  // it names a proxy this page showed; nothing waits for it.
  state::Container* c = liveContainer();
  // If the pool never loaded, there is nothing to compare. Changes undone before leaving compare
  // as equal and trigger nothing.
  if (!c || !first_ || !pool_ || samePool(*first_, *pool_)) return;
  c->notifier(clashProvidersActionProvider).applyIfProxiesNamed(seenNames_).ignore();
}

ProxyPoolViewModel::Page::Config ProxyPoolViewModel::config() {
  Page::Config c;
  c.title = proxiesWord();
  const ui::TextArg args[] = {proxiesWord()};
  c.emptyText = ui::form::text("nullTip", args);
  // Read at call time, so the page gets the latest pool, or null until the first one has arrived.
  c.items = [this] { return pool_; };
  c.row = [this](const CustomProxy& p, Page::RowState s) { return rowOf(p, s); };
  c.keyOf = [](const CustomProxy& p) { return p.id; };
  c.reorder = [this](int from, int to) {
    container()
        .notifier(customProxiesProvider)
        .order(static_cast<size_t>(from), static_cast<size_t>(to));
  };
  c.add = [this] { add(); };
  c.quickEdit = [this] { quickEdit(); };
  c.remove = [this](const std::vector<int64_t>& ids) {
    container().notifier(customProxiesProvider).delAll({ids.begin(), ids.end()});
  };
  c.deleteText = [this](const std::vector<int64_t>& ids) {
    const ui::TextArg words[] = {proxiesWord()};
    return deleteText(ids, ui::form::text("deleteMultipTip", words));
  };
  c.searchTerms = [](const CustomProxy& p) {
    std::vector<std::optional<QString>> out;
    for (const std::string& t : p.searchFields()) out.emplace_back(QString::fromStdString(t));
    return out;
  };
  return c;
}

ProxyPoolRow ProxyPoolViewModel::rowOf(const CustomProxy& proxy, Page::RowState s) const {
  ProxyPoolRow row;
  row.name = proxy.name().empty() ? std::string("-") : proxy.name();
  row.type = proxy.type();
  if (auto it = issues_.find(proxy.id); it != issues_.end()) {
    row.invalid = true;
    row.info = it->second;
  }
  row.selected = s.selected;
  row.selecting = s.selecting;
  return row;
}

void ProxyPoolViewModel::tap(const QString& key) {
  if (page_->selecting()) {
    page_->toggle(key);
    return;
  }
  if (const auto id = ui::rowIdOf(key)) edit(*id);
}

void ProxyPoolViewModel::showInfo(const QString& key) {
  const auto id = ui::rowIdOf(key);
  // An unreadable key ends up at end() as well, so one test covers both a bad key and a proxy
  // without issues.
  const auto it = id ? issues_.find(*id) : issues_.end();
  if (it != issues_.end())
    dialogs()->alert(ui::form::text("tip"), QString::fromStdString(it->second)).ignore();
}

// False means that the call was spent on ending the selection; with nothing selected the page may
// be left.
bool ProxyPoolViewModel::leave() {
  if (!page_->selecting()) return true;
  // Select all over a full selection clears it, hidden keys too.
  while (page_->selecting()) page_->selectAll();
  return false;
}

void ProxyPoolViewModel::openEditor(const QString& id) {
  ViewArgs args;
  args.key = id;
  container().read(viewRequestsProvider)->open(PageId::CustomProxyEditor, args).ignore();
}

void ProxyPoolViewModel::add() { openEditor(QString()); }

void ProxyPoolViewModel::edit(int64_t id) { openEditor(QString::number(id)); }

async::Future<QString> ProxyPoolViewModel::deleteText(std::vector<int64_t> ids, QString fallback) {
  return proxyDeleteText(container(), pool_ ? *pool_ : std::vector<CustomProxy>{}, ids,
                         std::move(fallback));
}

void ProxyPoolViewModel::quickEdit() {
  // While the pool loads there is nothing to edit.
  if (!pool_) return;
  // This copy is the reference for the whole edit: the links match it by index, and the merge
  // later uses it to tell the user's changes from those made elsewhere.
  std::vector<CustomProxy> snapshot = *pool_;
  std::vector<Json> definitions;
  definitions.reserve(snapshot.size());
  for (const CustomProxy& p : snapshot) definitions.push_back(p.definition);
  QPointer<ProxyPoolViewModel> self(this);
  async::Future<std::vector<std::string>> encoding;
  // An exception thrown by the call itself becomes a failed future, so it reaches the same alert
  // as a failure that arrives later.
  try {
    encoding = container().read(shareLinkCodecProvider).encode(std::move(definitions));
  } catch (...) {
    encoding = async::makeFailedFuture<std::vector<std::string>>(std::current_exception());
  }
  encoding
      .then([self, snapshot](const std::vector<std::string>& links) {
        if (!self) return;
        // Links and proxies are paired by position, so a differing count would attach links to the
        // wrong proxies. The exception ends in the alert below.
        if (links.size() != snapshot.size())
          throw std::runtime_error("Core did not answer encodeShareLinks");
        auto* request = new EditorRequest;
        request->title = proxiesWord();
        const std::string start = ShareLinkEdit::textOf(links);
        request->text = QString::fromStdString(start);
        request->language = Language::yaml;
        request->schema = EditorSchema::shareLinks;
        request->readOnly = false;
        // True lets the editor close, false keeps it open. Reading the text takes time, so the
        // view model is checked again afterwards; if it is gone, the editor may close.
        request->onPop = [self, snapshot, links, start](const QString&, EditorContent content) {
          return content.readText().then([self, snapshot, links, start](const QString& text) {
            if (!self) return async::makeReadyFuture(true);
            return self->applyLinks(snapshot, links, start, text.toStdString());
          });
        };
        self->container().read(viewRequestsProvider)->open(request).ignore();
      })
      .catchError([self](std::exception_ptr e) {
        if (self)
          self->dialogs()
              ->alert(ui::form::text("tip"), QString::fromStdString(compactError(e)))
              .ignore();
      })
      .ignore();
}

async::Future<bool> ProxyPoolViewModel::applyLinks(std::vector<CustomProxy> snapshot,
                                                   std::vector<std::string> links,
                                                   std::string start, std::string text) {
  // Unchanged text closes the editor without decoding or writing the pool.
  if (text == start) return async::makeReadyFuture(true);
  QPointer<ProxyPoolViewModel> self(this);
  // A failure becomes a question rather than an error for the editor: the user's answer is the
  // result.
  return replaceWith(std::move(snapshot), std::move(links), std::move(text))
      .catchError([self](std::exception_ptr e) {
        if (!self) return async::makeReadyFuture(true);
        // Confirm drops the changes and leaves; anything else goes on editing.
        const QString question =
            QString::fromStdString(compactError(e)) + "\n\n" + ui::form::text("discardChanges");
        return self->dialogs()->ask({ui::form::text("tip"), question, QString(), true});
      });
}

async::Future<bool> ProxyPoolViewModel::replaceWith(std::vector<CustomProxy> snapshot,
                                                    std::vector<std::string> links,
                                                    std::string text) {
  QPointer<ProxyPoolViewModel> self(this);
  // The limit is in bytes, while the message gives it in units of 1024 * 1024 bytes.
  if (text.size() > kShareLinksMaxBytes) {
    const ui::TextArg max[] = {QString::number(kShareLinksMaxBytes / (1024 * 1024))};
    throw MessageException(ui::form::text("shareLinksTooLong", max).toStdString());
  }
  const ShareLinkEdit edit = ShareLinkEdit::read(text, links, snapshot);
  // A local copy, because the second decode below runs after a suspension, when the view model may
  // no longer exist.
  const ShareLinkCodec codec = container().read(shareLinkCodecProvider);
  auto decoding =
      decodePendingLinks(codec, container().read(proxyValidatorProvider), edit.pending());
  const std::map<int, std::vector<Json>> decoded = co_await decoding;
  std::map<int64_t, Json> droppedDecoded;
  const auto dropped = edit.droppedLinks();
  if (!dropped.empty()) {
    std::vector<std::string> old;
    for (const auto& d : dropped) old.push_back(d.second);
    auto back = codec.decode(std::move(old));
    const std::vector<std::vector<Json>> answers = co_await back;
    // Answers pair with the dropped links by index. A link that decodes to none or several
    // definitions is left out, since it does not stand for one proxy.
    for (std::size_t i = 0; i < dropped.size() && i < answers.size(); ++i)
      if (answers[i].size() == 1) droppedDecoded[dropped[i].first] = answers[i].front();
  }
  // From here on members are used, so a view model that went away during decoding ends the edit
  // with nothing written.
  if (!self) co_return true;
  std::vector<CustomProxy> edited = edit.apply(decoded, self->groupNames_, droppedDecoded);
  // The pool may have changed while the editor was open: a proxy added meanwhile stays.
  const std::vector<CustomProxy> current = self->pool_ ? *self->pool_ : snapshot;
  std::vector<CustomProxy> next = mergedPool(snapshot, std::move(edited), current);
  if (const auto question = replacementQuestion(current, next)) {
    auto asking =
        self->dialogs()->ask({ui::form::text("tip"), *question, ui::form::text("delete"), true});
    // The wait allows the view model to vanish once more: a refusal returns false, a vanished view
    // model returns true, and neither writes the pool.
    const bool yes = co_await asking;
    // Declined: the editor stays open with the text.
    if (!yes || !self) co_return !self;
  }
  self->container().notifier(customProxiesProvider).setAll(next);
  co_return true;
}

}  // namespace tw::views

#include "moc_proxy_pool_view_model.cpp"
