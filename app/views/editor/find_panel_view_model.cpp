/*
 * Stands between the find bar and a FindController built for the current handle. setController()
 * makes that object and release() tears it down; without one, the getters fall back to empty,
 * false or hidden values. Actions are passed down to it, and its changed signal comes back as
 * stateChanged, which tells the bar to read the getters again. Replacing is also blocked here
 * while the page is read-only. Width and text scale have their own signal and leave the search
 * alone.
 */
#include "views/editor/find_panel_view_model.h"

#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"

namespace tw::views {

using penwright::FindController;

FindPanelViewModel::FindPanelViewModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  // The counter's "None" and the problem line follow the language.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { emit stateChanged(); });
}

FindPanelViewModel::~FindPanelViewModel() { release(); }

FindPanelAttached* FindPanelViewModel::qmlAttachedProperties(QObject* owner) {
  return new FindPanelAttached(owner);
}

// Signals are cut first, so nothing emitted during the teardown reaches the bar. handle_ decides
// between the two ways out, so it must still point to the old handle when this runs.
void FindPanelViewModel::release() {
  if (!find_) return;
  find_->disconnect(this);
  // A handle destroyed before us took its controller with it.
  if (handle_)
    find_->dispose();
  else
    find_->detachController();
  find_.reset();
}

void FindPanelViewModel::setController(penwright::ControllerHandle* handle) {
  // The same handle again is ignored, which keeps the current query and matches; so is null when
  // there is no handle.
  if (handle == handle_ && (find_ || !handle)) return;
  // Drops the old handle's destroyed() connection, which would otherwise detach the FindController
  // made for the next handle.
  if (handle_) handle_->disconnect(this);
  release();
  handle_ = handle;
  if (handle) {
    find_ = std::make_unique<FindController>(handle->controller());
    connect(find_.get(), &FindController::changed, this, &FindPanelViewModel::stateChanged);
    connect(find_.get(), &FindController::focusFindRequested, this,
            &FindPanelViewModel::focusFindRequested);
    // The handle's controller is destroyed before its destroyed() is emitted.
    connect(handle, &QObject::destroyed, this, [this] {
      if (find_) find_->detachController();
    });
  }
  // Emitted after the swap is complete, so readers of either signal get the new objects. The query
  // and toggles belong to the FindController, hence stateChanged as well.
  emit controllerChanged();
  emit stateChanged();
}

// Replace mode itself is left as it is; showReplace() hides the row while this is set, and the row
// can return when it is cleared.
void FindPanelViewModel::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  emit stateChanged();
}

QString FindPanelViewModel::query() const { return find_ ? find_->query() : QString(); }

void FindPanelViewModel::setQuery(const QString& text) {
  // A field that writes back the text it was just given stops here and does not set the query
  // again.
  if (!find_ || text == find_->query()) return;
  find_->setQuery(text);
}

QString FindPanelViewModel::replacement() const { return find_ ? find_->replacement() : QString(); }

void FindPanelViewModel::setReplacement(const QString& text) {
  if (find_) find_->setReplacement(text);
}

bool FindPanelViewModel::active() const { return find_ && find_->isActive(); }
bool FindPanelViewModel::replaceMode() const { return find_ && find_->isReplaceMode(); }
bool FindPanelViewModel::regex() const { return find_ && find_->isRegex(); }
bool FindPanelViewModel::caseSensitive() const { return find_ && find_->caseSensitive(); }
bool FindPanelViewModel::hasMatches() const { return find_ && find_->matchCount() > 0; }
bool FindPanelViewModel::searching() const { return find_ && find_->searching(); }

// Matches found so far are counted even while the search is running. With a query and no matches,
// the counter stays hidden until the search ends and only then turns to None.
FindPanelViewModel::Counter FindPanelViewModel::counter() const {
  if (!find_ || find_->query().isEmpty()) return Counter::Hidden;
  if (find_->matchCount() > 0) return Counter::Count;
  // A search still on its way has found nothing yet, but it may.
  return find_->searching() ? Counter::Hidden : Counter::None;
}

// The index counts from zero and the display from one: index 2 of 17 matches gives "3/17".
QString FindPanelViewModel::counterText() const {
  if (counter() != Counter::Count) return {};
  return QString::number(find_->currentMatchIndex() + 1) + QLatin1Char('/') +
         QString::number(find_->matchCount());
}

QString FindPanelViewModel::counterLabel() const {
  switch (counter()) {
    case Counter::Count:
      return counterText();
    case Counter::None: {
      const auto l10n = currentAppLocalizations();
      return l10n ? l10n->none() : QString();
    }
    default:
      return {};
  }
}

QString FindPanelViewModel::problemText() const {
  const Problem now = problem();
  if (now == Problem::NoProblem) return {};
  const auto l10n = currentAppLocalizations();
  if (!l10n) return {};
  return now == Problem::InvalidPattern ? l10n->regexInvalid() : l10n->regexTooComplex();
}

FindPanelViewModel::Problem FindPanelViewModel::problem() const {
  // An empty query reports no problem, whatever status the last search left behind.
  if (!find_ || find_->query().isEmpty()) return Problem::NoProblem;
  switch (find_->status()) {
    case penwright::find::SearchStatus::invalidPattern:
      return Problem::InvalidPattern;
    case penwright::find::SearchStatus::tooComplex:
      return Problem::TooComplex;
    default:
      return Problem::NoProblem;
  }
}

void FindPanelViewModel::setAvailableWidth(qreal width) {
  // qFuzzyCompare does not work when one value is zero, and the width starts at 0, so both sides
  // are shifted by 1.
  if (qFuzzyCompare(width + 1, availableWidth_ + 1)) return;
  availableWidth_ = width;
  emit layoutChanged();
}

void FindPanelViewModel::setTextScale(qreal scale) {
  // A scale of zero or less is refused: it would bring the threshold in wide() down to zero or
  // below. At 1.25 the threshold is 440 * 1.25 = 550.
  if (scale <= 0 || qFuzzyCompare(scale, textScale_)) return;
  textScale_ = scale;
  emit layoutChanged();
}

// On a read-only page a request for replace still opens the panel, with find alone.
void FindPanelViewModel::show(bool replace) {
  if (find_) find_->show(replace && !readOnly_);
}

void FindPanelViewModel::hide() {
  if (find_) find_->hide();
}

void FindPanelViewModel::next() {
  if (find_) find_->next();
}

void FindPanelViewModel::previous() {
  if (find_) find_->previous();
}

void FindPanelViewModel::replace() {
  if (find_ && !readOnly_) find_->replace();
}

void FindPanelViewModel::replaceAll() {
  // The result is not waited for; the bar learns of the outcome through the controller's changed
  // signal.
  if (find_ && !readOnly_) find_->replaceAll().ignore();
}

void FindPanelViewModel::toggleRegex() {
  if (find_) find_->toggleRegex();
}

void FindPanelViewModel::toggleCaseSensitive() {
  if (find_) find_->toggleCaseSensitive();
}

void FindPanelViewModel::toggleReplaceMode() {
  if (find_ && !readOnly_) find_->toggleReplaceMode();
}

void FindPanelViewModel::submitFind() {
  next();
  emit focusFindRequested();
}

// Focus is requested only after a replace went ahead, so pressing Return with no match or a hidden
// row changes nothing.
void FindPanelViewModel::submitReplace() {
  if (!hasMatches() || !showReplace()) return;
  replace();
  emit focusReplaceRequested();
}

bool FindPanelViewModel::previousOnShift(int modifiers) {
  if (!(modifiers & Qt::ShiftModifier)) return false;
  previous();
  return true;
}

}  // namespace tw::views

#include "moc_find_panel_view_model.cpp"
