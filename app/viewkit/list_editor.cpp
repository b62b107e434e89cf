#include "viewkit/list_editor.h"

#include <QQmlEngine>
#include <QVariant>
#include <map>

#include "ui/form/form_messages.h"
#include "viewkit/dialog_port.h"

namespace tw::ui {

namespace {

constexpr int kStart = 0, kMiddle = 1, kEnd = 2, kStartAndEnd = 3;  // ItemPosition

int positionOf(size_t i, size_t n) {
  if (n == 1) return kStartAndEnd;
  if (i == 0) return kStart;
  return i + 1 == n ? kEnd : kMiddle;
}

}  // namespace

ListEditor::ListEditor(QObject* parent) : ListEditor(nullptr, parent) {}

ListEditor::ListEditor(state::Container* container, QObject* parent)
    : ViewModel(container, parent),
      rows_(std::make_unique<TypedListModel<ListEditorRow>>(&ListEditorRow::key)) {}

ListEditor::~ListEditor() {
  // A list drawing the rows goes with the same page: the rows outlive this turn.
  rows_.release()->deleteLater();
}

void ListEditor::configure(Config config) {
  if (configured_) return;
  configured_ = true;
  config_ = std::move(config);
  list_ = EditList<std::string>(config_.entries, [](const std::string& e) { return e; });
  emit configChanged();
  publish();
}

void ListEditor::setTitle(const QString& title) {
  if (title == config_.title) return;
  config_.title = title;
  emit configChanged();
}

QStringList ListEditor::initialEntries() const {
  QStringList out;
  for (const std::string& e : list_.initial()) out << QString::fromStdString(e);
  return out;
}

void ListEditor::setInitialEntries(const QStringList& entries) {
  // Taken once: the page starts from the list it was opened with.
  if (configured_) return;
  config_.entries.clear();
  for (const QString& e : entries) config_.entries.push_back(e.toStdString());
}

void ListEditor::setMaxLength(int maxLength) {
  if (maxLength == config_.maxLength) return;
  config_.maxLength = maxLength;
  emit configChanged();
}

void ListEditor::componentComplete() {
  ViewModel::componentComplete();
  configure(config_);
}

ListEditor::State ListEditor::state() const {
  if (list_.selecting()) return Selecting;
  return list_.changed() ? Changed : Unchanged;
}

void ListEditor::publish() {
  const auto& entries = list_.entries();
  std::vector<ListEditorRow> rows;
  rows.reserve(entries.size());
  std::map<std::string, int> seen;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& e = entries[i];
    ListEditorRow r;
    // A repeated entry (kept from older settings) is a row of its own.
    const int repeat = seen[e]++;
    r.key = repeat ? e + '\x1f' + std::to_string(repeat) : e;
    r.entry = e;
    r.title = config_.titleOf ? config_.titleOf(e) : e;
    if (config_.itemCheck)
      if (auto problem = config_.itemCheck(e)) r.subtitle = problem->toStdString();
    r.selected = list_.isSelected(e);
    r.position = positionOf(i, entries.size());
    rows.push_back(std::move(r));
  }
  rows_->set(std::move(rows));
  emit changed();
}

void ListEditor::tap(int row) {
  if (list_.selecting())
    toggle(row);
  else
    edit(row);
}

void ListEditor::toggle(int row) {
  if (row < 0 || row >= rows_->count()) return;
  list_.toggle(rows_->at(row).entry);
  publish();
}

void ListEditor::selectAll() {
  list_.selectAll();
  publish();
}

async::Future<std::optional<std::vector<std::string>>> ListEditor::askEntry(
    std::optional<std::string> value) {
  ListEntryForm::Config form{list_.entries(), std::move(value), config_.maxLength, config_.title,
                             config_.itemCheck};
  if (entryAsk_) return entryAsk_(form);
  // Deleted a turn after the dialog closed: its bindings still read it while it goes.
  std::shared_ptr<ListEntryForm> owned(new ListEntryForm(std::move(form)),
                                       [](ListEntryForm* f) { f->deleteLater(); });
  QQmlEngine::setObjectOwnership(owned.get(), QQmlEngine::CppOwnership);
  return dialogs()
      ->open(entryDialog_, {{QStringLiteral("form"), QVariant::fromValue<QObject*>(owned.get())}})
      .then([owned](const QVariant& result) -> std::optional<std::vector<std::string>> {
        if (!confirmed(result)) return std::nullopt;
        return owned->result();
      });
}

void ListEditor::add() {
  QPointer<ListEditor> self(this);
  askEntry(std::nullopt).then([self](const std::optional<std::vector<std::string>>& values) {
    if (!self || !self->open_ || !values || values->empty()) return;
    self->list_.add(*values);
    self->publish();
  });
}

void ListEditor::edit(int row) {
  if (row < 0 || row >= rows_->count()) return;
  const std::string entry = rows_->at(row).entry;
  QPointer<ListEditor> self(this);
  askEntry(entry).then([self, entry](const std::optional<std::vector<std::string>>& values) {
    if (!self || !self->open_ || !values || values->empty()) return;
    self->list_.edit(entry, *values);
    self->publish();
  });
}

void ListEditor::deleteSelected() {
  if (!list_.selecting()) return;
  const TextArg args[] = {config_.title};
  QPointer<ListEditor> self(this);
  dialogs()
      ->ask({form::text("tip"), form::text("deleteMultipTip", args), form::text("delete"), true})
      .then([self](bool yes) {
        if (!self || !self->open_ || !yes) return;
        self->list_.deleteSelected();
        self->publish();
      });
}

void ListEditor::reorder(int from, int to) {
  if (list_.reorder(from, to)) publish();
}

void ListEditor::reset() {
  QPointer<ListEditor> self(this);
  dialogs()
      ->ask({form::text("tip"), form::text("resetPageChangesTip"), form::text("reset"), true})
      .then([self](bool yes) {
        if (!self || !self->open_ || !yes) return;
        self->list_.reset();
        self->publish();
      });
}

void ListEditor::save() {
  if (!open_) return;
  open_ = false;
  emit saved();
}

QStringList ListEditor::entries() const {
  QStringList out;
  for (const std::string& e : list_.entries()) out << QString::fromStdString(e);
  return out;
}

bool ListEditor::back() {
  if (!open_) return true;
  switch (list_.back()) {
    case EditBack::clearSelection:
      list_.clearSelection();
      publish();
      return false;
    case EditBack::close:
      open_ = false;
      return true;
    case EditBack::askToSave:
      break;
  }
  // Confirm saves, Cancel leaves without the changes, a dismissed question keeps the page.
  QPointer<ListEditor> self(this);
  dialogs()
      ->choose({form::text("saveChanges"), {form::text("confirm"), form::text("cancel")}})
      .then([self](const std::optional<int>& answer) {
        if (!self || !self->open_ || !answer) return;
        if (*answer == 0) {
          self->save();
        } else {
          self->open_ = false;
          emit self->closed();
        }
      });
  return false;
}

}  // namespace tw::ui

#include "moc_list_editor.cpp"
