// ViewFlow and ViewRequestHostModel: the host's side of view requests. The host shows the pages
// its table names (the shell's NavShellPages.qml, or a page's own table): it runs a flow itself
// and hands pages and sheets to its QML host to show from its place.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "platform/state/container.h"
#include "viewkit/view_model.h"
#include "views/shared/view_pages.h"
#include "views/shared/view_requests.h"

namespace tw::views {

// A page run as a flow: made from its component, started with the request and the host's
// container; it finishes the request when what it opened has closed.
class ViewFlow : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using QObject::QObject;
  virtual void start(ViewRequest& request, state::Container& container) = 0;
};

class ViewRequestHostModel : public ui::ViewModel, public ViewHost {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::views::PageTable* table READ table WRITE setTable NOTIFY tableChanged FINAL)
  // A host of a page that is not shown (a top-level page the user left) takes no requests.
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)

 public:
  explicit ViewRequestHostModel(QObject* parent = nullptr)
      : ViewRequestHostModel(nullptr, parent) {}
  ViewRequestHostModel(state::Container* container, QObject* parent = nullptr);
  ~ViewRequestHostModel() override;

  PageTable* table() const { return table_; }
  void setTable(PageTable* table);

  bool active() const { return active_; }
  void setActive(bool active);

  bool shows(PageId page) const override { return active_ && table_ && table_->has(page); }
  void take(ViewRequest* request) override;

 signals:
  void tableChanged();
  void activeChanged();
  // The QML host pushes the page or shows the sheet, made with the request as its `request`
  // (the view reads what it was opened with there), and finishes the request with the route's
  // result.
  void pageRequested(tw::views::ViewRequest* request, QQmlComponent* page);
  void sheetRequested(tw::views::ViewRequest* request, QQmlComponent* sheet);
  void extendRequested(tw::views::ViewRequest* request, QQmlComponent* page);
  void sideSheetRequested(tw::views::ViewRequest* request, QQmlComponent* sheet);

 private:
  QPointer<PageTable> table_;
  bool active_ = true;
  std::shared_ptr<ViewRequests> requests_;
};

}  // namespace tw::views
