// NavigationDockBar: the floating pill of the navigation dock: one slot per destination and the
// lens that lifts, slides and leans under the pointer. The NavigationDock component places it
// and adds the slots' focus, tooltips and accessibility on top.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QQuickItem>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "ui/dock/dock_motion.h"
#include "ui/dock/dock_painter.h"
#include "ui/kit/model_text_roles.h"
#include "ui/theme/color_scheme_object.h"

namespace tw::ui {

class OutsetCanvas;
class MatrixTransform;

class NavigationDockBar : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  // The destinations: a list model with the roles `label` (the text shown) and `glyph` (a glyph
  // name of the catalog).
  Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(QStringList labels READ labels NOTIFY destinationsChanged FINAL)
  Q_PROPERTY(QStringList glyphs READ glyphs NOTIFY destinationsChanged FINAL)
  Q_PROPERTY(
      int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged FINAL)
  Q_PROPERTY(tw::ui::ColorSchemeObject* colors READ colors WRITE setColors NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool glass READ glass WRITE setGlass NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool ultra READ ultra WRITE setUltra NOTIFY lookChanged FINAL)
  // Set when glass panes of the owner draw the bar (z below -3) and the lifted lens (between
  // -3 and -0.5): the bar then paints only what lies between and above them.
  Q_PROPERTY(bool panes READ panes WRITE setPanes NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool mirrored READ mirrored WRITE setMirrored NOTIFY lookChanged FINAL)
  Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY lookChanged FINAL)
  Q_PROPERTY(bool disableAnimations READ disableAnimations WRITE setDisableAnimations NOTIFY
                 lookChanged FINAL)
  Q_PROPERTY(int count READ count NOTIFY destinationsChanged FINAL)
  Q_PROPERTY(double slotWidth READ slotWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double lensWidth READ lensWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double inset READ inset NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double labelScale READ labelScale NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double labelHeight READ labelHeight NOTIFY layoutChanged FINAL)
  // One rectangle per slot in the bar's coordinates (mirrored in right-to-left text).
  Q_PROPERTY(QList<QRectF> slotRects READ slotRects NOTIFY layoutChanged FINAL)
  // One flag per label: cut with an ellipsis even at 90 %, so it needs a tooltip.
  Q_PROPERTY(QList<bool> cutLabels READ cutLabels NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double lensPosition READ lensPosition NOTIFY motionChanged FINAL)
  Q_PROPERTY(double lift READ lift NOTIFY motionChanged FINAL)
  Q_PROPERTY(double swell READ swell NOTIFY motionChanged FINAL)
  Q_PROPERTY(QRectF lensRect READ lensRect NOTIFY motionChanged FINAL)
  Q_PROPERTY(bool lifted READ lifted NOTIFY liftedChanged FINAL)

 public:
  explicit NavigationDockBar(QQuickItem* parent = nullptr);
  ~NavigationDockBar() override;

  QAbstractItemModel* model() const { return destinations_.model(); }
  void setModel(QAbstractItemModel* model);
  QStringList labels() const { return destinations_.texts(0); }
  QStringList glyphs() const { return destinations_.texts(1); }
  int selectedIndex() const { return selectedIndex_; }
  void setSelectedIndex(int index);
  ColorSchemeObject* colors() const { return colors_; }
  void setColors(ColorSchemeObject* colors);
  bool glass() const { return glass_; }
  void setGlass(bool glass);
  bool panes() const { return panes_; }
  void setPanes(bool panes);
  bool ultra() const { return ultra_; }
  void setUltra(bool ultra);
  bool mirrored() const { return mirrored_; }
  void setMirrored(bool mirrored);
  double textScale() const { return textScale_; }
  void setTextScale(double scale);
  bool disableAnimations() const { return disableAnimations_; }
  void setDisableAnimations(bool disable);

  int count() const { return destinations_.rows(); }
  double slotWidth() const { return motion_->layout().slot; }
  double lensWidth() const { return motion_->layout().lensWidth; }
  double inset() const { return motion_->layout().inset; }
  double labelScale() const { return labelScale_; }
  double labelHeight() const { return labelHeight_; }
  QList<QRectF> slotRects() const;
  QList<bool> cutLabels() const;
  double lensPosition() const { return motion_->lens().value(); }
  double lift() const { return motion_->lift().value(); }
  double swell() const { return motion_->swell().value(); }
  QRectF lensRect() const;
  bool lifted() const { return motion_->lifted(); }
  const DockMotion& motion() const { return *motion_; }

  bool contains(const QPointF& point) const override;

 signals:
  void modelChanged();
  void destinationsChanged();
  void selectedIndexChanged();
  void lookChanged();
  void layoutChanged();
  void motionChanged();
  void liftedChanged();
  // The user chose a destination (only one other than the selected one, for a press).
  void activated(int index);
  // The selection click of the platform, as the chosen slot changes under a slide.
  void selectionClick();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void touchEvent(QTouchEvent* event) override;
  void touchUngrabEvent() override;
  void hoverEnterEvent(QHoverEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;

 private:
  QPointF local(QPointF scene) const;
  void syncOwner();
  void relabel();
  void takeDestinations();
  void syncTransform();
  void fill(DockPaintInput& input) const;
  void paintBar(QPainter& painter, DockPaintInput::Part part);
  void repaint();

  std::unique_ptr<DockMotion> motion_;
  OutsetCanvas* canvas_ = nullptr;
  OutsetCanvas* slotsCanvas_ = nullptr;
  MatrixTransform* transform_ = nullptr;
  ModelTextRoles destinations_;
  int selectedIndex_ = 0;
  QPointer<ColorSchemeObject> colors_;
  bool glass_ = false;
  bool ultra_ = true;
  bool panes_ = false;
  bool mirrored_ = false;
  double textScale_ = 1;
  bool disableAnimations_ = false;
  double labelScale_ = 1;
  double labelHeight_ = 14.5;
  std::vector<double> labelWidths_;
  std::optional<int> touchPointer_;
};

}  // namespace tw::ui
