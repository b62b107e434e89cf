/*
 * Connects one editor's completion to the popup that shows it. Each notification from the
 * completion runs refresh, which copies the suggestions, measures their texts, places the popup
 * and then announces what changed. Caret, area and inset changes only need relayout, while a font
 * change measures again through rebuild. The text widths kept from the last measuring feed both
 * the popup's width and the choice of which rows show a detail.
 */
#include "views/editor/completion_popup_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

#include "penwright/completion/caret_popup_layout.h"
#include "penwright/completion/word_chars.h"
#include "views/editor/completion/completion_source.h"

namespace tw::views {

using penwright::PopupMetrics;

CompletionPopupModel::CompletionPopupModel(QObject* parent)
    : QObject(parent), rows_(new ui::TypedListModel<CompletionRow>(&CompletionRow::key, this)) {}

CompletionPopupModel::~CompletionPopupModel() = default;

void CompletionPopupModel::setController(penwright::ControllerHandle* handle) {
  if (handle_ == handle) return;
  // Cuts the old handle's destroyed() connection, which would otherwise reset the new handle's
  // completion when the old one dies later.
  if (handle_) disconnect(handle_, nullptr, this, nullptr);
  // handle_ is a QPointer and turns null once the handle is destroyed, so detach gets true just
  // when the controller is already gone.
  if (completion_) completion_->detach(!handle_);
  completion_.reset();
  handle_ = handle;
  if (handle_) {
    completion_ = std::make_unique<penwright::PenwrightControllerCompletion>(handle_->controller());
    // Reads the field at the time of the call, so setFocused has nothing to pass on.
    completion_->hasFocus = [this] { return focused_; };
    // The handle outlives the completion: its destroyed() resets it below.
    completion_->insertSnippet = [this, h = handle_.data()](const penwright::PenwrightSnippet& s,
                                                            int start) {
      h->snippets().insert(s.body, start);
      // The expansion is an edit like typing: it must not reopen the list.
      if (completion_) completion_->setCompletionWanted(false);
    };
    completion_->addListener([this] { refresh(); });
    // The handle's controller dies with it, before its destroyed() reaches anyone.
    connect(handle_, &QObject::destroyed, this, [this] {
      if (completion_) completion_->detach(true);
      completion_.reset();
      refresh();
    });
    // A fresh completion gets its source and word setting here; the refresh that follows replaces
    // what the previous one left in the popup.
    reconfigure();
  }
  refresh();
  emit controllerChanged();
}

void CompletionPopupModel::setRequest(EditorRequest* request) {
  if (request_ == request) return;
  request_ = request;
  reconfigure();
  emit requestChanged();
}

void CompletionPopupModel::setReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  reconfigure();
  emit requestChanged();
}

void CompletionPopupModel::setFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  emit focusedChanged();
}

void CompletionPopupModel::reconfigure() {
  if (!completion_) return;
  // A read-only editor completes nothing; otherwise the request's language picks the source,
  // and without one the document's words.
  completion_->setWordCompletion(!readOnly_);
  // Without a request, or after it was destroyed, YAML with the configuration schema applies.
  // Language and schema are read at this moment, when the controller, the request or the read-only
  // state is set.
  const Language language = request_ ? request_->language : Language::yaml;
  const EditorSchema schema = request_ ? request_->schema : EditorSchema::config;
  completion_->setSource(readOnly_ ? penwright::CompletionSource()
                                   : editorCompletionSource(language, schema));
}

void CompletionPopupModel::setCaretRect(QRectF rect) {
  if (caret_ == rect) return;
  caret_ = rect;
  emit placeChanged();
  relayout();
}

void CompletionPopupModel::setAreaSize(QSizeF size) {
  if (area_ == size) return;
  area_ = size;
  emit placeChanged();
  relayout();
}

void CompletionPopupModel::setTopInset(double inset) {
  if (topInset_ == inset) return;
  topInset_ = inset;
  emit placeChanged();
  relayout();
}

void CompletionPopupModel::setFontPixelSize(int size) {
  if (fontPixelSize_ == size) return;
  fontPixelSize_ = size;
  // The list itself has not changed, so rebuild would return early on its comparison; clearing the
  // measured copy forces new widths.
  measured_.clear();
  emit fontChanged();
  rebuild();
}

void CompletionPopupModel::setFontFamily(const QString& family) {
  if (fontFamily_ == family) return;
  fontFamily_ = family;
  measured_.clear();
  emit fontChanged();
  rebuild();
}

double CompletionPopupModel::rowExtent() const {
  return PopupMetrics{static_cast<double>(fontPixelSize_)}.rowExtent();
}

double CompletionPopupModel::detailPixelSize() const {
  return PopupMetrics{static_cast<double>(fontPixelSize_)}.detailFontSize();
}

void CompletionPopupModel::requestSuggestions() {
  if (completion_) completion_->requestSuggestions();
}

void CompletionPopupModel::typed(const QString& text) {
  // Text that does not start a word withdraws the wish for a list.
  if (completion_) completion_->setCompletionWanted(penwright::words::startsWord(text));
}

void CompletionPopupModel::moveSelection(int step) {
  if (completion_) completion_->moveSuggestionSelection(step);
}

QVariantMap CompletionPopupModel::accept(int index) {
  if (!completion_) return {};
  const auto edit =
      completion_->acceptSuggestion(index < 0 ? std::nullopt : std::optional<int>(index));
  if (!edit) return {};
  QVariantMap out{{QStringLiteral("start"), edit->start},
                  {QStringLiteral("end"), edit->end},
                  {QStringLiteral("text"), edit->text}};
  if (edit->snippet) out.insert(QStringLiteral("snippet"), edit->snippet->body);
  return out;
}

void CompletionPopupModel::close() {
  if (completion_) completion_->close();
}

double CompletionPopupModel::revealOffset(double current, double viewportHeight) const {
  if (selectedIndex_ < 0) return current;
  return penwright::revealOffset(selectedIndex_, rowExtent(), current, viewportHeight);
}

// Rows go in first, then active, then the highlight, so a popup reacting to either signal finds
// the matching rows. Each field is set before its signal goes out. active follows the presence of
// a suggestion list, not its length.
void CompletionPopupModel::refresh() {
  const bool active = completion_ && completion_->suggestions().has_value();
  const int selected =
      completion_ && completion_->selectedSuggestion() ? *completion_->selectedSuggestion() : -1;
  rebuild();
  if (active_ != active) {
    active_ = active;
    emit suggestionsChanged();
  }
  if (selectedIndex_ != selected) {
    selectedIndex_ = selected;
    emit selectedIndexChanged();
  }
}

void CompletionPopupModel::rebuild() {
  static const std::vector<penwright::PenwrightSuggestion> kNone;
  const auto& list =
      completion_ && completion_->suggestions() ? *completion_->suggestions() : kNone;
  // A highlight move notifies with the same list: nothing to measure or announce.
  if (list == measured_ && labelWidths_.size() == list.size() && !list.empty()) return;
  measured_ = list;
  labelWidths_.clear();
  detailWidths_.clear();
  if (!list.empty()) {
    QFont font(fontFamily_);
    // QFont takes whole pixel sizes above 0 only, hence the lower bound here and the rounding of
    // the detail size below.
    font.setPixelSize(std::max(1, fontPixelSize_));
    QFont detailFont(fontFamily_);
    detailFont.setPixelSize(std::max(1, static_cast<int>(std::lround(detailPixelSize()))));
    const QFontMetricsF labels(font);
    const QFontMetricsF details(detailFont);
    for (const auto& s : list) {
      const QString detail = s.detail.value_or(QString());
      // Widths are rounded up, 41.2 to 42, so that no text loses a fraction of a pixel. A missing
      // detail counts as 0.
      labelWidths_.push_back(std::ceil(labels.horizontalAdvance(s.label)));
      detailWidths_.push_back(detail.isEmpty() ? 0 : std::ceil(details.horizontalAdvance(detail)));
    }
  }
  // relayout fills the rows itself when the width changed; otherwise it happens here, so a rebuild
  // sets them once either way.
  if (!relayout()) updateShownDetails();
}

void CompletionPopupModel::updateShownDetails() {
  // A row shows its detail only where the content width leaves more than the gap beside the
  // label; only rows whose answer changed are announced (the model diffs by key).
  const double content = std::max(0.0, width_ - PopupMetrics::kHorizontalChrome);
  std::vector<CompletionRow> rows;
  rows.reserve(measured_.size());
  for (std::size_t i = 0; i < measured_.size(); ++i) {
    const auto& s = measured_[i];
    const QString detail = s.detail.value_or(QString());
    // The comparison is strict: with, say, 200 of content and a gap of 16, a label of 183 shows
    // its detail and one of 184 does not. The label also serves as the row's key.
    rows.push_back({s.label.toStdString(), s.label, detail, labelWidths_[i],
                    !detail.isEmpty() && content - labelWidths_[i] > PopupMetrics::kDetailGap});
  }
  rows_->set(std::move(rows));
}

// Works from the widths rebuild has stored, so those must be complete before the call. A mere move
// or a new height returns false, which tells rebuild that the rows still need their update.
bool CompletionPopupModel::relayout() {
  const QMarginsF insets(0, topInset_, 0, 0);
  const auto limits = penwright::popupConstraints(area_, insets, caret_);
  const double width = penwright::popupWidth(
      penwright::measuredPopupWidth(labelWidths_, detailWidths_), limits.maxWidth);
  // Ten rows of extent 24 ask for 240 plus both paddings. Where the limit is lower the height
  // stops there, and revealOffset gives the scroll position for the highlighted row.
  const double height = std::min(
      static_cast<double>(labelWidths_.size()) * rowExtent() + 2 * PopupMetrics::kVerticalPadding,
      limits.maxHeight);
  const QPointF at = penwright::popupPosition(area_, insets, caret_, QSizeF(width, height));
  if (at.x() == x_ && at.y() == y_ && width == width_ && height == height_) return false;
  const bool resized = width != width_;
  x_ = at.x();
  y_ = at.y();
  width_ = width;
  height_ = height;
  // updateShownDetails reads width_, so it has to follow the assignment; it precedes layoutChanged
  // so that listeners find rows that fit the new width.
  if (resized) updateShownDetails();
  emit layoutChanged();
  return resized;
}

}  // namespace tw::views

#include "moc_completion_popup_model.cpp"
