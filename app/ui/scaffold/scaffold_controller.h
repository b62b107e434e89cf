// CommonScaffoldState: the logic behind one page scaffold: the bar search (open/close protocol,
// its motion on the frame clock, the origin it grows from, the layer's geometry per frame), the
// keyword list, sort mode, the overflow fold and the search shortcut (Ctrl+F).
#pragma once

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "ui/scaffold/search_layer_layout.h"
#include "ui/scaffold/search_motion.h"
#include "ui/scaffold/search_origin.h"
#include "ui/scaffold/search_state_object.h"

namespace tw::ui {

class CommonPopupMenuItem;
class IconButtonObject;
class TickerGate;

class ScaffoldController : public QQuickItem {
  Q_OBJECT
  QML_NAMED_ELEMENT(CommonScaffoldState)

  // Inputs from the scaffold's build.
  Q_PROPERTY(tw::ui::SearchStateObject* searchState READ searchState WRITE setSearchState NOTIFY
                 searchStateChanged FINAL)
  Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool docked MEMBER docked_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(bool sortable READ sortable WRITE setSortable NOTIFY sortableChanged FINAL)
  Q_PROPERTY(bool disableAnimations MEMBER disableAnimations_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QQuickItem* barItem MEMBER barItem_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QQuickItem* swellItem MEMBER swellItem_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QQuickItem* leadItem MEMBER leadItem_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QQuickItem* leadingItem MEMBER leadingItem_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(QQuickItem* fieldItem MEMBER fieldItem_ NOTIFY inputsChanged FINAL)
  Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double barHeight READ barHeight WRITE setBarHeight NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double extent READ extent WRITE setExtent NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double startPadding READ startPadding WRITE setStartPadding NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double endPadding READ endPadding WRITE setEndPadding NOTIFY layoutChanged FINAL)
  Q_PROPERTY(
      double trailingWidth READ trailingWidth WRITE setTrailingWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY layoutChanged FINAL)

  // State.
  Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged FINAL)
  Q_PROPERTY(bool searchSettled READ searchSettled NOTIFY searchSettledChanged FINAL)
  Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged FINAL)
  Q_PROPERTY(bool sortMode READ sortMode NOTIFY sortModeChanged FINAL)
  Q_PROPERTY(QStringList keywords READ keywords NOTIFY keywordsChanged FINAL)
  Q_PROPERTY(bool impliesDismissal READ impliesDismissal NOTIFY routeChanged FINAL)
  Q_PROPERTY(bool running READ running NOTIFY frameChanged FINAL)
  // True when the search layer draws anything at all.
  Q_PROPERTY(bool layerShown READ layerShown NOTIFY frameChanged FINAL)
  Q_PROPERTY(bool hasOrigin READ hasOrigin NOTIFY frameChanged FINAL)

  // The motion's channels.
  Q_PROPERTY(double growth READ growth NOTIFY frameChanged FINAL)
  Q_PROPERTY(double travel READ travel NOTIFY frameChanged FINAL)
  Q_PROPERTY(double overBar READ overBar NOTIFY frameChanged FINAL)
  Q_PROPERTY(double title READ title NOTIFY frameChanged FINAL)
  Q_PROPERTY(double actions READ actions NOTIFY frameChanged FINAL)
  Q_PROPERTY(double sides READ sides NOTIFY frameChanged FINAL)
  Q_PROPERTY(double field READ field NOTIFY frameChanged FINAL)
  Q_PROPERTY(double glyph READ glyph NOTIFY frameChanged FINAL)
  Q_PROPERTY(double actionSwell READ actionSwell NOTIFY frameChanged FINAL)
  Q_PROPERTY(double leading READ leading NOTIFY frameChanged FINAL)
  Q_PROPERTY(double home READ home NOTIFY frameChanged FINAL)
  Q_PROPERTY(double lift READ lift NOTIFY frameChanged FINAL)
  Q_PROPERTY(double lead READ lead NOTIFY frameChanged FINAL)
  Q_PROPERTY(double fieldGlyph READ fieldGlyph NOTIFY frameChanged FINAL)
  Q_PROPERTY(double fieldLift READ fieldLift NOTIFY frameChanged FINAL)
  Q_PROPERTY(double shift READ shift NOTIFY frameChanged FINAL)
  Q_PROPERTY(double scale READ scale NOTIFY frameChanged FINAL)
  Q_PROPERTY(double sideScale READ sideScale NOTIFY frameChanged FINAL)

  // The layer's geometry in the bar frame: open rectangles and where each piece is drawn now.
  Q_PROPERTY(QRectF fieldHome READ fieldHome NOTIFY frameChanged FINAL)
  Q_PROPERTY(QRectF trailingHome READ trailingHome NOTIFY frameChanged FINAL)
  Q_PROPERTY(QRectF cancelHome READ cancelHome NOTIFY frameChanged FINAL)
  Q_PROPERTY(QRectF pillRect READ pillRect NOTIFY frameChanged FINAL)
  Q_PROPERTY(QRectF trailingRect READ trailingRect NOTIFY frameChanged FINAL)
  Q_PROPERTY(QRectF cancelRect READ cancelRect NOTIFY frameChanged FINAL)
  // The first action's swell (group or lone search button) and the leading control's.
  Q_PROPERTY(double swellShift READ swellShift NOTIFY frameChanged FINAL)
  Q_PROPERTY(double swellScale READ swellScale NOTIFY frameChanged FINAL)
  Q_PROPERTY(double leadingScale READ leadingScale NOTIFY frameChanged FINAL)
  // The first action's width and the part of it that leaves with the search button.
  Q_PROPERTY(double swellWidth MEMBER swellWidth_ NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double swellCollapse MEMBER swellCollapse_ NOTIFY layoutChanged FINAL)

 public:
  explicit ScaffoldController(QQuickItem* parent = nullptr);
  ~ScaffoldController() override;

  SearchStateObject* searchState() const { return searchState_; }
  void setSearchState(SearchStateObject* state);
  bool compact() const { return compact_; }
  void setCompact(bool compact);
  bool sortable() const { return sortable_; }
  void setSortable(bool sortable);
  double barWidth() const { return input_.bar.width(); }
  void setBarWidth(double w);
  double barHeight() const { return input_.bar.height(); }
  void setBarHeight(double h);
  double extent() const { return input_.extent; }
  void setExtent(double e);
  double startPadding() const { return input_.startPadding; }
  void setStartPadding(double p);
  double endPadding() const { return input_.endPadding; }
  void setEndPadding(double p);
  double trailingWidth() const { return input_.trailingWidth; }
  void setTrailingWidth(double w);
  bool rightToLeft() const { return input_.rightToLeft; }
  void setRightToLeft(bool rtl);

  bool searching() const { return searching_; }
  bool searchSettled() const { return searchSettled_; }
  QString searchText() const { return searchText_; }
  bool sortMode() const { return sortMode_; }
  QStringList keywords() const { return keywords_; }
  bool impliesDismissal() const { return impliesDismissal_; }
  bool running() const { return motion_->isAnimating(); }
  bool layerShown() const;
  bool hasOrigin() const { return origin_.has_value(); }
  double channel(SearchChannel c) const { return motion_->frame()[c]; }
  double growth() const { return channel(SearchChannel::growth); }
  double travel() const { return channel(SearchChannel::travel); }
  double overBar() const { return channel(SearchChannel::overBar); }
  double title() const { return channel(SearchChannel::title); }
  double actions() const { return channel(SearchChannel::actions); }
  double sides() const { return channel(SearchChannel::sides); }
  double field() const { return channel(SearchChannel::field); }
  double glyph() const { return channel(SearchChannel::glyph); }
  double actionSwell() const { return channel(SearchChannel::actionSwell); }
  double leading() const { return channel(SearchChannel::leading); }
  double home() const { return channel(SearchChannel::home); }
  double lift() const { return channel(SearchChannel::lift); }
  double lead() const { return channel(SearchChannel::lead); }
  double fieldGlyph() const { return channel(SearchChannel::fieldGlyph); }
  double fieldLift() const { return channel(SearchChannel::fieldLift); }
  double shift() const { return channel(SearchChannel::shift); }
  double scale() const { return channel(SearchChannel::scale); }
  double sideScale() const { return channel(SearchChannel::sideScale); }
  QRectF fieldHome() const { return layout_.field; }
  QRectF trailingHome() const { return layout_.trailing; }
  QRectF cancelHome() const { return layout_.cancel; }
  QRectF pillRect() const { return layerFrame().pill; }
  QRectF trailingRect() const { return layerFrame().trailing; }
  QRectF cancelRect() const { return layerFrame().cancel; }
  double swellShift() const;
  double swellScale() const;
  double leadingScale() const;

  const SearchMotion& motion() const { return *motion_; }
  const std::optional<SearchOrigin>& origin() const { return origin_; }

  // Opens the bar search from the search button (or the shortcut).
  Q_INVOKABLE void enterSearch();
  // Closes it; nothing happens while it is closed.
  Q_INVOKABLE void exitSearch();
  // The bar's exit: leaves the search, then sort mode.
  Q_INVOKABLE void exitLayer();
  // The field's text as the user changed it.
  Q_INVOKABLE void editSearchText(const QString& text);
  // Empties the field and tells the page.
  Q_INVOKABLE void clearInput();
  // The bar field lost focus: a wide bar closes an empty search.
  Q_INVOKABLE void fieldFocusLost();
  // The docked field's cancel: clears and drops focus, the field stays.
  Q_INVOKABLE void cancelDockedSearch();
  Q_INVOKABLE void addKeyword(const QString& keyword);
  Q_INVOKABLE void removeKeyword(const QString& keyword);
  Q_INVOKABLE void toggleSortMode();
  // Handles the search shortcut; true when it was taken.
  Q_INVOKABLE bool handleSearchShortcut();
  // Whether this page is the one in front (mounted, active, and on top at every navigator level).
  Q_INVOKABLE bool isFrontmost() const;

  // The bar's fold: the kept buttons, and the menu's rows. Folded actions become menu rows owned
  // here, followed by `menuItems`.
  struct Fold {
    QList<IconButtonObject*> bar;
    QList<CommonPopupMenuItem*> menu;
  };
  Fold fold(bool hasSearch, const QList<IconButtonObject*>& actions, int reserved,
            IconButtonObject* primary, IconButtonObject* confirmation,
            const QList<CommonPopupMenuItem*>& menuItems);

 signals:
  void searchStateChanged();
  void inputsChanged();
  void layoutChanged();
  void sortableChanged();
  void searchingChanged();
  void searchSettledChanged();
  void searchTextChanged();
  void sortModeChanged();
  void keywordsChanged();
  void routeChanged();
  void frameChanged();
  // The page's keyword list after each change.
  void keywordsUpdate(const QStringList& keywords);
  // The field should take focus (and select its text).
  void focusRequested(bool selectAll);
  void unfocusRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void componentComplete() override;

 private:
  void moveSearch(bool opening);
  void setSearching(bool searching);
  void setSettled(bool settled);
  void setSearchTextValue(const QString& text);
  void setKeywords(const QStringList& keywords);
  std::optional<SearchOrigin> measureOrigin() const;
  std::optional<QRectF> rectOf(QQuickItem* item) const;
  void relayout();
  SearchLayerFrame layerFrame() const;
  void watchWindow(QQuickWindow* window);
  void refreshRoute();
  CommonPopupMenuItem* rowFor(IconButtonObject* action);

  QPointer<SearchStateObject> searchState_;
  bool compact_ = true;
  bool docked_ = false;
  bool sortable_ = false;
  bool disableAnimations_ = false;
  QPointer<QQuickItem> barItem_, swellItem_, leadItem_, leadingItem_, fieldItem_;
  double swellWidth_ = 44;
  double swellCollapse_ = 0;
  SearchLayerInput input_;
  SearchLayerLayout layout_;

  bool searching_ = false;
  bool searchSettled_ = false;
  QString searchText_;
  bool sortMode_ = false;
  QStringList keywords_;
  bool impliesDismissal_ = false;
  std::optional<SearchOrigin> origin_;
  std::unique_ptr<SearchMotion> motion_;
  QPointer<QQuickWindow> window_;
  QHash<IconButtonObject*, QPointer<CommonPopupMenuItem>> rows_;
  std::unique_ptr<TickerGate> tickers_;  // last, so it goes first
};

}  // namespace tw::ui
