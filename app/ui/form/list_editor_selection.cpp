/*
 * Holds one rebuild path that turns the entries, the key and term functions and the query into
 * three things: the keys of all entries, the keys the search lets through, and the rows of the
 * model. Each setter of those inputs ends in that path, except for an unchanged query. The
 * selection is a separate list of keys that a rebuild reads but never prunes, so a selected key
 * outlives a reload and is filtered against the current entries only when asked for. Changes to
 * the selection leave the rows in place and update just their checks.
 */
#include "ui/form/list_editor_selection.h"

#include <QJSEngine>
#include <QtQml/qqml.h>
#include <unordered_set>

#include "ui/form/form_inputs.h"

namespace tw::ui {

namespace {

// A value set from QML can arrive wrapped in a QJSValue. Unwrapping it turns a JS array into a
// list for toList() and a JS null into a variant that rebuild() sees as still loading.
QVariant plain(const QVariant& v) {
  if (v.metaType() == QMetaType::fromType<QJSValue>()) return v.value<QJSValue>().toVariant();
  return v;
}

// The rows are told apart by text, so the number 1 and the text "1" land on the same row.
std::string keyText(const QVariant& key) { return key.toString().toStdString(); }

}  // namespace

ListEditorSelection::ListEditorSelection(QObject* parent) : QObject(parent) {}

void ListEditorSelection::setEntries(const QVariant& entries) {
  entries_ = plain(entries);
  rebuild();
}

void ListEditorSelection::setKeyOf(const QJSValue& fn) {
  keyOfJs_ = fn;
  if (!fn.isCallable()) {
    keyFn_ = {};
  } else {
    // The lambda reads keyOfJs_ through this when it runs, so that member has to be set first.
    // Without an engine the entry serves as its own key.
    keyFn_ = [this](const QVariant& entry) {
      QJSEngine* engine = qjsEngine(this);
      if (!engine) return entry;
      return plain(keyOfJs_.call({engine->toScriptValue(entry)}).toVariant());
    };
  }
  rebuild();
}

void ListEditorSelection::setSearchTermsOf(const QJSValue& fn) {
  termsOfJs_ = fn;
  if (!fn.isCallable()) {
    termsFn_ = {};
  } else {
    termsFn_ = [this](const QVariant& entry) {
      QJSEngine* engine = qjsEngine(this);
      if (!engine) return QVariantList{};
      return plain(termsOfJs_.call({engine->toScriptValue(entry)}).toVariant()).toList();
    };
  }
  rebuild();
}

void ListEditorSelection::setKeyFunction(KeyFn fn) {
  keyFn_ = std::move(fn);
  rebuild();
}

void ListEditorSelection::setTermsFunction(TermsFn fn) {
  termsFn_ = std::move(fn);
  rebuild();
}

void ListEditorSelection::setQuery(const QString& query) {
  if (query == query_) return;
  query_ = query;
  rebuild();
}

bool ListEditorSelection::searching() const {
  return termsFn_ != nullptr && FormInputs::hasTerms(query_);
}

QVariant ListEditorSelection::keyFor(const QVariant& entry) const {
  return keyFn_ ? keyFn_(entry) : entry;
}

bool ListEditorSelection::matches(const QVariant& entry) const {
  return !searching() || FormInputs::matches(query_, termsFn_(entry));
}

void ListEditorSelection::rebuild() {
  // Null or invalid means still loading, while an empty list means loaded with nothing in it; both
  // give zero rows.
  loading_ = !entries_.isValid() || entries_.isNull();
  const QVariantList entries = loading_ ? QVariantList() : entries_.toList();
  keys_.clear();
  shownKeys_.clear();
  std::vector<EditorRow> next;
  std::vector<std::string> texts;
  std::unordered_set<std::string> seen;
  for (const QVariant& e : entries) {
    const QVariant key = keyFor(e);
    // Goes before the search test and the repeat test, as live() and count() need the key of every
    // entry, hidden ones included.
    keys_.append(key);
    if (!matches(e)) continue;
    shownKeys_.append(key);
    // Of entries sharing a key, the first is shown.
    std::string text = keyText(key);
    if (!seen.insert(text).second) continue;
    next.push_back({e, key, stored_.contains(key)});
    // Filled in step with next: the text at index i belongs to the row at index i.
    texts.push_back(std::move(text));
  }
  rows_->assign(next, std::move(texts));
  emit entriesChanged();
  // The stored keys are unchanged here, but live() and shown() depend on the entries and the
  // query, so their readers must be told too.
  emit selectionChanged();
}

void ListEditorSelection::markSelected() {
  for (int i = 0; i < rows_->count(); ++i) rows_->setSelected(i, stored_.contains(rows_->at(i).id));
}

bool ListEditorSelection::isSelected(const QVariant& key) const { return stored_.contains(key); }

QVariantList ListEditorSelection::live() const {
  QVariantList out;
  if (stored_.isEmpty()) return out;
  for (const QVariant& k : keys_)
    if (stored_.contains(k)) out.append(k);
  return out;
}

// Comes out in entry order, not in the order the keys were picked.
QVariantList ListEditorSelection::shown() const {
  const QVariantList all = live();
  if (!searching()) return all;
  QVariantList out;
  for (const QVariant& k : all)
    if (shownKeys_.contains(k)) out.append(k);
  return out;
}

void ListEditorSelection::toggle(const QVariant& key) {
  // removeAll() returns how many it removed; zero means the key was not selected, so it is added.
  if (!stored_.removeAll(key)) stored_.append(key);
  // Only the toggled row's check changes.
  const int row = rows_->rowOf(keyText(key));
  if (row >= 0) rows_->setSelected(row, stored_.contains(key));
  emit selectionChanged();
}

void ListEditorSelection::selectAll() {
  const QVariantList& visible = searching() ? shownKeys_ : keys_;
  bool all = true;
  for (const QVariant& k : visible) {
    if (!stored_.contains(k)) {
      all = false;
      break;
    }
  }
  stored_ = all ? QVariantList() : visible;
  markSelected();
  emit selectionChanged();
}

QVariantList ListEditorSelection::takeForDelete() {
  // Taken before stored_ is replaced, because shown() reads it. With a, b and x stored, entries a
  // and b, and a search showing only a, the result is a, b stays selected, and x is dropped since
  // it has no entry.
  const QVariantList doomed = shown();
  QVariantList kept;
  for (const QVariant& k : stored_)
    if (!doomed.contains(k) && keys_.contains(k)) kept.append(k);
  stored_ = kept;
  markSelected();
  emit selectionChanged();
  return doomed;
}

}  // namespace tw::ui

#include "moc_list_editor_selection.cpp"
