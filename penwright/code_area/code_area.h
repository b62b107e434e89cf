// CodeArea: the code editor's text area, one item the size of the viewport (never the size of
// the document). It applies the scroll offsets itself and paints only the lines in view, one
// laid-out paragraph each, with the gutter (line numbers) and indent guides.
//
// The frame is layered so that what changes often repaints nothing else: the text and the
// gutter are two images drawn on the GUI thread (the rope is only read there), re-drawn only
// when the text, the scroll position, the style or the selected lines change; the selection,
// the find matches, the line flash, the indent guides, the bracket boxes, the composing text
// and the caret are scene-graph nodes of their own above and below the text image. A caret
// blink or a selection step therefore uploads no text; a key stroke inside a line re-draws only
// that line's band of the text image.
//
// Input: keys through the shortcut table (key_shortcuts.h), typed text and the input method
// through one insert path (penwright/editing), the pointer (click, drag, double click, Shift+
// click, the gutter's whole lines). The area asks its flickable to scroll through
// scrollRequested; it keeps the caret in view after every edit and caret move.
//
// Folding (code_area_folding.cpp): a FoldModel over the controller hides folded lines in the
// line layout, so painting, the caret, hit tests and the content height all skip them. The
// gutter's right strip shows a fold's icon (down: open, right: folded); a press on it or on the
// " ..." after a folded header toggles the fold, as do Ctrl+Shift+[ and Ctrl+Shift+] for the
// caret's block. A caret that lands on a hidden line unfolds what hides it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QVariantAnimation>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "penwright/code_area/code_area_overlays.h"
#include "penwright/code_area/controller_handle.h"
#include "penwright/code_area/key_shortcuts.h"
#include "penwright/code_area/renderer_layout.h"
#include "penwright/find/find_controller.h"
#include "penwright/folding/fold_model.h"
#include "platform/async/timer.h"

namespace tw::penwright {

class QtClipboard;
class SyntaxHighlighter;

class CodeArea : public QQuickItem, private KeyTarget {
  Q_OBJECT
  Q_PROPERTY(tw::penwright::ControllerHandle* controller READ controller WRITE setController NOTIFY
                 controllerChanged)
  Q_PROPERTY(qreal contentX READ contentX WRITE setContentX NOTIFY contentXChanged)
  Q_PROPERTY(qreal contentY READ contentY WRITE setContentY NOTIFY contentYChanged)
  Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY contentSizeChanged)
  Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY contentSizeChanged)
  Q_PROPERTY(bool lineWrap READ lineWrap WRITE setLineWrap NOTIFY styleChanged)
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY styleChanged)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY styleChanged)
  Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize NOTIFY styleChanged)
  Q_PROPERTY(QColor textColor MEMBER textColor_ WRITE setTextColor NOTIFY styleChanged)
  Q_PROPERTY(QColor backgroundColor MEMBER background_ WRITE setBackgroundColor NOTIFY styleChanged)
  Q_PROPERTY(QColor caretColor MEMBER caretColor_ WRITE setCaretColor NOTIFY styleChanged)
  Q_PROPERTY(
      QColor selectionColor MEMBER selectionColor_ WRITE setSelectionColor NOTIFY styleChanged)
  // The grammar: "yaml", "javaScript", "json", anything else plain. The colours follow the
  // background's brightness.
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY styleChanged)
  Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY styleChanged)
  Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY styleChanged)
  // The find panel is shown: Escape closes it (closeOverlaysRequested) instead of reaching the
  // page.
  Q_PROPERTY(bool findActive MEMBER findActive_ NOTIFY findActiveChanged)
  // Find and replace over this controller: its matches are painted, Ctrl+F shows it, Escape
  // hides it, a match it goes to is scrolled to.
  Q_PROPERTY(tw::penwright::FindController* findController READ findController WRITE
                 setFindController NOTIFY findControllerChanged)
  // The 1-based line at the top of the view, for the scrollbar's hint.
  Q_PROPERTY(int lineIndicator READ lineIndicator NOTIFY lineIndicatorChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY contentSizeChanged)
  Q_PROPERTY(int paintedLineCount READ paintedLineCount NOTIFY painted)
  Q_PROPERTY(int firstPaintedLine READ firstPaintedLine NOTIFY painted)
  // The completion list is open: Up, Down, Enter, Tab and Escape are its keys (completion*
  // signals) instead of the caret's.
  Q_PROPERTY(bool suggestionsOpen MEMBER suggestionsOpen_ NOTIFY suggestionsOpenChanged)
  // Where the completion popup hangs: the caret in this item's coordinates, while in view.
  Q_PROPERTY(QRectF caretRect READ caretRect NOTIFY caretRectChanged)
  Q_PROPERTY(bool caretInView READ caretInView NOTIFY caretRectChanged)
  // Folded blocks, and whether a large document's folds are still being found.
  Q_PROPERTY(int foldCount READ foldCount NOTIFY foldsChanged)
  Q_PROPERTY(bool foldsComputing READ foldsComputing NOTIFY foldsChanged)
  // What a screen reader reads: Qt's accessible text of an editable item is its `text` and
  // `cursorPosition` (UTF-16), read only when asked, so nothing binds to them.
  Q_PROPERTY(QString text READ accessibleText FINAL)
  Q_PROPERTY(int cursorPosition READ accessibleCursorPosition FINAL)

 public:
  static constexpr double kPageScroll = 650;
  static constexpr int kPageScrollMs = 300;
  static constexpr int kBracketPauseMs = 500;
  static constexpr int kFlashMs = 800;
  static constexpr int kScrollToLineMs = 300;
  // Line numbers are set in 12 px; the gutter keeps a fold-icon strip on each side, the right
  // one holding the icons.
  static constexpr double kLineNumberSize = 12;
  static constexpr double kFoldIconSize = kLineNumberSize + 4;
  static constexpr double kFoldIconStrip = kFoldIconSize + 4;

  explicit CodeArea(QQuickItem* parent = nullptr);
  ~CodeArea() override;

  ControllerHandle* controller() const { return handle_; }
  void setController(ControllerHandle* handle);
  qreal contentX() const { return contentX_; }
  void setContentX(qreal x);
  qreal contentY() const { return contentY_; }
  void setContentY(qreal y);
  qreal contentWidth() const { return contentSize_.width(); }
  qreal contentHeight() const { return contentSize_.height(); }
  bool lineWrap() const { return lineWrap_; }
  void setLineWrap(bool wrap);
  bool readOnly() const override { return readOnly_; }
  void setReadOnly(bool readOnly);
  QString fontFamily() const { return fontFamily_; }
  void setFontFamily(const QString& family);
  int fontPixelSize() const { return fontPixelSize_; }
  void setFontPixelSize(int size);
  void setTextColor(const QColor& c);
  void setBackgroundColor(const QColor& c);
  void setCaretColor(const QColor& c);
  void setSelectionColor(const QColor& c);
  QString language() const { return language_; }
  void setLanguage(const QString& language);
  qreal topPadding() const { return padding_.top; }
  void setTopPadding(qreal top);
  FindController* findController() const { return find_; }
  void setFindController(FindController* find);
  qreal bottomPadding() const { return padding_.bottom; }
  void setBottomPadding(qreal bottom);
  int lineIndicator() const { return lineIndicator_; }
  int lineCount() const;
  int paintedLineCount() const { return static_cast<int>(paintedLines_.size()); }
  int firstPaintedLine() const { return paintedLines_.empty() ? 0 : paintedLines_.front(); }
  QRectF caretRect() const { return caretRect_.value_or(QRectF()); }
  QString accessibleText() const;
  int accessibleCursorPosition() const;
  bool caretInView() const { return caretRect_.has_value(); }

  // Text queries are the controller's window; geometry (the caret's rectangle) is the item's.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  // The text offset at a point of this item, and the caret's point (content coordinates).
  Q_INVOKABLE int textOffsetAt(qreal x, qreal y);
  Q_INVOKABLE QPointF caretOffset();
  // Centres a line (unfolding it first) with a 300 ms scroll, then flashes it.
  Q_INVOKABLE void scrollToLine(int line);
  // Folding by 0-based line. toggleFoldAt folds or unfolds the block headed by the line (false
  // when none starts there, or a large document's folds are not known yet); fold/unfold of
  // the caret's block are the two shortcuts' actions.
  Q_INVOKABLE bool toggleFoldAt(int line);
  Q_INVOKABLE bool lineStartsFold(int line);
  Q_INVOKABLE bool isLineFolded(int line);
  Q_INVOKABLE bool isLineHidden(int line);
  // The last line of the block headed by the line, or -1.
  Q_INVOKABLE int foldEndLine(int line);
  Q_INVOKABLE bool foldCaretBlock();
  Q_INVOKABLE bool unfoldCaretBlock();
  // Where the line's fold icon is drawn, in this item's coordinates; empty when not painted.
  Q_INVOKABLE QRectF foldIconRect(int line);
  // The text menu's commands, run as their shortcuts run them (Cut and Paste do nothing on a
  // read-only text).
  Q_INVOKABLE void cutSelection() { runFromMenu(KeyAction::cut); }
  Q_INVOKABLE void copySelection() { runFromMenu(KeyAction::copy); }
  Q_INVOKABLE void pasteClipboard() { runFromMenu(KeyAction::paste); }
  Q_INVOKABLE void selectAllText() { runFromMenu(KeyAction::selectAll); }
  int foldCount() const;
  bool foldsComputing() const;
  FoldModel* foldsForTests() { return folds_.get(); }
  // Shows the find panel's matches: the ones touching lines first…last.
  using MatchSource = std::function<std::vector<RangeMark>(int first, int last)>;
  void setMatchSource(MatchSource source);
  // Finds the bracket matching the one at an offset (the fold model's cached native answer).
  using BracketMatcher = std::function<std::optional<int>(int offset)>;
  void setBracketMatcher(BracketMatcher matcher) { bracketMatcher_ = std::move(matcher); }

  double gutterWidth() const { return gutterWidth_; }
  // Whether the last frame drew the caret (focused, editable, in the blink's visible half).
  bool caretPainted() const { return overlays_.caret.has_value(); }
  // The pointer's shape at a point of this item: the text cursor over the text, the enclosing
  // region's over the gutter.
  Qt::CursorShape cursorAt(QPointF point) const;
  RendererLayout* layoutForTests() { return layout_.get(); }
  // Lays out and draws the frame now (what the next polish would do).
  void renderFrame();
  // The text layer and the gutter layer as last drawn, and what lies over and under them.
  const QImage& frame() const { return textImage_; }
  const QImage& gutterFrame() const { return gutterImage_; }
  const Overlays& overlays() const { return overlays_; }
  // Paint counts: whole text layers, text bands of one line, and frames of any kind.
  struct PaintCounts {
    int text = 0;
    int textBands = 0;
    int gutter = 0;
    int frames = 0;
  };
  const PaintCounts& paintCounts() const { return counts_; }
  QtClipboard& clipboard() { return *clipboard_; }
  // How often the input method was told to read the window again, or to forget its marked text.
  int inputMethodUpdates() const { return imeUpdates_; }
  int inputMethodResets() const { return imeResets_; }
  int guideNativeCalls() const { return guideCache_.nativeCalls; }

 signals:
  void controllerChanged();
  void contentXChanged();
  void contentYChanged();
  void contentSizeChanged();
  void styleChanged();
  void lineIndicatorChanged();
  void painted();
  void caretRectChanged();
  void findActiveChanged();
  void findControllerChanged();
  void suggestionsOpenChanged();
  void foldsChanged();
  // For the completion: text the user typed, and the list's keys.
  void completionTyped(const QString& text);
  void completionMove(int step);
  void completionAccept();
  void completionClose();
  // The flickable around should show this content position.
  void scrollRequested(qreal x, qreal y);
  // Ctrl+F and Ctrl+Alt+F; the page decides whether replace is offered.
  void findRequested(bool replace);
  // Escape with the find panel shown.
  void closeOverlaysRequested();
  // A secondary press: the context menu at this item's point.
  void contextMenuRequested(QPointF position);

 protected:
  bool event(QEvent* event) override;
  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // KeyTarget
  bool composing() const override;
  void run(KeyCommand command) override;
  void runFromMenu(KeyAction action);
  void resetCaretBlink() override;
  bool hasPanelOrSnippet() const override;
  bool suggestionListExists() const override { return suggestionsOpen_; }
  int suggestionCount() const override { return suggestionsOpen_ ? 1 : 0; }
  void moveSuggestion(int by) override { emit completionMove(by); }
  void acceptSuggestion() override { emit completionAccept(); }
  void closeSuggestions() override;

  void attach();
  void detach();
  void onControllerChange();
  void applyEdit(const LineEdit& edit);
  void applyFont();
  void onCaretBlink(const QVariant& value);
  void updateCursor(QPointF point);
  void updateGutterWidth();
  void updateLineIndicator();
  void schedule();
  void scheduleText();
  void onInputMethodRequest(int request);
  void rebuildHighlighter();
  void preHighlight();
  void typeText(const QString& text);
  void commitComposition();

  // Painting (code_area_paint.cpp) and its layers (code_area_overlays.cpp, code_area_nodes.cpp).
  void paintText(QPainter& p, std::optional<int> onlyLine);
  void paintGutter(QPainter& p);
  void buildOverlays();
  void buildGuides(Overlays& out, int first, int last);
  void buildRangeRows(Overlays& out, int start, int end, const QColor& color);
  void fillColumns(Overlays& out, int line, int from, int to, const QColor& color);
  void buildBrackets(Overlays& out, int first, int last);
  void buildComposition(Overlays& out);
  double textLeft() const;
  double viewTop() const;
  double screenY(int line) const;
  std::pair<int, int> selectedLines() const;

  // Caret and geometry (code_area_caret.cpp).
  CaretInfo caret();
  int lineStart(int line);
  void ensureCaretVisible();
  void publishCaretRect();
  void scrollBy(double dy, int ms);
  void animateScrollTo(double y, int ms, std::function<void()> done);
  std::optional<std::pair<int, int>> bracketPairAtCaret();
  void pauseBrackets();

  // Folding (code_area_folding.cpp).
  void onFoldsChanged();
  bool toggleFold(const FoldPtr& fold);
  FoldPtr foldControlAt(QPointF local);
  FoldPtr foldIconAt(QPointF local);
  FoldPtr foldMarkerAt(QPointF local);
  double foldMarkerLeft(int line);
  const Paragraph& foldMarker();
  void paintFoldIcon(QPainter& p, int line, const QColor& color);
  void buildFoldedHeaders(Overlays& out, int first, int last);
  // The last line a gutter press on the line selects: a folded header takes its block.
  int gutterBlockEnd(int line);

  // Pointer (code_area_pointer.cpp).
  void selectWordAt(int offset);
  void selectLinesFromGutter(int line);
  void extendGutterSelection(int line);
  int offsetAtLocal(QPointF local);

  QPointer<ControllerHandle> handle_;
  // Declared before the layout, so it goes after it: the layout's line list reads the folds.
  std::unique_ptr<FoldModel> folds_;
  std::unique_ptr<RendererLayout> layout_;
  std::unique_ptr<Paragraph> foldMarker_;
  bool foldToggling_ = false;  // this frame toggled a fold: the caret is not scrolled to
  bool clampAfterFold_ = false;
  std::shared_ptr<QtClipboard> clipboard_;
  std::unique_ptr<SyntaxHighlighter> highlighter_;
  QString language_;
  int listenerId_ = 0;
  qreal contentX_ = 0, contentY_ = 0;
  QSizeF contentSize_;
  bool lineWrap_ = false;
  bool readOnly_ = false;
  bool findActive_ = false;
  bool suggestionsOpen_ = false;
  QString fontFamily_ = QStringLiteral("monospace");
  int fontPixelSize_ = 16;
  QColor textColor_ = QColor(0x38, 0x3a, 0x42);
  QColor background_ = QColor(0xfa, 0xfa, 0xfa);
  QColor caretColor_;
  QColor selectionColor_ = QColor(0x21, 0x96, 0xf3, 0x6e);
  Insets padding_{0, 0, 16, 0};
  double gutterWidth_ = 0;
  int lastLineCount_ = 0;
  int lineIndicator_ = 1;
  std::vector<int> paintedLines_;
  // 1 → 0 → 1 in a second: the caret shows while the value is above 0.5, so it blinks at 500 ms.
  // An animation on the window's animation driver, so tests step it.
  QVariantAnimation caretBlink_;
  bool caretVisible_ = false;
  QVariantAnimation scrollAnimation_;
  std::function<void()> scrollDone_;
  QVariantAnimation flash_;
  std::optional<int> flashLine_;
  bool bracketsPaused_ = false;
  async::Timer bracketTimer_;
  MatchSource matchSource_;
  QPointer<FindController> find_;
  BracketMatcher bracketMatcher_;

  // Layers.
  QImage textImage_, gutterImage_;
  bool textDirty_ = true;
  std::optional<int> dirtyBand_;  // only this line's text changed since the last text paint
  bool gutterDirty_ = true;
  int textVersion_ = 0, gutterVersion_ = 0;
  int uploadedText_ = -1, uploadedGutter_ = -1, uploadedComposition_ = -1;
  QString compositionKey_;
  int compositionVersion_ = 0;
  struct PaintedView {
    qreal x = -1, y = -1;
    double width = 0, height = 0;
    std::vector<int> lines;
    std::vector<double> tops;  // each painted line's top, and the bottom of the last
  } lastText_;
  std::pair<int, int> gutterSelection_{-1, -1};
  Overlays overlays_;
  GuideCache guideCache_;
  std::optional<QRectF> caretRect_;
  PaintCounts counts_;
  // Line starts seen by this frame: a key stroke inside a line moves none at or before it, so
  // the caret's line is found without asking the rope.
  std::map<int, int> lineStarts_;
  // Per document version and selection: the selected lines and the bracket pair at the caret.
  struct SelectionFacts {
    int version = -1;
    TextSelection selection;
    std::pair<int, int> lines{0, 0};
    bool bracketsKnown = false;
    std::optional<std::pair<int, int>> brackets;
  } facts_;
  bool revealPending_ = false;
  int imeUpdates_ = 0, imeResets_ = 0;
  std::optional<QRectF> sentImeRect_;

  // Pointer.
  std::optional<int> dragBase_;
  std::optional<int> gutterAnchor_;
};

}  // namespace tw::penwright
