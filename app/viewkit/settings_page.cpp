/*
 * Turns a page's declared sections, fields and links into the rows QML shows, and carries edits
 * back to the settings sources. A page declares its entries in order and then calls finish(),
 * which subscribes to the sources once the container is bound. refresh() rebuilds the whole row
 * list from entries_ and the current values each time a source or the language changes. Edits
 * arrive by row index, are resolved to an entry through the row's key, checked against the
 * metadata, and written to the source.
 */
#include "viewkit/settings_page.h"

#include <QPointer>
#include <QQmlEngine>
#include <QtGlobal>
#include <stdexcept>

#include "l10n/app_localizations.h"
#include "l10n/message_arg.h"
#include "providers/app/runtime_providers.h"
#include "record/setting_check.h"
#include "viewkit/dialog_port.h"
#include "viewkit/setting_checks.h"
#include "viewkit/settings_pages_port.h"

namespace tw::viewkit {

// One declared row, kept in order of declaration whether it shows or not. Sections are told apart
// by sectionIndex, so two with the same title stay separate.
struct SettingsPage::Entry {
  std::string key;
  std::shared_ptr<SettingsSource> source;  // null for a hand-written row
  int sectionIndex = 0;
  std::string section;
  // Views, not copies: the text behind these and behind title must outlive the page.
  std::vector<std::string_view> footers;
  // A hand-written row.
  std::string_view title;
  // Called at each refresh, so the text follows the current state; may be empty.
  std::function<QString()> valueText;
  // When empty, open() emits opened() with the key instead.
  std::function<void()> onOpen;
  bool custom = false;
  bool adds = false;  // the add row of the section's chosen keys
};

namespace {

// Null until the localizations are loaded. Callers then show bare keys or leave out texts that
// need a count or a label.
std::shared_ptr<const AppLocalizations> catalog() {
  try {
    return currentAppLocalizations();
  } catch (const l10n::LocalizationsNotLoadedError&) {
    return nullptr;
  }
}

// A key the catalog lacks shows as itself, so the gap is seen rather than hidden.
QString textOf(const AppLocalizations* c, std::string_view key) {
  if (key.empty()) return {};
  if (c)
    if (auto text = c->lookup(key)) return *text;
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// A string comes without its JSON quotes and null as empty text; other values are dumped, so 8080
// gives "8080" and true gives "true".
QString plainText(const Json& v) {
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_null()) return {};
  return QString::fromStdString(v.dump());
}

// A label at the option's own index wins, then the format, then the bare value. With the format
// "{} ms" and no label, the value 300 reads "300 ms".
QString optionText(const AppLocalizations* c, const SettingMeta& meta, size_t i, const Json& v) {
  if (i < meta.optionLabels.size()) return textOf(c, meta.optionLabels[i]);
  if (!meta.optionFormat.empty()) {
    QString format = QString::fromUtf8(meta.optionFormat.data(),
                                       static_cast<qsizetype>(meta.optionFormat.size()));
    return format.replace(QStringLiteral("{}"), plainText(v));
  }
  return plainText(v);
}

// A kind whose entry is typed in the input dialog.
bool typed(SettingKind kind) {
  return kind == SettingKind::number || kind == SettingKind::decimal || kind == SettingKind::text ||
         kind == SettingKind::secret;
}

// Bounds as an entry would be typed: integers as they are, decimals with their digits.
QString boundText(const SettingMeta& meta, bool upper) {
  if (meta.kind != SettingKind::decimal) return QString::number(upper ? meta.max : meta.min);
  // Fifteen significant digits print 0.1 as "0.1", without the binary rounding tail that seventeen
  // would show.
  return QString::number(upper ? meta.highest : meta.lowest, 'g', 15);
}

// The same length for every secret, so the mask tells nothing about it.
const QString kMask = QString(8, QChar(0x2022));

// Number and decimal share one row kind; code that must tell them apart reads meta.kind instead.
int kindOf(SettingKind kind) {
  switch (kind) {
    case SettingKind::toggle:
      return SettingRowKind::Toggle;
    case SettingKind::choice:
      return SettingRowKind::Choice;
    case SettingKind::number:
    case SettingKind::decimal:
      return SettingRowKind::Number;
    case SettingKind::text:
      return SettingRowKind::Text;
    case SettingKind::secret:
      return SettingRowKind::Secret;
    case SettingKind::list:
      return SettingRowKind::List;
    case SettingKind::map:
      return SettingRowKind::Map;
    case SettingKind::page:
      return SettingRowKind::Link;
  }
  return SettingRowKind::Link;
}

}  // namespace

SettingsPage::SettingsPage(state::Container* container, QObject* parent)
    : ViewModel(container, parent),
      rows_(std::make_unique<SettingsRows>()),
      addable_(std::make_unique<ui::TypedListModel<AddableSetting>>(&AddableSetting::key)),
      addSheet_(std::make_unique<ui::TypedListModel<AddableSetting>>(&AddableSetting::key)) {
  // Titles, option texts and counts follow the language.
  watch(loadedLocaleProvider, [this](const auto&) { refresh(); });
}

// Defined here because Entry is complete only in this file, and destroying entries_ needs the
// complete type.
SettingsPage::~SettingsPage() = default;

// Starts a section for the entries declared after it: each copies the title, footers and count as
// they stand when it is added.
void SettingsPage::section(std::string_view title, std::vector<std::string_view> footers) {
  section_ = std::string(title);
  footers_ = std::move(footers);
  sectionCount_ += 1;
}

void SettingsPage::addField(const std::shared_ptr<SettingsSource>& source, std::string_view key) {
  // A page that names a field without settings metadata is wrong at once, not on first tap.
  if (!source->has(key))
    throw std::logic_error("The settings page names \"" + std::string(key) +
                           "\", which has no settings row");
  Entry e;
  e.key = std::string(key);
  e.source = source;
  e.sectionIndex = sectionCount_;
  e.section = section_;
  e.footers = footers_;
  entries_.push_back(std::move(e));
}

// Adds the named keys as rows, or all keys of the source when none are named. A source used in
// several sections is registered once, so that finish() subscribes to it once and a change does
// not refresh the page twice.
void SettingsPage::fields(const std::shared_ptr<SettingsSource>& source,
                          std::vector<std::string> keys) {
  bool known = false;
  for (const auto& [p, s] : sources_) known = known || s == source;
  if (!known) sources_.emplace_back(source.get(), source);
  if (keys.empty()) keys = source->keys();
  for (const std::string& key : keys) addField(source, key);
}

// Leaves source null, which is how the rest of the class recognises a hand-written row.
void SettingsPage::link(std::string key, std::string_view title, std::function<QString()> valueText,
                        std::function<void()> onOpen) {
  Entry e;
  e.key = std::move(key);
  e.sectionIndex = sectionCount_;
  e.section = section_;
  e.footers = footers_;
  e.title = title;
  e.valueText = std::move(valueText);
  e.onOpen = std::move(onOpen);
  entries_.push_back(std::move(e));
}

// Gives a field of kind page its second line and its action. Both are looked up by key when
// needed, so this may come before or after fields(); a second call for the same key replaces the
// first.
void SettingsPage::opensPage(std::string key, std::function<QString(const Json&)> summary,
                             std::function<void()> onOpen) {
  pages_[std::move(key)] = {std::move(summary), std::move(onOpen)};
}

void SettingsPage::custom(std::string key, std::string_view title,
                          std::function<QString()> valueText) {
  link(std::move(key), title, std::move(valueText), {});
  // link() has just appended the entry, so back() is the one to mark.
  entries_.back().custom = true;
}

// Must follow the fields() call of a removable source, and throws otherwise. With several such
// sources registered, the last one supplies the note and the button text.
void SettingsPage::addRow() {
  const SettingsSource* chosen = nullptr;
  for (const auto& [p, s] : sources_)
    if (s->removable()) chosen = s.get();
  if (!chosen) throw std::logic_error("An add row needs a section of chosen keys before it");
  // The note belongs to the section's footer, after its own lines.
  if (const std::string_view note = chosen->note(); !note.empty()) {
    // Each entry holds its own copy of the footers, and the footer shown comes from whichever row
    // of the section is last. The note therefore goes to the entries already added as well as to
    // those still to come.
    footers_.push_back(note);
    for (Entry& e : entries_)
      if (e.sectionIndex == sectionCount_) e.footers.push_back(note);
  }
  // Tells refreshState() to leave the note out of the page's own state.
  addsInSection_ = true;
  Entry e;
  e.key = "addEntry";
  e.sectionIndex = sectionCount_;
  e.section = section_;
  e.footers = footers_;
  e.title = chosen->addText();
  e.onOpen = [this] { openAddSheet(); };
  e.adds = true;
  entries_.push_back(std::move(e));
}

// Call after the declarations: only sources registered by the time the callback runs are listened
// to.
void SettingsPage::finish() {
  whenBound([this](state::Container&) {
    // Cleared first, so that a second run does not stack another set of subscriptions on the old
    // one.
    subscriptions_.clear();
    for (const auto& [provider, source] : sources_) {
      subscriptions_.push_back(source->listen([this] { refresh(); }));
      subscriptions_.push_back(source->listenIssues([this] { refresh(); }));
    }
    refresh();
  });
}

// Works in two passes. The first sorts the entries into those that show and those that can be
// added; the second builds a row for each shown entry, since position and footer depend on its
// shown neighbours.
void SettingsPage::refresh() {
  // The values live in the container: no rows before it is known.
  if (!bound()) return;
  const auto c = catalog();
  // Rows of keys not chosen are left out; the others take their places among what is shown.
  std::vector<const Entry*> shown;
  std::vector<AddableSetting> addable;
  shown.reserve(entries_.size());
  for (const Entry& e : entries_) {
    // Shown while its section has keys left to add: they come before it.
    if (e.adds) {
      // addable holds just the entries passed so far, so an add row has to be declared after the
      // keys it offers.
      if (!addable.empty()) shown.push_back(&e);
      continue;
    }
    // Hand-written rows show at all times, a field only while its source has the key present.
    if (!e.source || e.source->present(e.key)) {
      shown.push_back(&e);
      continue;
    }
    // A row a plain source hides while it does not apply is not one to add.
    if (!e.source->removable()) continue;
    const SettingMeta& meta = e.source->meta(e.key);
    addable.push_back({e.key, textOf(c.get(), meta.label).toStdString(),
                       textOf(c.get(), meta.description).toStdString(),
                       textOf(c.get(), e.section).toStdString()});
  }
  std::vector<SettingRow> rows;
  rows.reserve(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    const Entry& e = *shown[i];
    SettingRow r;
    r.key = QString::fromStdString(e.key);
    r.sectionIndex = e.sectionIndex;
    r.section = textOf(c.get(), e.section);
    // Compared among the shown rows, so a section whose first or last entry is hidden still gets
    // its ends right.
    const bool first = i == 0 || shown[i - 1]->sectionIndex != e.sectionIndex;
    const bool last = i + 1 == shown.size() || shown[i + 1]->sectionIndex != e.sectionIndex;
    // Three shown rows of a section get 0, 1, 2; with a single one left, it is both first and last
    // and gets 3.
    r.position = first && last ? 3 : first ? 0 : last ? 2 : 1;  // ItemPosition
    if (last) {
      // The section's own lines, then the descriptions of its rows that show, in their order.
      QStringList lines;
      // Put on the section's last row alone, so the footer appears once, below the section.
      for (auto key : e.footers) lines.append(textOf(c.get(), key));
      // An index, hiding the bool of the same name above. It walks back to the section's first
      // shown row.
      size_t first = i;
      while (first > 0 && shown[first - 1]->sectionIndex == e.sectionIndex) --first;
      for (size_t k = first; k <= i; ++k)
        if (shown[k]->source)
          if (auto d = shown[k]->source->meta(shown[k]->key).description; !d.empty())
            lines.append(textOf(c.get(), d));
      r.footer = lines.join(QLatin1Char('\n'));
    }
    // Finished here, because everything below reads metadata through the source.
    if (!e.source) {
      r.kind = e.adds     ? SettingRowKind::Add
               : e.custom ? SettingRowKind::Custom
                          : SettingRowKind::Link;
      r.title = textOf(c.get(), e.title);
      if (e.valueText) r.valueText = e.valueText();
      rows.push_back(std::move(r));
      continue;
    }
    const SettingMeta& meta = e.source->meta(e.key);
    const Json value = e.source->value(e.key);
    r.kind = kindOf(meta.kind);
    r.title = textOf(c.get(), meta.label);
    r.maxLength = meta.maxLength;
    // Where an empty entry removes the key, the row has to accept one even if the metadata does
    // not.
    r.allowEmpty = meta.allowEmpty || e.source->emptyRemoves();
    r.removable = e.source->removable();
    switch (meta.kind) {
      case SettingKind::toggle: {
        // A switch over two values is on at the first.
        const auto& options = e.source->options(e.key);
        // toggle() mirrors this: on writes options[0], off writes options[1]. Without exactly two
        // options, a value that is not a boolean counts as off.
        r.checked =
            options.size() == 2 ? value == options[0] : value.is_boolean() && value.get<bool>();
        break;
      }
      case SettingKind::number:
        // The bare number stays when there is no unit, no catalog, no such message, or the value
        // is not an integer.
        r.valueText = plainText(value);
        if (!meta.unit.empty() && value.is_number_integer() && c) {
          const l10n::MessageArg count[] = {l10n::MessageArg(value.get<int64_t>())};
          if (auto text = c->lookup(meta.unit, count)) r.valueText = *text;
        }
        break;
      case SettingKind::text:
        r.valueText = plainText(value);
        break;
      case SettingKind::page:
        // A page field without a registered summary has no second line.
        if (auto page = pages_.find(e.key); page != pages_.end() && page->second.summary)
          r.valueText = page->second.summary(value);
        break;
      case SettingKind::decimal:
        // A fixed number of decimals: with two, 1.5 reads "1.50". A value that is not a number
        // shows as it is stored.
        r.valueText = value.is_number() ? QString::number(value.get<double>(), 'f', meta.decimals)
                                        : plainText(value);
        break;
      case SettingKind::secret:
        r.revealed = revealed_.contains(e.key);
        // An empty secret shows as empty even while masked, so an unset one can be told from a set
        // one.
        r.valueText = r.revealed || plainText(value).isEmpty() ? plainText(value) : kMask;
        break;
      case SettingKind::choice: {
        const auto& options = e.source->options(e.key);
        for (size_t o = 0; o < options.size(); ++o) {
          r.options.append(optionText(c.get(), meta, o, options[o]));
          if (options[o] == value) r.currentOption = static_cast<int>(o);
        }
        // A stored value that matches no option is still shown, as plain text, with no option
        // selected.
        r.valueText = r.currentOption >= 0 ? r.options[r.currentOption] : plainText(value);
        break;
      }
      case SettingKind::map:
        // Without a catalog the row simply has no second line.
        if (c) r.valueText = value.empty() ? c->none() : c->itemsCount(qint64(value.size()));
        break;
      case SettingKind::list:
        // A value that is not an array leaves items empty, so the row reads as an empty list.
        if (value.is_array())
          for (const auto& item : value) r.items.append(plainText(item));
        // A subtitle wins even over a filled list, then the text for an empty one, then the count.
        if (!meta.subtitle.empty()) {
          r.valueText = textOf(c.get(), meta.subtitle);
        } else if (r.items.isEmpty() && !meta.emptyText.empty()) {
          r.valueText = textOf(c.get(), meta.emptyText);
        } else if (c) {
          r.valueText = r.items.isEmpty() ? c->none() : c->itemsCount(r.items.size());
        }
        break;
    }
    rows.push_back(std::move(r));
  }
  rows_->set(std::move(rows));
  addable_->set(std::move(addable));
  refreshState(c.get());
}

// Works out what the page shows outside its rows: the add title, note, issues and empty state.
// These come from the first removable source; with none, the texts stay empty and the page does
// not count as empty.
void SettingsPage::refreshState(const AppLocalizations* c) {
  const SettingsSource* chosen = nullptr;
  for (const auto& [p, s] : sources_)
    if (!chosen && s->removable()) chosen = s.get();
  QString addTitle, note, issues, emptyTitle;
  bool empty = false;
  if (chosen) {
    addTitle = textOf(c, chosen->addText());
    // A note in its section's footer is not the page's too.
    if (!addsInSection_) note = textOf(c, chosen->note());
    issues = chosen->issues();
    if (c) emptyTitle = c->nullTip(textOf(c, chosen->entriesText()));
    // Empty only while nothing shows: a page with rows of its own besides the chosen keys
    // lists them with the add row rather than the empty state.
    empty = true;
    // An entry without a source is enough to end the empty state. The add row is such an entry, so
    // a page with addRow() does not report empty.
    for (const Entry& e : entries_)
      if (!e.source || e.source->present(e.key)) empty = false;
  }
  // One signal covers all of these values, so it is held back unless at least one of them differs
  // from what was last announced.
  if (addTitle == addTitle_ && note == note_ && issues == issues_ && emptyTitle == emptyTitle_ &&
      empty == empty_ && lastCanAdd_ == canAdd())
    return;
  addTitle_ = addTitle;
  note_ = note;
  issues_ = issues;
  emptyTitle_ = emptyTitle;
  empty_ = empty;
  lastCanAdd_ = canAdd();
  emit stateChanged();
}

QAbstractItemModel* SettingsPage::addSheet() {
  // A copy in its own model: later refreshes change addable_, while the open sheet keeps the rows
  // it had at this call.
  addSheet_->set(addable_->rows());
  // Handed to QML from an invokable, which would take it over otherwise; it is the page's.
  QQmlEngine::setObjectOwnership(addSheet_.get(), QQmlEngine::CppOwnership);
  return addSheet_.get();
}

void SettingsPage::quickEdit() {
  if (quickEdit_) quickEdit_();
}

// Resolves an index coming from QML. Null means the index is outside the shown rows or no entry
// has the row's key; callers take that as nothing to do.
const SettingsPage::Entry* SettingsPage::entryAt(int row) const {
  // A row is found by its key: rows of keys not chosen are not shown, so indices differ.
  if (row < 0 || row >= rows_->count()) return nullptr;
  // With a, b and c declared and b not present, row 1 carries the key "c" and leads to the third
  // entry, not the second.
  const std::string key = rows_->all()[static_cast<size_t>(row)].key.toStdString();
  // The first entry with the key wins, so keys must be distinct across the whole page, whatever
  // their source.
  for (const Entry& e : entries_)
    if (e.key == key) return &e;
  return nullptr;
}

// Unlike entryAt(), this also finds fields that have no row at the moment, and it skips
// hand-written rows, so a result has a source.
const SettingsPage::Entry* SettingsPage::entryOf(const std::string& key) const {
  for (const Entry& e : entries_)
    if (e.key == key && e.source) return &e;
  return nullptr;
}

// The reverse of entryAt(), for work that outlives a row's position. Gives -1 when the key is not
// shown now.
int SettingsPage::rowOf(const std::string& key) const {
  const auto& rows = rows_->all();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].key.toStdString() == key) return static_cast<int>(i);
  return -1;
}

// A hook for this source and key replaces the plain write: storing the value is then up to the
// hook, which is given the source for it. The first matching hook ends the search.
void SettingsPage::writeField(const Entry& entry, const Json& value) {
  for (const auto& hook : hooks_) {
    if (hook.source == entry.source.get() && hook.key == entry.key) {
      hook.write(*entry.source, value);
      return;
    }
  }
  entry.source->write(entry.key, value);
}

void SettingsPage::toggle(int row, bool on) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || e->source->meta(e->key).kind != SettingKind::toggle) return;
  const auto& options = e->source->options(e->key);
  writeField(*e, options.size() == 2 ? options[on ? 0 : 1] : Json(on));
}

void SettingsPage::choose(int row, int option) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || e->source->meta(e->key).kind != SettingKind::choice) return;
  const auto& options = e->source->options(e->key);
  // The index comes from outside and is checked against the options as they are now.
  if (option < 0 || option >= static_cast<int>(options.size())) return;
  writeField(*e, options[static_cast<size_t>(option)]);
}

// Gives the refusal in the page's language, or empty text when there is none. The entry itself is
// checked first (missing, not a number, out of range), then its length, then its form.
QString SettingsPage::check(int row, const QString& text) const {
  const Entry* e = entryAt(row);
  if (!e || !e->source) return {};
  const SettingMeta& meta = e->source->meta(e->key);
  if (!typed(meta.kind)) return {};
  // Emptying a chosen key's value unchooses it, so an empty entry passes there.
  if (e->source->emptyRemoves() && text.trimmed().isEmpty()) return {};
  const auto c = catalog();
  if (!c) return {};
  const QString label = textOf(c.get(), meta.label);
  const SettingEntry entry = checkSettingEntry(meta, text.toStdString());
  switch (entry.problem) {
    case EntryProblem::empty:
      return c->emptyTip(label);
    case EntryProblem::notNumber:
      return c->numberTip(label);
    case EntryProblem::outOfRange:
      return c->numberRangeTip(label, boundText(meta, false), boundText(meta, true));
    case EntryProblem::none:
      break;
  }
  // Numbers are finished once their range is checked; length and form concern text values.
  if (!entry.value.is_string()) return {};
  const std::string normalised = entry.value.get<std::string>();
  // Counted on the normalised text in UTF-16 units, so a character outside the basic plane counts
  // as two.
  if (meta.maxLength > 0 && QString::fromStdString(normalised).size() > meta.maxLength)
    return c->maxLengthTip(label, meta.maxLength);
  // An allowed empty entry has no form to take.
  if (normalised.empty()) return {};
  const std::string_view problem = settingFormProblem(meta.check, normalised);
  // A web address's refusal names its row: "Test URL must be a URL".
  if (meta.check == SettingCheck::url && !problem.empty()) return c->urlTip(label);
  return textOf(c.get(), problem);
}

// Stores a typed entry and returns empty text, or returns the refusal and stores nothing. It runs
// check() itself, so a caller need not have done so before.
QString SettingsPage::submit(int row, const QString& text) {
  const Entry* e = entryAt(row);
  if (!e || !e->source) return {};
  const SettingMeta& meta = e->source->meta(e->key);
  if (!typed(meta.kind)) return {};
  if (QString problem = check(row, text); !problem.isEmpty()) return problem;
  // Has to come before the write, or clearing a chosen key would store an empty value instead of
  // removing the key.
  if (e->source->emptyRemoves() && text.trimmed().isEmpty()) {
    e->source->remove(e->key);
    return {};
  }
  const SettingEntry entry = checkSettingEntry(meta, text.toStdString());
  // The stored text is the normalised one; the same value again writes nothing.
  if (entry.value != e->source->value(e->key)) writeField(*e, entry.value);
  return {};
}

void SettingsPage::input(int row) {
  const Entry* e = entryAt(row);
  if (!e || !e->source) return;
  if (!typed(e->source->meta(e->key).kind)) return;
  const SettingRow& shown = rows_->all()[static_cast<size_t>(row)];
  // Rows come and go while the dialog is open: the answer goes to the key's row as it is then.
  const std::string key = e->key;
  // The page may be destroyed while the dialog is open; the pointer then turns null and both
  // callbacks do nothing.
  QPointer<SettingsPage> self(this);
  ui::InputRequest request;
  request.title = shown.title;
  request.label = shown.title;
  // A masked secret starts from an empty field, and what is typed stays hidden until shown.
  request.value = entryText(row);
  request.secret = e->source->meta(e->key).kind == SettingKind::secret;
  // A row without a positive limit is passed on as -1.
  request.maxLength = shown.maxLength > 0 ? shown.maxLength : -1;
  request.inputMethodHints = Qt::ImhNone;
  // A number kept in the settings (not a chosen key) offers its default back.
  if (e->source->meta(e->key).kind == SettingKind::number && !e->source->removable())
    request.resetValue = plainText(e->source->defaultValue(e->key));
  if (const std::string_view unit = e->source->meta(e->key).unitSuffix; !unit.empty())
    request.suffix = textOf(catalog().get(), unit);
  // The row is looked up again at each call. If the key has lost its row, rowOf() gives -1,
  // check() finds no entry and refuses nothing, and the answer is dropped further down.
  request.validator = [self, key](const QString& text) {
    return self ? self->check(self->rowOf(key), text) : QString();
  };
  dialogs()
      ->input(request)
      .then([self, key](const std::optional<QString>& text) {
        // No text means the dialog gave no answer, which differs from an empty one: an empty
        // answer is submitted and may remove the key.
        if (!self || !text) return;
        if (const int now = self->rowOf(key); now >= 0) self->submit(now, *text);
      })
      .ignore();
}

void SettingsPage::setItems(int row, const QStringList& items) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || e->source->meta(e->key).kind != SettingKind::list) return;
  storeItems(*e, items);
}

// Shared by setItems() and the list editor's saved signal. An empty list removes a key whose
// source works that way.
void SettingsPage::storeItems(const Entry& e, const QStringList& items) {
  if (e.source->emptyRemoves() && items.isEmpty()) {
    e.source->remove(e.key);
    return;
  }
  Json list = Json::array();
  for (const QString& item : items) list.push_back(item.toStdString());
  // Arrays compare item by item, so a new order of the same items counts as a change and is
  // written.
  if (list != e.source->value(e.key)) writeField(e, list);
}

ui::ListEditor* SettingsPage::listEditor(int row) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || e->source->meta(e->key).kind != SettingKind::list) return nullptr;
  const SettingRow& shown = rows_->all()[static_cast<size_t>(row)];
  // A reference to the map's slot, null for a new key, so the assignment below also files the
  // editor. Each key keeps one editor, reused at every opening and parented to the page.
  ui::ListEditor*& editor = listEditors_[e->key];
  if (!editor) {
    editor = new ui::ListEditor(&container(), this);
    // Handed to QML on every opening, but owned here.
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
    // By key: the rows may have moved while the editor was open.
    connect(editor, &ui::ListEditor::saved, this, [this, editor, key = e->key] {
      // entryOf() rather than entryAt(): the key may have no row by the time the editor saves.
      if (const Entry* entry = entryOf(key)) storeItems(*entry, editor->entries());
    });
  }
  ui::ListEditor::Config config;
  config.title = shown.title;
  for (const QString& item : shown.items) config.entries.push_back(item.toStdString());
  config.maxLength = e->source->meta(e->key).maxLength;
  // The callback keeps a copy of the check alone, so it depends on neither the row nor the page.
  if (const SettingCheck check = e->source->meta(e->key).check; check != SettingCheck::none)
    config.itemCheck = [check](const std::string& item) -> std::optional<QString> {
      const std::string_view problem = settingFormProblem(check, item);
      if (problem.empty()) return std::nullopt;
      const auto c = catalog();
      // An item has no label of its own; trimmed() drops the space that the empty label leaves at
      // the text's edge.
      if (check == SettingCheck::url && c) return c->urlTip(QString()).trimmed();
      return textOf(c.get(), problem);
    };
  editor->reopen(std::move(config));
  return editor;
}

// Null for a row that is not a map, which openEditor() relies on. Otherwise it follows
// listEditor(): one editor per key, refilled at each opening.
ui::MapEditor* SettingsPage::mapEditor(int row) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || e->source->meta(e->key).kind != SettingKind::map) return nullptr;
  ui::MapEditor*& editor = mapEditors_[e->key];
  if (!editor) {
    editor = new ui::MapEditor(&container(), this);
    QQmlEngine::setObjectOwnership(editor, QQmlEngine::CppOwnership);
    connect(editor, &ui::MapEditor::saved, this, [this, editor, key = e->key] {
      if (const Entry* entry = entryOf(key)) storeMap(*entry, editor->result());
    });
  }
  const SettingMeta& meta = e->source->meta(e->key);
  ui::MapEditor::Config config;
  config.title = rows_->all()[static_cast<size_t>(row)].title;
  // Values that are not strings are handed over as JSON text, so 1 appears as "1". A stored value
  // that is not an object opens the editor with no entries.
  const Json value = e->source->value(e->key);
  if (value.is_object())
    for (auto it = value.begin(); it != value.end(); ++it)
      config.entries.emplace_back(
          it.key(), it.value().is_string() ? it.value().get<std::string>() : it.value().dump());
  config.keyMaxLength = meta.keyMaxLength;
  config.valueMaxLength = meta.maxLength;
  editor->reopen(std::move(config));
  return editor;
}

void SettingsPage::storeMap(const Entry& e, const std::vector<MapEntry>& entries) {
  if (e.source->emptyRemoves() && entries.empty()) {
    e.source->remove(e.key);
    return;
  }
  OrderedMap<std::string> next;
  for (const auto& [k, v] : entries) next.set(k, v);
  // The same keys with the same values is no change, whatever their order.
  const Json current = e.source->value(e.key);
  // A current value that is not an object is replaced without comparing.
  if (current.is_object() && readValue<OrderedMap<std::string>>(current) == next) return;
  writeField(e, writeValue(next));
}

void SettingsPage::remove(int row) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || !e->source->removable()) return;
  e->source->remove(e->key);
}

// Takes a key instead of a row, because a key still to be added has no row. The sheet's list may
// be older than the source, so a key already present is ignored.
void SettingsPage::add(const QString& key) {
  const Entry* e = entryOf(key.toStdString());
  if (!e || !e->source->removable() || e->source->present(e->key)) return;
  e->source->add(e->key);
}

void SettingsPage::reveal(int row, bool shown) {
  const Entry* e = entryAt(row);
  if (!e || !e->source || e->source->meta(e->key).kind != SettingKind::secret) return;
  // Already in the wanted state, so the rows are not rebuilt.
  if (shown == revealed_.contains(e->key)) return;
  if (shown)
    revealed_.insert(e->key);
  else
    revealed_.erase(e->key);
  // revealed_ belongs to the page, not to a source, so no subscription would bring the change to
  // the rows.
  refresh();
}

// The text an input field starts from. A number is read from the source: a row showing "30
// seconds" gives "30".
QString SettingsPage::entryText(int row) const {
  const Entry* e = entryAt(row);
  if (!e || !e->source || !typed(e->source->meta(e->key).kind)) return {};
  const SettingRow& shown = rows_->all()[static_cast<size_t>(row)];
  if (e->source->meta(e->key).kind == SettingKind::secret && !shown.revealed) return {};
  // The second line may carry a unit; the entry is the number alone.
  if (e->source->meta(e->key).kind == SettingKind::number)
    return plainText(e->source->value(e->key));
  return shown.valueText;
}

void SettingsPage::openEditor(int row) {
  // Each call returns null for a row of another kind, so at most one of the two editors is made
  // and opened.
  ui::EditorRoute* editor = listEditor(row);
  if (!editor) editor = mapEditor(row);
  if (editor) container().read(settingsPagesPortProvider)->openEditor(container(), *editor);
}

void SettingsPage::openAddSheet() {
  if (canAdd()) container().read(settingsPagesPortProvider)->openAddSheet(container(), *this);
}

// Acts on a tapped row. Custom rows are left alone, and a field reacts only if it is a page with a
// registered action. A hand-written row runs its own action, which is how the add row opens its
// sheet, or else emits opened().
void SettingsPage::open(int row) {
  const Entry* e = entryAt(row);
  if (!e || e->custom) return;
  if (e->source) {
    if (e->source->meta(e->key).kind != SettingKind::page) return;
    if (auto page = pages_.find(e->key); page != pages_.end() && page->second.onOpen)
      page->second.onOpen();
    return;
  }
  if (e->onOpen) {
    e->onOpen();
  } else {
    emit opened(QString::fromStdString(e->key));
  }
}

}  // namespace tw::viewkit

#include "moc_settings_page.cpp"
