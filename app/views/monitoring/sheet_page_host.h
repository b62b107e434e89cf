// SheetPageHostModel: the host of the pages a monitoring view opens by id over itself (a row's
// details, the exit address): they show inside the sheet the host sits in as its next page, else
// as a new sheet, from the host's place. The newest host whose table names an id takes it.
#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "viewkit/view_model.h"
#include "views/shared/view_pages.h"
#include "views/shared/view_requests.h"

namespace tw::monitoring {

class SheetPageHostModel : public ui::ViewModel, public views::ViewHost {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::views::PageTable* table READ table WRITE setTable NOTIFY tableChanged FINAL)

 public:
  explicit SheetPageHostModel(QObject* parent = nullptr) : SheetPageHostModel(nullptr, parent) {}
  SheetPageHostModel(state::Container* container, QObject* parent = nullptr);
  ~SheetPageHostModel() override;

  views::PageTable* table() const { return table_; }
  void setTable(views::PageTable* table);

  bool shows(views::PageId page) const override { return table_ && table_->has(page); }
  void take(views::ViewRequest* request) override;

 signals:
  void tableChanged();
  // The QML host shows `page` made with the request as its `request` and finishes the request
  // with the route's result.
  void pageRequested(tw::views::ViewRequest* request, QQmlComponent* page);

 private:
  QPointer<views::PageTable> table_;
  std::shared_ptr<views::ViewRequests> requests_;
};

}  // namespace tw::monitoring
