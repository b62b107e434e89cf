// RowSeparator: the item around a grouped row that draws the hairline under it: from where the
// row's text starts to 14 before the trailing edge, whole device pixels thick and snapped to the
// pixel grid, hidden under and above a highlighted row.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "ui/list/hairline.h"

namespace tw::ui {

class FocusMovedByKey;
class RowSeparatorLine;

// Rows move by layer (scrolling, list and sheet motion) without being repainted, so a watcher
// re-snaps a line once its row has come to rest at a new pixel phase.
class RowSeparator : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool separated READ separated WRITE setSeparated NOTIFY separatedChanged FINAL)
  // A row in error colours counts as highlighted whatever its state.
  Q_PROPERTY(bool emphasized READ emphasized WRITE setEmphasized NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY stateChanged FINAL)
  Q_PROPERTY(bool remote READ remote WRITE setRemote NOTIFY stateChanged FINAL)
  // The row's title: the line starts at its leading edge.
  Q_PROPERTY(
      QQuickItem* startMarker READ startMarker WRITE setStartMarker NOTIFY startMarkerChanged FINAL)
  Q_PROPERTY(double endIndent READ endIndent WRITE setEndIndent NOTIFY lookChanged FINAL)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool highlighted READ highlighted NOTIFY highlightedChanged FINAL)
  // What the last layout drew: whether a line shows, and where (row coordinates).
  Q_PROPERTY(bool lineShown READ lineShown NOTIFY lineChanged FINAL)
  Q_PROPERTY(QRectF lineRect READ lineRect NOTIFY lineChanged FINAL)

 public:
  explicit RowSeparator(QQuickItem* parent = nullptr);
  ~RowSeparator() override;

  bool separated() const { return separated_; }
  void setSeparated(bool s);
  bool emphasized() const { return emphasized_; }
  void setEmphasized(bool e);
  bool pressed() const { return pressed_; }
  void setPressed(bool p);
  bool focused() const { return focused_; }
  void setFocused(bool f);
  bool remote() const { return remote_; }
  void setRemote(bool r);
  QQuickItem* startMarker() const { return marker_; }
  void setStartMarker(QQuickItem* marker);
  double endIndent() const { return endIndent_; }
  void setEndIndent(double e);
  QColor color() const { return color_; }
  void setColor(const QColor& c);
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool m);
  bool highlighted() const { return highlighted_; }
  bool lineShown() const { return lineShown_; }
  QRectF lineRect() const { return lineRect_; }

  // The separator of the row after (or before) this one in its container, or null.
  RowSeparator* neighbour(bool forward) const;
  // One realignment check after a frame; true when another frame is needed.
  bool realign();
  double devicePixelRatio() const;

 signals:
  void separatedChanged();
  void stateChanged();
  void startMarkerChanged();
  void lookChanged();
  void highlightedChanged();
  void lineChanged();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& next, const QRectF& old) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void updatePolish() override;

 private:
  void resolveHighlight();
  void relayout();  // asks for the line to be computed again before the next frame
  std::optional<double> currentOverhang() const;
  void watch(QQuickWindow* window);
  void unwatch();

  RowSeparatorLine* line_ = nullptr;
  QPointer<QQuickItem> marker_;
  QPointer<QQuickWindow> watched_;
  QPointer<FocusMovedByKey> keyFlag_;  // the engine's
  hairline::Realign realign_;
  double endIndent_ = hairline::kEndIndent;
  QColor color_;
  QRectF lineRect_;
  bool separated_ = true;
  bool emphasized_ = false;
  bool pressed_ = false;
  bool focused_ = false;
  bool remote_ = false;
  bool mirrored_ = false;
  bool highlighted_ = false;
  bool lineShown_ = false;
};

}  // namespace tw::ui
