/*
 * Shows and edits a controller's code document as a Qt Quick item. Keys, input method events and
 * menu actions become commands on the controller; its listener then runs onControllerChange, which
 * takes the change record, drops the stale layout and asks for a polish, and the polish renders
 * the frame. schedule() only asks for a frame, while scheduleText() also marks the text for
 * redrawing. attach() builds layout, folds and highlighter for one handle and detach() takes them
 * down; layout_ is null while no handle is attached.
 */
#include "penwright/code_area/code_area.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickWindow>
#include <cmath>

#include "penwright/code_area/qt_clipboard.h"
#include "penwright/find/find_controller.h"
#include "penwright/syntax/syntax_highlighter.h"
#include "penwright/editing/caret_navigation.h"
#include "penwright/editing/editing_commands.h"
#include "penwright/editing/input_method.h"
#include "platform/async/scheduler.h"

namespace tw::penwright {

CodeArea::CodeArea(QQuickItem* parent)
    : QQuickItem(parent), clipboard_(std::make_shared<QtClipboard>()) {
  // Qt Quick paints an item's own content only with this flag, and sends it input method events
  // only with the next one.
  setFlag(ItemHasContents);
  setFlag(ItemAcceptsInputMethod);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
  setAcceptHoverEvents(true);
  setActiveFocusOnTab(true);
  setCursor(Qt::IBeamCursor);
  caretBlink_.setDuration(1000);
  // The value runs 1, 0, 1 over a second and onCaretBlink shows the caret above 0.5: on for the
  // first 250 ms, off from 250 to 750 ms, then on again. Across loops that makes half a second on
  // and half a second off.
  caretBlink_.setKeyValueAt(0, 1.0);
  caretBlink_.setKeyValueAt(0.5, 0.0);
  caretBlink_.setKeyValueAt(1, 1.0);
  caretBlink_.setLoopCount(-1);
  connect(&caretBlink_, &QVariantAnimation::valueChanged, this, &CodeArea::onCaretBlink);
  scrollAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&scrollAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { emit scrollRequested(contentX_, v.toDouble()); });
  connect(&scrollAnimation_, &QVariantAnimation::finished, this, [this] {
    // The callback is taken out before it runs, so it can start another scroll with a callback of
    // its own without that one being cleared here.
    if (auto done = std::exchange(scrollDone_, nullptr)) done();
  });
  // The flash fades from 0.55 to nothing.
  flash_.setDuration(kFlashMs);
  flash_.setStartValue(0.55);
  flash_.setEndValue(0.0);
  flash_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&flash_, &QVariantAnimation::valueChanged, this, [this] { schedule(); });
}

CodeArea::~CodeArea() {
  bracketTimer_.cancel();
  detach();
}

void CodeArea::setController(ControllerHandle* handle) {
  if (handle == handle_) return;
  // The old handle is still in handle_ here, which detach() needs to remove the listener from the
  // right controller.
  detach();
  handle_ = handle;
  attach();
  emit controllerChanged();
}

void CodeArea::attach() {
  if (!handle_) return;
  auto& c = handle_->controller();
  // A new controller makes a new layout: it starts from the current document. A measurement
  // that changed the content size lays out again; whether text moved is the frame's to see.
  layout_ = std::make_unique<RendererLayout>(c);
  // Queued, so the request is handled from the event loop and not inside the layout call that
  // raised it.
  layout_->setRelayoutRequest(
      [this] { QMetaObject::invokeMethod(this, &CodeArea::schedule, Qt::QueuedConnection); });
  layout_->setLineWrap(lineWrap_);
  folds_ = std::make_unique<FoldModel>(c);
  layout_->lines().setHiddenSource(folds_.get());
  folds_->setChanged([this] { onFoldsChanged(); });
  rebuildHighlighter();
  applyFont();
  // The new layout already starts from the current text, so changes recorded before now are
  // dropped; otherwise the first notification would apply them a second time.
  c.takeChange();
  lastLineCount_ = c.lineCount();
  lineStarts_.clear();
  facts_ = {};
  ++guideCache_.epochNow;
  updateGutterWidth();
  listenerId_ = c.addListener([this] { onControllerChange(); });
  c.setInputMethodSink([this](ImeRequest r) { onInputMethodRequest(static_cast<int>(r)); });
  // The frame that owns the handle may go first: drop everything that points into it.
  connect(handle_, &QObject::destroyed, this, [this] {
    // With the id at zero, detach() will not try to remove a listener from a controller that is
    // gone.
    listenerId_ = 0;
    layout_.reset();
    folds_.reset();
  });
  scheduleText();
}

void CodeArea::detach() {
  // Without this, the later death of a handle already replaced would tear down the layout built
  // for its successor.
  if (handle_) disconnect(handle_, &QObject::destroyed, this, nullptr);
  if (handle_ && listenerId_) {
    handle_->controller().removeListener(listenerId_);
    handle_->controller().setInputMethodSink({});
  }
  listenerId_ = 0;
  // The layout goes first, as it holds plain pointers to both the fold model and the highlighter.
  layout_.reset();
  folds_.reset();
  if (highlighter_) highlighter_->dispose();
  highlighter_.reset();
}

int CodeArea::lineCount() const { return handle_ ? handle_->controller().lineCount() : 0; }

void CodeArea::setContentX(qreal x) {
  if (qFuzzyCompare(x, contentX_)) return;
  contentX_ = x;
  emit contentXChanged();
  scheduleText();
}

void CodeArea::setContentY(qreal y) {
  if (qFuzzyCompare(y, contentY_)) return;
  contentY_ = y;
  emit contentYChanged();
  // Only vertical scrolling changes which line the indicator names, so setContentX has no such
  // step.
  updateLineIndicator();
  scheduleText();
}

void CodeArea::setLineWrap(bool wrap) {
  if (wrap == lineWrap_) return;
  lineWrap_ = wrap;
  if (layout_) layout_->setLineWrap(wrap);
  emit styleChanged();
  scheduleText();
}

void CodeArea::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  // A read-only area ignores input method events, so a composition still open could no longer be
  // finished by them; it is committed now.
  if (readOnly && handle_) commitComposition();
  emit styleChanged();
  resetCaretBlink();
  // The input method follows: no connection for a read-only text.
  if (hasActiveFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImReadOnly);
}

void CodeArea::resetCaretBlink() {
  // Stopping and starting again puts the animation back at its beginning, so the caret stays solid
  // for a moment after each change. Without focus, or in a read-only text, it stays hidden.
  caretBlink_.stop();
  const bool blinks = hasActiveFocus() && !readOnly_;
  caretVisible_ = blinks;
  if (blinks) caretBlink_.start();
  schedule();
}

void CodeArea::onCaretBlink(const QVariant& value) {
  const bool visible = value.toDouble() > 0.5;
  // Only a flip repaints, not every tick of the animation.
  if (visible == caretVisible_) return;
  caretVisible_ = visible;
  schedule();
}

void CodeArea::setFontFamily(const QString& family) {
  if (family == fontFamily_) return;
  fontFamily_ = family;
  applyFont();
  emit styleChanged();
}

void CodeArea::setFontPixelSize(int size) {
  // QFont accepts only pixel sizes above zero; other values leave the current size in place.
  if (size == fontPixelSize_ || size <= 0) return;
  fontPixelSize_ = size;
  applyFont();
  emit styleChanged();
}

void CodeArea::setTextColor(const QColor& c) {
  if (c == textColor_) return;
  textColor_ = c;
  // The text colour is both the base style and an input to the theme, so the highlighter is made
  // anew rather than adjusted.
  rebuildHighlighter();
  emit styleChanged();
  scheduleText();
}

void CodeArea::setBackgroundColor(const QColor& c) {
  if (c == background_) return;
  background_ = c;
  rebuildHighlighter();
  emit styleChanged();
  scheduleText();
}

void CodeArea::setLanguage(const QString& language) {
  if (language == language_) return;
  language_ = language;
  rebuildHighlighter();
  emit styleChanged();
  scheduleText();
}

void CodeArea::rebuildHighlighter() {
  if (!layout_) return;
  // The layout holds a plain pointer to the highlighter, so it is cleared before the object is
  // disposed of and deleted.
  layout_->setHighlighter(nullptr);
  if (highlighter_) highlighter_->dispose();
  highlighter_.reset();
  // Names are matched exactly, case included: "json" is coloured, while "JSON" or an unknown name
  // falls to plain, which gets no highlighter at all.
  const SyntaxLanguage grammar = language_ == QLatin1String("yaml") ? SyntaxLanguage::yaml
                                 : language_ == QLatin1String("javaScript")
                                     ? SyntaxLanguage::javaScript
                                 : language_ == QLatin1String("json") ? SyntaxLanguage::json
                                                                      : SyntaxLanguage::plain;
  if (grammar != SyntaxLanguage::plain) {
    // The palette follows the page: a dark background takes the dark table.
    const bool dark = background_.lightnessF() < 0.5;
    SyntaxStyle base;
    base.color = textColor_;
    highlighter_ = std::make_unique<SyntaxHighlighter>(
        grammar, editorHighlightTheme(dark, grammar, textColor_, background_), base);
    // The highlighter may report its spans later, so the callback checks that the item still
    // exists.
    QPointer<CodeArea> self(this);
    highlighter_->setSpansReady([self] {
      if (self) self->scheduleText();
    });
    layout_->setHighlighter(highlighter_.get());
  }
  // Paragraphs built with the old colours go; the lines in view are laid out again.
  layout_->invalidateAll(false);
}

// Looks for the first painted line that still lacks colours and, if there is one, requests colours
// for the whole painted set. While a request is pending it does nothing, so requests do not pile
// up from frame to frame.
void CodeArea::preHighlight() {
  if (!highlighter_ || highlighter_->preHighlightPending()) return;
  for (const int line : paintedLines_) {
    // A number past the end has no text to look up. Breaking instead of skipping relies on the
    // painted lines being in ascending order.
    if (line >= handle_->controller().lineCount()) break;
    const QString text = layout_->lineText(line);
    // A line too long to colour counts as coloured already.
    if (highlighter_->hasLineSpan(text)) continue;
    // The first uncoloured line colours the whole view, here or on a worker.
    QPointer<CodeArea> self(this);
    // The text is fetched by line number through a callback, which gives an empty string once the
    // item or its layout is gone. The completion makes the same check before it touches the
    // layout.
    highlighter_
        ->preHighlightLines(paintedLines_,
                            [self](int l) {
                              return self && self->layout_ ? self->layout_->lineText(l) : QString();
                            })
        .then([self] {
          if (!self || !self->layout_) return;
          // Lines in view painted plain are built again with their colours.
          self->layout_->invalidateAll(false);
          self->scheduleText();
        })
        .ignore();
    // One request covers the whole list, so the remaining lines need no check of their own.
    return;
  }
}

void CodeArea::setCaretColor(const QColor& c) {
  if (c == caretColor_) return;
  caretColor_ = c;
  emit styleChanged();
  schedule();
}

void CodeArea::setSelectionColor(const QColor& c) {
  if (c == selectionColor_) return;
  selectionColor_ = c;
  emit styleChanged();
  schedule();
}

void CodeArea::setTopPadding(qreal top) {
  if (top == padding_.top) return;
  padding_.top = top;
  emit styleChanged();
  scheduleText();
}

void CodeArea::setBottomPadding(qreal bottom) {
  if (bottom == padding_.bottom) return;
  padding_.bottom = bottom;
  emit styleChanged();
  scheduleText();
}

void CodeArea::setFindController(FindController* find) {
  if (find == find_) return;
  // The old controller is fully unhooked first; otherwise it would go on scrolling this area and
  // committing its compositions.
  if (find_) {
    disconnect(find_, nullptr, this, nullptr);
    find_->setScrollToLine({});
    find_->setCommitComposition({});
  }
  find_ = find;
  if (find_) {
    connect(find_, &FindController::highlightsChanged, this, [this] { schedule(); });
    connect(find_, &FindController::changed, this, [this] { schedule(); });
    QPointer<CodeArea> self(this);
    find_->setScrollToLine([self](int line) {
      if (self) self->scrollToLine(line);
    });
    find_->setCommitComposition([self] {
      if (self) self->commitComposition();
    });
    // Matches are asked for by line range at each call and not stored here. An inactive find gives
    // an empty list, so its marks vanish at the next repaint.
    matchSource_ = [self](int first, int last) {
      std::vector<RangeMark> marks;
      if (!self || !self->find_ || !self->find_->isActive()) return marks;
      for (const SearchHighlight& h : self->find_->highlightsForLines(first, last))
        marks.push_back({h.start, h.end, h.isCurrent});
      return marks;
    };
  } else {
    matchSource_ = nullptr;
  }
  emit findControllerChanged();
  schedule();
}

void CodeArea::closeSuggestions() {
  if (handle_) handle_->controller().closeCompletion();
  // The controller is told in any case, but the signal goes out only if suggestions were showing.
  if (suggestionsOpen_) emit completionClose();
}

bool CodeArea::hasPanelOrSnippet() const {
  return findActive_ || (find_ && find_->isActive()) || (handle_ && handle_->snippets().isActive());
}

void CodeArea::setMatchSource(MatchSource source) {
  matchSource_ = std::move(source);
  schedule();
}

void CodeArea::applyFont() {
  if (!layout_) return;
  QFont font(fontFamily_);
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(fontPixelSize_);
  layout_->setFont(font);
  foldMarker_.reset();
  scheduleText();
}

void CodeArea::updateGutterWidth() {
  // The gutter fits the highest line number: 99 lines need two digits and 100 need three. The
  // lower bound of 1 keeps room for one digit when no line has been counted.
  const int digits = static_cast<int>(std::to_string(std::max(lastLineCount_, 1)).size());
  // Whole pixels, so the gutter's layer maps onto the screen unscaled.
  gutterWidth_ = std::ceil(digits * kLineNumberSize * 0.6 + 2 * kFoldIconStrip);
  if (layout_) layout_->setGutterWidth(gutterWidth_);
}

void CodeArea::updateLineIndicator() {
  if (!layout_) return;
  // Scrolling inside the top padding still means the first line: with a padding of 12 and
  // contentY_ at 5, the -7 is raised to 0.
  const int line = layout_->scrollbarLineNumberAt(std::max(contentY_ - padding_.top, 0.0));
  if (line == lineIndicator_) return;
  lineIndicator_ = line;
  emit lineIndicatorChanged();
}

// --- controller changes ----------------------------------------------------------------------

void CodeArea::onControllerChange() {
  if (!layout_) return;
  auto& c = handle_->controller();
  const PenwrightChange change = c.takeChange();
  // A replaced document makes the finer parts of the record pointless, so everything derived from
  // the old text is reset and the rest of the method is skipped. The caret is brought into view
  // only if the area has focus.
  if (change.documentReplaced) {
    lastLineCount_ = c.lineCount();
    layout_->resetForReplacedDocument();
    lineStarts_.clear();
    ++guideCache_.epochNow;
    updateGutterWidth();
    emit contentSizeChanged();
    revealPending_ = hasActiveFocus();
    scheduleText();
    return;
  }
  // Any change (typing, a caret move) shows the caret solid again.
  resetCaretBlink();
  if (change.lineEdit) applyEdit(*change.lineEdit);
  if (!change.any()) return;
  // Typing within one line leaves the line structure alone, so one line's caches are dropped
  // instead of the layout from there on. A change with a line edit has been handled by applyEdit
  // above.
  if (!change.lineEdit && change.typedInLine) {
    layout_->invalidateCaret();
    if (const auto line = c.bufferedLine()) {
      lineStarts_.erase(lineStarts_.upper_bound(*line), lineStarts_.end());
      layout_->forgetLineLength(*line);
      // Only this line's text changed: its band of the text layer is drawn again.
      if (!textDirty_ && (!dirtyBand_ || *dirtyBand_ == *line)) {
        dirtyBand_ = *line;
      } else {
        textDirty_ = true;
        dirtyBand_.reset();
      }
    } else {
      // Without a buffered line there is no telling which band changed, so all the text is
      // redrawn.
      textDirty_ = true;
    }
    pauseBrackets();
  }
  bool reveal = change.selectionChanged || change.compositionChanged || change.typedInLine;
  // The caret went past a cut: every line shows whole from now on, the caret's in view.
  if (layout_->showWholeLinesPastCaret()) {
    textDirty_ = true;
    reveal = true;
  }
  // A fold toggle moves a hidden caret to its header: that is no reason to scroll.
  if (foldToggling_) {
    schedule();
    return;
  }
  // A caret that lands on a hidden line (find, go to line, an edit there) shows its lines.
  if (reveal && folds_) folds_->revealCaret();
  // A changed caret or typed text scrolls into view even without focus; a line edit alone does so
  // only when the user is in this area.
  if (reveal || (change.lineEdit && hasActiveFocus())) revealPending_ = true;
  schedule();
}

// Brings the caches in step with an edit that may add or remove lines. Cached line starts after
// the edited line go, the layout is invalidated from the edit on, and the gutter and longest width
// follow the new line count.
void CodeArea::applyEdit(const LineEdit& edit) {
  pauseBrackets();
  ++guideCache_.epochNow;
  lineStarts_.erase(lineStarts_.upper_bound(edit.line), lineStarts_.end());
  layout_->invalidateFrom(edit);
  // If the layout cannot splice the edit into its line list, the list is rebuilt from the new line
  // count.
  if (!layout_->spliceLayout(edit)) layout_->lines().reset(handle_->controller().lineCount());
  textDirty_ = true;
  // The folds moved with the edit already (the model listens to the controller's edits); the
  // line list takes their hidden lines again at its next query.
  const int count = handle_->controller().lineCount();
  if (count != lastLineCount_) {
    lastLineCount_ = count;
    // The longest line may be among those removed, so its width is forgotten rather than compared.
    layout_->setLongestLineWidth(0);
    updateGutterWidth();
    return;
  }
  // With the same number of lines only the edited line is measured, so on this path the longest
  // width can grow but not shrink.
  const double w = layout_->lineWidth(edit.line);
  if (w > layout_->longestLineWidth()) layout_->setLongestLineWidth(w);
}

// --- frames ----------------------------------------------------------------------------------

void CodeArea::schedule() { polish(); }

// For changes that move or recolour text. Caret, selection and find marks use schedule() alone,
// which leaves the text layer as it is.
void CodeArea::scheduleText() {
  textDirty_ = true;
  polish();
}

// Wrapped text does not scroll sideways. With a left padding of 4, a gutter of 40 and contentX_ at
// 30, text starts at 14 unwrapped and at 44 wrapped.
double CodeArea::textLeft() const {
  return padding_.left + gutterWidth_ - (lineWrap_ ? 0 : contentX_);
}

double CodeArea::viewTop() const { return std::max(contentY_ - padding_.top, 0.0); }

// Turns a document position into an item position: a top padding of 8, a line top of 200 and
// contentY_ at 150 give 58. The layout must exist.
double CodeArea::screenY(int line) const {
  return padding_.top + layout_->lineTop(line) - contentY_;
}

// Qt calls this once before the next frame however often polish() was called, so several changes
// in a row cost one rendering.
void CodeArea::updatePolish() { renderFrame(); }

void CodeArea::geometryChange(const QRectF& next, const QRectF& old) {
  QQuickItem::geometryChange(next, old);
  // Moving the item changes nothing inside it; only a new size lays the text out again.
  if (next.size() != old.size()) scheduleText();
}

bool CodeArea::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride && handle_) {
    // Keys the editor takes are not anyone's shortcut while it has focus; the rest (Ctrl+S) are.
    auto* key = static_cast<QKeyEvent*>(e);
    if (claimsKey(*this, key->key(), key->modifiers()) ||
        (!readOnly_ && !typedText(*key).isEmpty())) {
      // Accepting the override makes Qt deliver the key as an ordinary key press instead of
      // triggering a shortcut.
      e->accept();
      return true;
    }
  }
  return QQuickItem::event(e);
}

// --- keys and typing -------------------------------------------------------------------------

bool CodeArea::composing() const { return handle_ && handle_->controller().hasComposition(); }

void CodeArea::keyPressEvent(QKeyEvent* event) {
  if (!handle_ || !layout_) {
    event->ignore();
    return;
  }
  // Editor commands come before plain text, so a key bound to a command is not typed as well.
  if (handleKeyEvent(*this, *event)) {
    event->accept();
    return;
  }
  // During a composition the input method supplies the text, so a key press must not insert its
  // own.
  if (!composing() && !readOnly_) {
    const QString text = typedText(*event);
    if (!text.isEmpty()) {
      typeText(text);
      resetCaretBlink();
      event->accept();
      return;
    }
  }
  // Escape with nothing to close, and every key the editor has no use for, go to the page.
  event->ignore();
}

void CodeArea::typeText(const QString& text) {
  if (!handle_ || readOnly_) return;
  // The namespace is spelled out because the member of the same name hides the free function.
  penwright::typeText(handle_->controller(), text);
  emit completionTyped(text);
}

void CodeArea::runFromMenu(KeyAction action) {
  if (!handle_) return;
  if (readOnly_ && (action == KeyAction::cut || action == KeyAction::paste)) return;
  // The menu took the focus; the text has it back for what follows.
  forceActiveFocus(Qt::OtherFocusReason);
  run({action});
}

void CodeArea::run(KeyCommand command) {
  if (!handle_) return;
  auto& c = handle_->controller();
  const bool x = command.extend;
  // Nothing here waits for the command's result; the view learns of the edit through the
  // controller's listener.
  auto edit = [&](EditCommand e) { runEditCommand(c, e, clipboard_).ignore(); };
  switch (command.action) {
    case KeyAction::duplicateLine:
      return edit(EditCommand::duplicateLine);
    case KeyAction::deleteWordBackward:
      return edit(EditCommand::deleteWordBackward);
    case KeyAction::deleteWordForward:
      return edit(EditCommand::deleteWordForward);
    case KeyAction::deleteToLineStart:
      return edit(EditCommand::deleteToLineStart);
    case KeyAction::moveLineUp:
      return edit(EditCommand::moveLineUp);
    case KeyAction::moveLineDown:
      return edit(EditCommand::moveLineDown);
    case KeyAction::copy:
      return edit(EditCommand::copy);
    case KeyAction::cut:
      return edit(EditCommand::cut);
    case KeyAction::paste:
      return edit(EditCommand::paste);
    case KeyAction::selectAll:
      return edit(EditCommand::selectAll);
    case KeyAction::undo:
      return edit(EditCommand::undo);
    case KeyAction::redo:
      return edit(EditCommand::redo);
    case KeyAction::backspace:
      return edit(EditCommand::backspace);
    case KeyAction::deleteForward:
      return edit(EditCommand::deleteForward);
    case KeyAction::previousStopOrUnindent:
      // Stops of an active snippet come first; the lines are unindented only when there is no
      // earlier stop to go to. The next case mirrors this with indenting.
      if (!handle_->snippets().previous()) edit(EditCommand::unindent);
      return;
    case KeyAction::nextStopOrIndent:
      if (!handle_->snippets().next()) edit(EditCommand::indent);
      return;
    case KeyAction::wordLeft:
      return moveCaret(c, CaretMove::wordLeft, x);
    case KeyAction::wordRight:
      return moveCaret(c, CaretMove::wordRight, x);
    case KeyAction::documentHome:
      return moveCaret(c, CaretMove::documentStart, x);
    case KeyAction::documentEnd:
      return moveCaret(c, CaretMove::documentEnd, x);
    case KeyAction::right:
      return moveCaret(c, CaretMove::right, x);
    case KeyAction::left:
      return moveCaret(c, CaretMove::left, x);
    case KeyAction::up:
      return moveCaret(c, CaretMove::up, x);
    case KeyAction::down:
      return moveCaret(c, CaretMove::down, x);
    case KeyAction::home:
      return moveCaret(c, CaretMove::lineStart, x);
    case KeyAction::end:
      return moveCaret(c, CaretMove::lineEnd, x);
    case KeyAction::showFind:
      if (find_) find_->show(false);
      emit findRequested(false);
      return;
    case KeyAction::showFindReplace:
      // A read-only text gets the panel without its replace part.
      if (find_) find_->show(!readOnly_);
      emit findRequested(!readOnly_);
      return;
    case KeyAction::foldBlock:
      foldCaretBlock();
      return;
    case KeyAction::unfoldBlock:
      unfoldCaretBlock();
      return;
    case KeyAction::pageUp:
      return scrollBy(-kPageScroll, kPageScrollMs);
    case KeyAction::pageDown:
      return scrollBy(kPageScroll, kPageScrollMs);
    case KeyAction::closeOverlays:
      closeSuggestions();
      // A snippet being filled in is the innermost thing Escape leaves.
      if (handle_->snippets().end()) return;
      // Reached only when no snippet was active: with both a snippet and the find panel open, the
      // first press ends the snippet and the second hides the panel.
      if (find_ && find_->isActive()) find_->hide();
      emit closeOverlaysRequested();
      return;
  }
}

// --- the input method ------------------------------------------------------------------------

QVariant CodeArea::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (!handle_ || !layout_) return QQuickItem::inputMethodQuery(query);
  // Qt declares this query const, while caret() is not.
  auto* self = const_cast<CodeArea*>(this);
  switch (query) {
    case Qt::ImEnabled:
      return !readOnly_;
    case Qt::ImReadOnly:
      return readOnly_;
    case Qt::ImHints:
      return static_cast<int>(inputMethodHints());
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      const CaretInfo caret = self->caret();
      double x = textLeft() + caret.offset.x();
      // While text is being composed, the caret drawn in the overlay gives the horizontal place,
      // so the input method's window follows the composed text.
      if (!overlays_.composition.isNull() && overlays_.caret) x = overlays_.caret->rect.x();
      return QRectF(x, padding_.top + caret.offset.y() - contentY_, 2, caret.height);
    }
    case Qt::ImInputItemClipRectangle:
      return boundingRect();
    case Qt::ImFont:
      return layout_->font();
    default:
      break;
  }
  // What neither the switch nor the controller can answer goes to the base class; an invalid
  // variant means no answer.
  const QVariant answer = penwright::inputMethodQuery(handle_->controller(), query);
  return answer.isValid() ? answer : QQuickItem::inputMethodQuery(query);
}

void CodeArea::inputMethodEvent(QInputMethodEvent* event) {
  if (!handle_ || readOnly_) {
    event->ignore();
    return;
  }
  applyInputMethodEvent(handle_->controller(), *event);
  // Only committed text counts as typed for completion; text still being composed does not.
  if (!event->commitString().isEmpty()) emit completionTyped(event->commitString());
  event->accept();
}

void CodeArea::onInputMethodRequest(int request) {
  // Told after the edit is done, never in the middle of the input method's own event.
  QPointer<CodeArea> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, request] {
        // Focus is tested when the queued call runs, as it may have moved meanwhile and the input
        // method would then be serving another item.
        if (!self || !self->hasActiveFocus()) return;
        if (request == static_cast<int>(ImeRequest::reset)) {
          ++self->imeResets_;
          QGuiApplication::inputMethod()->reset();
        } else {
          ++self->imeUpdates_;
          QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
        }
      },
      Qt::QueuedConnection);
}

void CodeArea::commitComposition() {
  if (handle_ && handle_->controller().hasComposition()) handle_->controller().commitComposition();
}

// --- focus -----------------------------------------------------------------------------------

void CodeArea::focusInEvent(QFocusEvent* event) {
  QQuickItem::focusInEvent(event);
  resetCaretBlink();
  // Brackets are looked up afresh when focus returns, not taken from before it left.
  facts_.bracketsKnown = false;
}

void CodeArea::focusOutEvent(QFocusEvent* event) {
  QQuickItem::focusOutEvent(event);
  if (handle_) {
    handle_->controller().closeCompletion();
    // The marked text stays as the user saw it.
    commitComposition();
  }
  // Focus is gone by now, so this stops the blinking and hides the caret.
  resetCaretBlink();
}

}  // namespace tw::penwright

#include "moc_code_area.cpp"
