/*
 * Turns the icon sets, the recent records, the group's name and its icon into the source list and
 * the tile lines on show. A change of sets or name goes through rematch, which scores the icon
 * names and then calls rebuild; the icon, the column count, the records, the chosen source and the
 * search terms go straight to rebuild. rebuild derives everything shown from the fields, so a
 * handler stores its field first and calls it last. Tile indexes refer to the latest rebuild.
 * Callbacks hold a QPointer, since an answer can arrive after the picker is destroyed.
 */
#include "views/custom_profile/icon_picker_view_model.h"

#include <QPointer>
#include <algorithm>
#include <exception>

#include "base/common_print.h"
#include "base/web_uri.h"
#include "database/database.h"
#include "database/icons_dao.h"
#include "l10n/app_localizations.h"
#include "platform/async/worker_pool.h"
#include "providers/database/database_provider.h"
#include "providers/database/library_providers.h"
#include "viewkit/dialog_port.h"

namespace tw::views {
namespace {

// Splits at spaces only and trims other whitespace afterwards: "HK\t Flag" gives "hk" and "flag",
// while "a\tb" stays one term.
std::vector<std::string> termsOf(const QString& text) {
  std::vector<std::string> out;
  for (const QString& t : text.toLower().split(QChar(' '), Qt::SkipEmptyParts))
    out.push_back(t.trimmed().toStdString());
  // A piece made of tabs alone is empty once trimmed, and an empty term would be found in every
  // label.
  std::erase_if(out, [](const std::string& t) { return t.empty(); });
  return out;
}

}  // namespace

IconPickerViewModel::IconPickerViewModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent) {
  watch(iconSetsProvider, [this](const state::AsyncValue<IconSetList>& v) {
    const IconSetList* list = v.valueOrNull();
    std::vector<IconSet> next = list ? *list : std::vector<IconSet>();
    // The first delivery counts as generation 1 even when it holds no sets. Later, equal sets keep
    // the generation, so rematch finds its key unchanged and does not score again.
    if (next != sets_ || setsGeneration_ == 0) {
      sets_ = std::move(next);
      ++setsGeneration_;
    }
    if (const auto l10n = currentAppLocalizations())
      current_ = describeIcon(value_, sets_, l10n->localImage().toStdString());
    emit inputsChanged();
    rematch();
  });
  whenBound([this](state::Container&) { loadRecords(); });
}

void IconPickerViewModel::setValue(const QString& value) {
  const std::string next = value.toStdString();
  if (next == value_) return;
  value_ = next;
  // The icon plays no part in the name matching, so only its description and the rows are renewed.
  if (const auto l10n = currentAppLocalizations())
    current_ = describeIcon(value_, sets_, l10n->localImage().toStdString());
  emit inputsChanged();
  rebuild();
}

void IconPickerViewModel::setName(const QString& name) {
  const std::string next = name.toStdString();
  if (next == name_) return;
  name_ = next;
  emit inputsChanged();
  rematch();
}

void IconPickerViewModel::setColumns(int columns) {
  // Zero or a negative width from a layout not yet sized becomes one column.
  columns = std::max(1, columns);
  if (columns == columns_) return;
  columns_ = columns;
  rebuild();
}

void IconPickerViewModel::loadRecords() {
  QPointer<IconPickerViewModel> self(this);
  container()
      .read(databaseProvider)
      ->iconRecordsDao()
      .query()
      .then([self](const std::vector<db::IconRecord>& records) {
        if (!self) return;
        std::vector<std::string> urls;
        urls.reserve(records.size());
        for (const db::IconRecord& r : records) urls.push_back(r.url);
        self->records_ = std::move(urls);
        self->rebuild();
      })
      .ignore();
}

void IconPickerViewModel::rematch() {
  // The sets' generation stands in for their contents, which makes the key cheap to compare.
  const std::pair<int64_t, std::string> key{setsGeneration_, name_};
  if (matchKey_ == key) return rebuild();
  // Set before any scoring starts: from here on, a worker's answer for an earlier key is dropped,
  // also when the new icons are scored right here.
  matchKey_ = key;
  std::vector<IconSetIcon> icons = iconsOfSets(sets_);
  if (icons.size() < kIconMatchWorkerFrom) {
    matches_ = scoreFor(icons, name_);
    return rebuild();
  }
  // The previous matches stay shown until the answer for these sets and this name arrives.
  onWorker_ = true;
  std::vector<std::string> names;
  names.reserve(icons.size());
  for (const IconSetIcon& i : icons) names.push_back(i.name);
  QPointer<IconPickerViewModel> self(this);
  auto answer = async::WorkerPool::shared().run(
      [](const std::vector<std::string>& n, const std::string& target) {
        return matchIconNames(n, target);
      },
      std::move(names), name_);
  // The callback keeps the very icons the names were taken from, in the same order, to score the
  // answer against.
  answer.onDone([self, key, icons = std::move(icons)](
                    const async::Future<std::vector<IconNameMatch>>& result) {
    std::vector<IconNameMatch> found;
    if (result.hasError()) {
      // A failed worker counts as an empty answer: the sets suggest nothing.
      try {
        std::rethrow_exception(result.error());
      } catch (const std::exception& e) {
        commonPrint().log(std::string("icon match error ") + e.what(), LogLevel::warning);
      } catch (...) {
        commonPrint().log("icon match error (unknown)", LogLevel::warning);
      }
    } else {
      found = result.value();
    }
    // If the name goes from "HK" to "JP" while the worker runs, the answer carries (1, "HK")
    // against the current (1, "JP") and is discarded.
    if (!self || self->matchKey_ != key) return;
    self->matches_ = scoredBy(icons, found);
    self->rebuild();
  });
  rebuild();
}

void IconPickerViewModel::rebuild() {
  const auto l10n = currentAppLocalizations();
  // Without localizations nothing is touched: the models and tiles stay as the last rebuild left
  // them.
  if (!l10n) return;
  if (records_)
    sourceList_ =
        iconSourcesOf(sets_, matches_, *records_, name_, l10n->recommendedIcons().toStdString());
  else
    sourceList_.clear();
  // A chosen source that is gone gives way to the initial one, but selectedKey_ is kept, so the
  // choice holds again once that source returns.
  const bool selectedExists =
      selectedKey_ && std::any_of(sourceList_.begin(), sourceList_.end(),
                                  [&](const IconSource& s) { return s.key == *selectedKey_; });
  currentKey_ = selectedExists ? *selectedKey_
                               : initialSourceKey(sourceList_, value_).value_or(std::string());

  std::vector<IconSourceRow> sourceRows;
  for (const IconSource& s : sourceList_)
    sourceRows.push_back({s.key, s.label, s.key == currentKey_});

  std::vector<IconLineRow> lines;
  tiles_.clear();
  // Each rebuild hands the line helpers a prefix of its own, "1:" first, then "2:".
  ++lineGeneration_;
  const std::string gen = std::to_string(lineGeneration_) + ":";
  // All sections are laid into the same lines and tiles_, so a tile's index counts across headers:
  // after a section of 5 tiles the next one starts at index 5.
  auto lay = [&](const std::vector<IconSetIcon>& icons) {
    layIconLines(icons, columns_, gen, lines, tiles_);
  };
  emptyText_.clear();
  // A search goes through all sources, whichever is current; without terms only the current source
  // is laid out, and only once records and matches are both there.
  if (!terms_.empty()) {
    const auto found = searchIconSources(sourceList_, terms_);
    for (const IconSearchSection& s : found) {
      addIconHeader(s.label, gen, lines);
      lay(s.icons);
    }
    if (found.empty()) emptyText_ = l10n->noSearchResults();
  } else if (!loading()) {
    for (const IconSource& s : sourceList_)
      if (s.key == currentKey_) lay(s.icons);
    if (sourceList_.empty()) emptyText_ = l10n->iconSetsEmptyTip();
  }
  // tiles_ is complete before the models change, so a view that asks for a tile while it takes in
  // the new rows gets the matching one.
  sources_->set(std::move(sourceRows));
  lines_->set(std::move(lines));
  emit linesChanged();
}

QString IconPickerViewModel::tileUrl(int index) const {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return {};
  return QString::fromStdString(tiles_[static_cast<size_t>(index)].url);
}

QString IconPickerViewModel::tileLabel(int index) const {
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return {};
  const auto l10n = currentAppLocalizations();
  return QString::fromStdString(iconTileLabel(tiles_[static_cast<size_t>(index)],
                                              l10n ? l10n->localImage().toStdString() : ""));
}

bool IconPickerViewModel::tileSelected(int index) const {
  // An index out of range yields an empty URL, which would equal an empty value_; the first test
  // keeps that from counting as selected.
  return !value_.empty() && tileUrl(index).toStdString() == value_;
}

void IconPickerViewModel::selectSource(const QString& key) {
  selectedKey_ = key.toStdString();
  rebuild();
}

void IconPickerViewModel::search(const QString& text) {
  std::vector<std::string> next = termsOf(text);
  // Compares terms, not text: typing a space behind "hk" changes nothing and costs no rebuild.
  if (next == terms_) return;
  terms_ = std::move(next);
  rebuild();
}

void IconPickerViewModel::pick(int index) {
  // An empty result means removing the icon, so a stale index must not reach the signal.
  if (index < 0 || index >= static_cast<int>(tiles_.size())) return;
  emit closeRequested(tileUrl(index));
}

void IconPickerViewModel::remove() { emit closeRequested(QString()); }

QString IconPickerViewModel::urlIssue(const QString& text) const {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  // Trimmed as askUrl trims its answer, so what is checked is what the picker closes with.
  const std::string url = text.trimmed().toStdString();
  if (url.empty()) return l10n->emptyTip(l10n->url());
  if (!isUrl(url)) return l10n->urlTip(l10n->url());
  return {};
}

void IconPickerViewModel::askUrl() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  ui::InputRequest request;
  request.title = l10n->iconUrl();
  request.label = l10n->url();
  request.maxLength = 2048;
  // An icon that is not a URL is not offered for editing; the field starts empty.
  request.value = isUrl(value_) ? value() : QString();
  QPointer<IconPickerViewModel> self(this);
  request.validator = [self](const QString& text) {
    return self ? self->urlIssue(text) : QString();
  };
  dialogs()
      ->input(request)
      .then([self](const std::optional<QString>& url) {
        if (self && url) emit self->closeRequested(url->trimmed());
      })
      .ignore();
}

bool IconPickerViewModel::forgettable(int index) const {
  // Only the Suggested grid outside a search qualifies, and only after the records have loaded.
  if (!suggestedShown() || !records_) return false;
  const std::string url = tileUrl(index).toStdString();
  return !url.empty() && std::find(records_->begin(), records_->end(), url) != records_->end();
}

void IconPickerViewModel::forget(int index) {
  const auto l10n = currentAppLocalizations();
  if (!l10n || !forgettable(index)) return;
  // Taken before the question is asked: a rebuild during the dialog may put another tile at this
  // index.
  const std::string url = tileUrl(index).toStdString();
  QPointer<IconPickerViewModel> self(this);
  dialogs()
      ->ask({l10n->tip(), l10n->deleteTip(tileLabel(index)), l10n->delete_(), true})
      .then([self, url](bool yes) {
        if (!yes || !self) return;
        self->container().read(databaseProvider)->iconRecordsDao().del(url).ignore();
        // The loaded records are updated at hand rather than queried again, so the rebuild does
        // not wait for the database.
        if (self->records_) std::erase(*self->records_, url);
        self->rebuild();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_icon_picker_view_model.cpp"
