/*
 * Runs the icon set page's operations against the store and mirrors the stored list into rows. The
 * watch fills sets_, and the operations look their set up there by row key before they act. The
 * longer ones are coroutines: they ask through a dialog, form or file picker, check that the view
 * model still exists, and then run the import or sync through runTask. Writes go to the store's
 * notifiers and never to sets_ or the rows directly, so the page changes when the watch delivers
 * the new list.
 */
#include "views/resources/icon_sets_view_model.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "actions/icon_sets_action.h"
#include "base/display_format.h"
#include "base/message_exception.h"
#include "base/text_ext.h"
#include "l10n/app_localizations.h"
#include "providers/database/library_providers.h"
#include "ui/form/named_url_form.h"
#include "viewkit/dialog_port.h"
#include "views/shared/file_picker.h"
#include "views/shared/named_url_request.h"
#include "views/shared/view_requests.h"
#include "viewkit/row_id.h"

namespace tw::resources {
IconSetsViewModel::IconSetsViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  watch(iconSetsProvider, [this](const state::AsyncValue<IconSetList>& v) {
    const IconSetList* list = v.valueOrNull();
    // While there is no value the last rows stay, and before the first one the state stays
    // Loading.
    if (!list) return;
    sets_ = *list;
    std::vector<IconSetRow> rows;
    const std::string locale = AppLocalizations::localeName();
    for (const IconSet& s : sets_)
      rows.push_back({s.id, s.name, s.cover(), compact(static_cast<double>(s.icons.size()), locale),
                      s.isRemote()});
    rows_->set(std::move(rows));
    state_ = sets_.empty() ? State::Empty : State::Ready;
    emit changed();
  });
}

// Returns a copy, so a task can keep its set across a wait even if the watch replaces sets_
// meanwhile. A malformed key and an unknown id both give none.
std::optional<IconSet> IconSetsViewModel::setOf(const QString& key) const {
  const auto id = ui::rowIdOf(key);
  if (!id) return std::nullopt;
  for (const IconSet& s : sets_)
    if (s.id == *id) return s;
  return std::nullopt;
}

async::Future<bool> IconSetsViewModel::runTask(std::function<async::Future<void>()> task,
                                               std::optional<std::string> title) {
  if (!title) title = currentAppLocalizations()->tip().toStdString();
  return run(std::move(task), std::move(title), false);
}

void IconSetsViewModel::importFromUrl() { importUrlTask().ignore(); }

async::Future<void> IconSetsViewModel::importUrlTask() {
  const auto l10n = currentAppLocalizations();
  ui::NamedUrlForm::Config config;
  config.title = l10n->importUrl();
  config.urlValidator = ui::NamedUrlForm::providerUrlProblem;
  // The wait for the form may outlast the page, so after each wait this is used only once `self`
  // has been tested.
  QPointer<IconSetsViewModel> self(this);
  auto asked = views::askNamedUrls(*container().read(views::viewRequestsProvider), config);
  const auto entries = co_await asked;
  // No entries means the form was left without an answer, and nothing is imported.
  if (!self || !entries || entries->empty()) co_return;
  const ui::NamedUrl entry = entries->front();
  auto ran = runTask([self, entry]() -> async::Future<void> {
    if (!self) return async::makeReadyFuture();
    return self->container()
        .notifier(iconSetsActionProvider)
        .importUrl(entry.url.toStdString(), entry.label.toStdString())
        .then([](const IconSet&) {});
  });
  co_await ran;
}

void IconSetsViewModel::importFromFile() { importFileTask().ignore(); }

async::Future<void> IconSetsViewModel::importFileTask() {
  const auto l10n = currentAppLocalizations();
  QPointer<IconSetsViewModel> self(this);
  auto picker = container().read(views::filePickerProvider);
  // Written by reference from the picker's callback. It lives in this coroutine's frame, which
  // remains while picking is awaited.
  std::optional<std::string> path;
  auto picking = run([picker, l10n, &path]() -> async::Future<void> {
    return picker->open(l10n->importFile()).then([&path](const std::optional<std::string>& p) {
      path = p;
    });
  });
  const bool picked = co_await picking;
  // Picking can succeed without a path when no file was chosen; that ends the task without a
  // message.
  if (!self || !picked || !path) co_return;
  const std::string file = *path;
  auto ran = runTask([self, file]() -> async::Future<void> {
    if (!self) return async::makeReadyFuture();
    QFile in(QString::fromStdString(file));
    // A set is a list of addresses: a file larger than any set is no set.
    if (in.size() > static_cast<qint64>(kMaxIconSetBytes) || !in.open(QIODevice::ReadOnly))
      throw MessageException(currentAppLocalizations()->invalidIconSet().toStdString());
    const QString text = QString::fromUtf8(in.readAll());
    // The file's bare name goes along with its text: for /a/b/icons.json that is "icons.json".
    self->container()
        .notifier(iconSetsActionProvider)
        .importContent(QFileInfo(in).fileName().toStdString(), text.toStdString());
    return async::makeReadyFuture();
  });
  co_await ran;
}

void IconSetsViewModel::sync(const QString& key) {
  const auto set = setOf(key);
  // A set from a file has no address to download from.
  if (!set || !set->isRemote()) return;
  QPointer<IconSetsViewModel> self(this);
  runTask(
      [self, set = *set]() -> async::Future<void> {
        if (!self) return async::makeReadyFuture();
        return self->container()
            .notifier(iconSetsActionProvider)
            .sync(set)
            .then([](const IconSet&) {});
      },
      set->name)
      .ignore();
}

void IconSetsViewModel::editOptions(const QString& key) {
  if (const auto id = ui::rowIdOf(key)) optionsTask(*id).ignore();
}

// The kind of set decides the dialog: a remote one can change its name and address, a local one
// only its name. All edits are made on a copy, so leaving the dialog changes nothing.
async::Future<void> IconSetsViewModel::optionsTask(int64_t id) {
  const auto found = setOf(QString::number(id));
  if (!found) co_return;
  const IconSet set = *found;
  const auto l10n = currentAppLocalizations();
  QPointer<IconSetsViewModel> self(this);
  if (set.isRemote()) {
    ui::NamedUrlForm::Config config;
    config.title = l10n->options();
    config.label = QString::fromStdString(set.name);
    config.url = QString::fromStdString(set.url);
    config.urlValidator = ui::NamedUrlForm::providerUrlProblem;
    auto asked = views::askNamedUrls(*container().read(views::viewRequestsProvider), config);
    const auto entries = co_await asked;
    if (!self || !entries || entries->empty()) co_return;
    IconSet next = set;
    const std::string label = trimmed(entries->front().label.toStdString());
    const std::string url = trimmed(entries->front().url.toStdString());
    // A field left blank or holding only spaces keeps the old value.
    if (!label.empty()) next.name = label;
    if (!url.empty()) next.url = url;
    // With the address unchanged, a new name needs no download and is stored at once.
    if (next.url == set.url) {
      container().notifier(iconSetsProvider).put(next);
      co_return;
    }
    // Another address: its icons replace the set's once downloaded; a failure leaves the set.
    auto ran = runTask(
        [self, next]() -> async::Future<void> {
          if (!self) return async::makeReadyFuture();
          return self->container()
              .notifier(iconSetsActionProvider)
              .sync(next)
              .then([](const IconSet&) {});
        },
        next.name);
    co_await ran;
    co_return;
  }
  ui::InputRequest request;
  request.title = l10n->options();
  request.label = l10n->name();
  request.value = QString::fromStdString(set.name);
  request.maxLength = 64;
  request.inputMethodHints = Qt::ImhNone;
  // Judged on the trimmed text, the form in which the name is stored below, so a name of spaces
  // alone is refused.
  request.validator = [](const QString& text) {
    const auto l = currentAppLocalizations();
    return text.trimmed().isEmpty() && l ? l->emptyTip(l->name()) : QString();
  };
  auto asked = dialogs()->input(request);
  const std::optional<QString> name = co_await asked;
  if (!self || !name) co_return;
  IconSet next = set;
  next.name = name->trimmed().toStdString();
  container().notifier(iconSetsProvider).put(next);
}

void IconSetsViewModel::remove(const QString& key) {
  const auto set = setOf(key);
  if (!set) return;
  const auto l10n = currentAppLocalizations();
  QPointer<IconSetsViewModel> self(this);
  // Only the id goes into the callback, so what is deleted is whatever the store holds under it
  // when the user confirms.
  const int64_t id = set->id;
  dialogs()
      ->ask(
          {l10n->tip(), l10n->deleteTip(QString::fromStdString(set->name)), l10n->delete_(), true})
      .then([self, id](bool yes) {
        if (self && yes) self->container().notifier(iconSetsProvider).del(id);
      })
      .ignore();
}

void IconSetsViewModel::move(int from, int to) {
  // A negative index would become a huge number in the casts to size_t below, and a move onto
  // itself needs no write.
  if (from < 0 || to < 0 || from == to) return;
  container().notifier(iconSetsProvider).order(static_cast<size_t>(from), static_cast<size_t>(to));
}

void IconSetsViewModel::preview(const QString& key) {
  // Opens nothing for a set that has left the list. The page is given the key alone, not the set's
  // data.
  if (!setOf(key)) return;
  views::ViewArgs args;
  args.key = key;
  container().read(views::viewRequestsProvider)->open(views::PageId::IconSetPreview, args).ignore();
}

}  // namespace tw::resources

#include "moc_icon_sets_view_model.cpp"
