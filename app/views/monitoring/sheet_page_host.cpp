#include "views/monitoring/sheet_page_host.h"

namespace tw::monitoring {

SheetPageHostModel::SheetPageHostModel(state::Container* container, QObject* parent)
    : ViewModel(container, parent) {
  // A scope found later brings its own requests object.
  whenBound([this](state::Container& c) {
    if (requests_) requests_->removeHost(this);
    requests_ = c.read(views::viewRequestsProvider);
    requests_->addHost(this);
  });
}

SheetPageHostModel::~SheetPageHostModel() {
  if (requests_) requests_->removeHost(this);
}

void SheetPageHostModel::setTable(views::PageTable* table) {
  if (table_ == table) return;
  table_ = table;
  emit tableChanged();
}

void SheetPageHostModel::take(views::ViewRequest* request) {
  // An open request goes with its host, and reads as dismissed then.
  request->setParent(this);
  QQmlComponent* component = table_ ? table_->component(request->page()) : nullptr;
  if (!component) {
    request->fail(views::notAvailable(request->page()));
    return;
  }
  emit pageRequested(request, component);
}

}  // namespace tw::monitoring

#include "moc_sheet_page_host.cpp"
