// HomeShellModel: what the navigation shell shows for the window: its destinations, the shown
// page, the layout (sidebar, dock or bottom bar), the sidebar's expansion, and the shell's only
// effects: setting the current page, toggling the stored sidebar expansion, recording the
// sidebar's width and handling a back request.
#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "viewkit/view_model.h"
#include "views/shared/view_pages.h"

namespace tw {

namespace ui {
class RouteStack;
}

// One navigation entry; its fields are the roles the sidebar, the dock and the bottom bar read.
struct DestinationRow {
  std::string page;        // the page label's name, the key
  std::string glyph;       // the glyph catalog name
  std::string captionKey;  // the catalog key of the caption
  std::string label;       // the caption in the current language
  bool operator==(const DestinationRow&) const = default;

  static constexpr std::string_view recordName = "DestinationRow";
  template <class Self = DestinationRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("page", &Self::page), field("glyph", &Self::glyph),
                        field("captionKey", &Self::captionKey), field("label", &Self::label));
    return table;
  }
};

class HomeShellModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The page of each label; the pages it has are the ones offered.
  Q_PROPERTY(tw::views::PageTable* pages READ pages WRITE setPages NOTIFY pagesChanged FINAL)
  // Nothing is drawn before the view has a size.
  Q_PROPERTY(bool ready READ ready NOTIFY layoutChanged FINAL)
  // The current items, keyed by page; roles as DestinationRow's fields.
  Q_PROPERTY(QAbstractItemModel* destinations READ destinations CONSTANT FINAL)
  Q_PROPERTY(QStringList labels READ labels NOTIFY itemsChanged FINAL)
  Q_PROPERTY(QString shownLabel READ shownLabel NOTIFY shownChanged FINAL)
  Q_PROPERTY(int currentIndex READ currentIndex NOTIFY shownChanged FINAL)
  // 0 mobile, 1 laptop, 2 desktop.
  Q_PROPERTY(int viewMode READ viewMode NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool compact READ compact NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool sidebarShown READ sidebarShown NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool dockShown READ dockShown NOTIFY layoutChanged FINAL)
  Q_PROPERTY(bool barShown READ barShown NOTIFY layoutChanged FINAL)
  // The sidebar is the stored expansion in the desktop mode, else a rail.
  Q_PROPERTY(bool sidebarExpanded READ sidebarExpanded NOTIFY layoutChanged FINAL)
  // Only the desktop mode stores the toggle; elsewhere the sidebar floats its extended pane.
  Q_PROPERTY(bool canToggleSidebar READ canToggleSidebar NOTIFY layoutChanged FINAL)
  Q_PROPERTY(QSizeF windowControls READ windowControls NOTIFY layoutChanged FINAL)
  // The window's blur alpha, or -1 while the blur is off.
  Q_PROPERTY(double blurAlpha READ blurAlpha NOTIFY layoutChanged FINAL)

 public:
  using DestinationModel = ui::TypedListModel<DestinationRow>;

  explicit HomeShellModel(state::Container* container = nullptr, QObject* parent = nullptr);

  views::PageTable* pages() const { return pages_; }
  void setPages(views::PageTable* pages);

  bool ready() const { return ready_; }
  QAbstractItemModel* destinations() { return &destinations_; }
  const DestinationModel& destinationModel() const { return destinations_; }
  QStringList labels() const { return labels_; }
  QString shownLabel() const { return shownLabel_; }
  int currentIndex() const { return currentIndex_; }
  int viewMode() const { return viewMode_; }
  bool compact() const { return viewMode_ == 0; }
  bool sidebarShown() const { return viewMode_ != 0; }
  bool dockShown() const { return compact() && floating_; }
  bool barShown() const { return compact() && !floating_; }
  bool sidebarExpanded() const { return viewMode_ == 2 && expandedSetting_; }
  bool canToggleSidebar() const { return viewMode_ == 2; }
  QSizeF windowControls() const { return windowControls_; }
  double blurAlpha() const { return blurAlpha_; }

  // Every way of navigating ends here: it only sets the current page label.
  Q_INVOKABLE void toPage(const QString& label);
  Q_INVOKABLE void toPageAt(int index);
  // Stores the inverted sidebar expansion (desktop mode only).
  Q_INVOKABLE void toggleSidebar();
  // The content area's width after layout: the sidebar takes the rest of the view.
  Q_INVOKABLE void reportContentWidth(double contentWidth);
  // A back request: pops the page opened inside the shown page (on its own route stack, where
  // it has one), else closes the window by the settings. Always false: the enclosing pop scope
  // itself pops nothing.
  Q_INVOKABLE bool back();
  // The route stack the page of `label` opens its pages on (NavShellBackLink says it); an unlink
  // forgets it only while it is still the linked one.
  void setPageStack(const QString& label, ui::RouteStack* stack, bool linked);

  // The page of a label from the page table, or null when this build lacks it.
  Q_INVOKABLE QQmlComponent* pageOf(const QString& label) const;
  Q_INVOKABLE QQmlComponent* headerOf(const QString& label) const;
  // A component file of the views module (the sidebar's badge), or an empty URL.
  Q_INVOKABLE QUrl widgetSource(const QString& file) const;

  // Tests replace the window close (SystemAction.handleClose) to watch it.
  void setCloseHandler(std::function<void()> close) { close_ = std::move(close); }

 signals:
  void pagesChanged();
  void itemsChanged();
  void shownChanged();
  void layoutChanged();

 private:
  void init();
  void installPages();
  void takeItems(const std::vector<NavigationItem>& items);
  void setLayout(bool ready, int viewMode, bool expanded, bool floating, QSizeF controls,
                 double blurAlpha);

  QPointer<views::PageTable> pages_;
  bool ready_ = false;
  DestinationModel destinations_{&DestinationRow::page};
  std::vector<NavigationItem> items_;
  QStringList labels_;
  QString shownLabel_;
  int currentIndex_ = 0;
  int viewMode_ = 2;
  bool expandedSetting_ = true;
  bool floating_ = true;
  QSizeF windowControls_;
  double blurAlpha_ = -1;
  std::function<void()> close_;
  std::map<QString, QPointer<ui::RouteStack>> pageStacks_;
};

}  // namespace tw
