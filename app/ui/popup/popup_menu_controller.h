// PopupMenuController: the state of one popup menu and the area that takes its presses: the open
// levels, the unfold spring, the held row, press-drag-release over the rows, the press carried in
// from the anchor, and picking a row (its action runs once the popup has closed).
#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <vector>

#include "ui/motion/spring.h"
#include "ui/popup/common_popup_route.h"
#include "ui/popup/menu_levels.h"
#include "ui/popup/menu_press.h"
#include "ui/popup/popup_menu_item.h"

namespace tw::ui {

class ElasticPress;
class KeyedListModel;
class PopupMenuCard;

class PopupMenuController : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(
      QQmlListProperty<tw::ui::CommonPopupMenuItem> items READ itemList NOTIFY levelsChanged FINAL)
  Q_PROPERTY(tw::ui::CommonPopupRoute* route READ route WRITE setRoute NOTIFY routeChanged FINAL)
  // One row per open level, keyed by its depth: opening a sub-menu adds one card and leaves the
  // cards below it (their scroll, their rows) as they are. A card reads its level through
  // PopupMenuLevelData.
  Q_PROPERTY(QAbstractItemModel* levels READ levels CONSTANT FINAL)
  Q_PROPERTY(int levelCount READ levelCount NOTIFY levelsChanged FINAL)
  // The held row: an index, −1 for the header row of the top sub-menu, −2 for none.
  Q_PROPERTY(int highlighted READ highlighted NOTIFY highlightChanged FINAL)
  Q_PROPERTY(int hovered READ hovered NOTIFY hoverChanged FINAL)
  Q_PROPERTY(double unfold READ unfold NOTIFY unfoldChanged FINAL)
  Q_PROPERTY(bool folding READ folding NOTIFY foldingChanged FINAL)
  Q_PROPERTY(bool platterShows READ platterShows NOTIFY platterShowsChanged FINAL)
  Q_PROPERTY(int selectionClicks READ selectionClicks NOTIFY selectionClick FINAL)
  // The menu's size: the widest level, and the lowest level bottom.
  Q_PROPERTY(QSizeF contentSize READ contentSize NOTIFY contentSizeChanged FINAL)

 public:
  static constexpr int kNone = -2;

  explicit PopupMenuController(QQuickItem* parent = nullptr);
  ~PopupMenuController() override;

  QQmlListProperty<CommonPopupMenuItem> itemList();
  const QList<CommonPopupMenuItem*>& items() const { return items_; }
  void setItems(QList<CommonPopupMenuItem*> items);
  CommonPopupRoute* route() const { return route_; }
  void setRoute(CommonPopupRoute* route);

  QAbstractItemModel* levels() const;
  int levelCount() const { return static_cast<int>(levels_.size()); }
  const std::vector<MenuLevel>& resolvedLevels() const { return levels_; }
  const std::vector<MenuStep>& steps() const { return steps_; }
  int highlighted() const;
  int hovered() const { return hovered_; }
  double unfold() const { return unfold_.value(); }
  bool folding() const { return folding_; }
  bool platterShows() const { return route_ && route_->platter(); }
  int selectionClicks() const { return selectionClicks_; }
  MenuPress& press() { return *press_; }

  // A row's own activation (tap, Return): a header row folds or re-opens its level, a row with
  // sub-items opens them, any other row with an action is picked.
  Q_INVOKABLE void activate(int index, QQuickItem* row);
  Q_INVOKABLE void pop();
  Q_INVOKABLE void toggleTop();
  // The card each level stands on, so the morph can return into the top one.
  Q_INVOKABLE void setLevelCard(int level, QQuickItem* card);
  // Each level's card reports its size and its top in the menu.
  Q_INVOKABLE void reportLevelSize(int level, double top, double width, double height);
  QSizeF contentSize() const { return contentSize_; }
  // The scroll offset that shows a row 6/13 of the way down its viewport.
  Q_INVOKABLE static double revealOffset(double rowTop, double rowHeight, double viewport,
                                         double content);

  // The row under a scene position, only among the top level's rows.
  std::optional<MenuRow> rowAt(QPointF scene);
  std::optional<QRectF> topCardIn(QQuickItem* item) const;

 signals:
  void routeChanged();
  void levelsChanged();
  void highlightChanged();
  void hoverChanged();
  void unfoldChanged();
  void foldingChanged();
  void platterShowsChanged();
  void selectionClick();
  void contentSizeChanged();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;

 private:
  void resolve();
  void push(int index, QQuickItem* row);
  void select(CommonPopupMenuItem* item);
  void unfoldTop();
  std::function<void()> actionFor(int index, QQuickItem* row);
  QQuickItem* rowItemAt(QQuickItem* item, QPointF scene) const;
  void findRoute();
  // The card's elastic press, which a carried press drives.
  ElasticPress* elastic() const;
  void connectRoute();

  QList<CommonPopupMenuItem*> items_;
  QPointer<CommonPopupRoute> route_;
  std::vector<MenuStep> steps_;
  std::vector<MenuLevel> levels_;
  KeyedListModel* levelRows_ = nullptr;
  std::vector<QPointer<QQuickItem>> cards_;
  std::vector<QRectF> levelRects_;
  QSizeF contentSize_;
  Spring unfold_;
  std::optional<double> unfoldTarget_;
  bool folding_ = false;
  int hovered_ = kNone;
  int selectionClicks_ = 0;
  bool pressing_ = false;
  std::unique_ptr<MenuPress> press_;
};

}  // namespace tw::ui
