// CodeArea: the code editor's text area, one item the size of the viewport (never the size of
// the document). It applies the scroll offsets itself and paints only the lines in view, one
// laid-out paragraph each, with the gutter (line numbers) and indent guides. The frame is drawn
// on the GUI thread into an image the scene graph shows, so the rope is only read there.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <memory>
#include <vector>

#include "penwright/code_area/controller_handle.h"
#include "penwright/code_area/renderer_layout.h"

namespace tw::penwright {

class CodeArea : public QQuickItem {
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
  Q_PROPERTY(QColor caretColor MEMBER caretColor_ NOTIFY styleChanged)
  Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY styleChanged)
  Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY styleChanged)
  // The 1-based line at the top of the view, for the scrollbar's hint.
  Q_PROPERTY(int lineIndicator READ lineIndicator NOTIFY lineIndicatorChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY contentSizeChanged)
  Q_PROPERTY(int paintedLineCount READ paintedLineCount NOTIFY painted)
  Q_PROPERTY(int firstPaintedLine READ firstPaintedLine NOTIFY painted)

 public:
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
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  QString fontFamily() const { return fontFamily_; }
  void setFontFamily(const QString& family);
  int fontPixelSize() const { return fontPixelSize_; }
  void setFontPixelSize(int size);
  void setTextColor(const QColor& c);
  void setBackgroundColor(const QColor& c);
  qreal topPadding() const { return padding_.top; }
  void setTopPadding(qreal top);
  qreal bottomPadding() const { return padding_.bottom; }
  void setBottomPadding(qreal bottom);
  int lineIndicator() const { return lineIndicator_; }
  int lineCount() const;
  int paintedLineCount() const { return static_cast<int>(paintedLines_.size()); }
  int firstPaintedLine() const { return paintedLines_.empty() ? 0 : paintedLines_.front(); }

  // The text offset at a point of this item, and the caret's point (content coordinates).
  Q_INVOKABLE int textOffsetAt(qreal x, qreal y);
  Q_INVOKABLE QPointF caretOffset();
  double gutterWidth() const { return gutterWidth_; }
  // Whether the last frame drew the caret (focused, editable, in the blink's visible half).
  bool caretPainted() const { return caretPainted_; }
  // The pointer's shape at a point of this item: the text cursor over the text, the enclosing
  // region's over the gutter.
  Qt::CursorShape cursorAt(QPointF point) const;
  RendererLayout* layoutForTests() { return layout_.get(); }
  // Lays out and draws the frame now (what the next polish would do).
  void renderFrame();
  const QImage& frame() const { return frame_; }

 signals:
  void controllerChanged();
  void contentXChanged();
  void contentYChanged();
  void contentSizeChanged();
  void styleChanged();
  void lineIndicatorChanged();
  void painted();

 protected:
  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void attach();
  void detach();
  void onControllerChange();
  void applyEdit(const LineEdit& edit);
  void applyFont();
  // Shows the caret solid and restarts its blink while focused and editable, else hides it.
  void resetCaretBlink();
  void onCaretBlink(const QVariant& value);
  void updateCursor(QPointF point);
  void updateGutterWidth();
  void updateLineIndicator();
  void schedule();
  void paintFrame(QPainter& p);
  void drawGutter(QPainter& p);
  void drawIndentGuides(QPainter& p, int first, int last);
  double textLeft() const;
  double viewTop() const;

  QPointer<ControllerHandle> handle_;
  std::unique_ptr<RendererLayout> layout_;
  int listenerId_ = 0;
  qreal contentX_ = 0, contentY_ = 0;
  QSizeF contentSize_;
  bool lineWrap_ = false;
  bool readOnly_ = false;
  QString fontFamily_ = QStringLiteral("monospace");
  int fontPixelSize_ = 16;
  QColor textColor_ = QColor(0x38, 0x3a, 0x42);
  QColor background_ = QColor(0xfa, 0xfa, 0xfa);
  QColor caretColor_;
  Insets padding_{0, 0, 16, 0};
  double gutterWidth_ = 0;
  int lastLineCount_ = 0;
  int lineIndicator_ = 1;
  std::vector<int> paintedLines_;
  // 1 → 0 → 1 in a second: the caret shows while the value is above 0.5, so it blinks at 500 ms.
  // An animation on the window's animation driver, so tests step it.
  QVariantAnimation caretBlink_;
  bool caretVisible_ = false;
  bool caretPainted_ = false;
  QImage frame_;
  bool frameDirty_ = false;
};

}  // namespace tw::penwright
