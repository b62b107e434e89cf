// GooSurface: paints the backgrounds of the goo panes below it as one liquid shape (pills in a
// row melted by necks), under its whole child subtree, flat with shadows or through glass.
//
//   GooSurface { fill: Theme.colors.surfaceColor(SurfaceLevel.Card); shadows: …
//     Row { GooPane { … } GooPane { … } } }
#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

#include "ui/goo/goo_pills.h"
#include "ui/goo/outline_shadow.h"

namespace tw::ui {

class GooPane;
class LiquidGlassPane;
class OutsetCanvas;

class GooSurface : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged FINAL)
  // Painted only outside the outline.
  Q_PROPERTY(QList<tw::ui::OutlineShadow> shadows READ shadowList WRITE setShadowList NOTIFY
                 lookChanged FINAL)
  // One glass pane in the merged outline, under the host; flat while not set.
  Q_PROPERTY(bool glass READ glass WRITE setGlass NOTIFY lookChanged FINAL)
  // The glass pane's style, a LiquidGlassPane preset; the pill preset unless set.
  Q_PROPERTY(int glassPreset READ glassPreset WRITE setGlassPreset NOTIFY lookChanged FINAL)
  // The panes that paint a pill now (shown, with a width and a height).
  Q_PROPERTY(int paneCount READ paneCount NOTIFY panesChanged FINAL)

 public:
  explicit GooSurface(QQuickItem* parent = nullptr);
  ~GooSurface() override;

  QColor fill() const { return fill_; }
  void setFill(const QColor& c);
  QList<OutlineShadow> shadowList() const { return {shadows_.begin(), shadows_.end()}; }
  void setShadowList(const QList<OutlineShadow>& list);
  const std::vector<OutlineShadow>& shadows() const { return shadows_; }
  bool glass() const { return glass_; }
  void setGlass(bool glass);
  int glassPreset() const { return glassPreset_; }
  void setGlassPreset(int preset);
  int paneCount() const { return paneCount_; }

  // The pills as they would be painted now, in row order, and their joints.
  std::vector<GooPill> currentPills() const;
  const GooOutlineCache& outlineCache() const { return cache_; }
  std::optional<QPointF> pointer() const { return pointer_; }
  // Repaints at the next frame (a pane moved, resized or was pressed).
  void paneChanged();

  // The nearest surface above the item, or null.
  static GooSurface* of(const QQuickItem* item);
  Q_INVOKABLE static bool isInside(QQuickItem* item) { return of(item) != nullptr; }

 signals:
  void lookChanged();
  void panesChanged();

 protected:
  bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;
  void updatePolish() override;

 private:
  friend class GooPane;
  void add(GooPane* pane);
  void remove(GooPane* pane);
  void paintShape(QPainter& painter);
  void recount();

  QColor fill_ = Qt::transparent;
  std::vector<OutlineShadow> shadows_;
  bool glass_ = false;
  int glassPreset_;
  std::vector<GooPane*> panes_;  // registration order
  int paneCount_ = 0;
  std::optional<QPointF> pointer_;
  GooOutlineCache cache_;
  OutsetCanvas* canvas_ = nullptr;
  LiquidGlassPane* glassPane_ = nullptr;
};

}  // namespace tw::ui
