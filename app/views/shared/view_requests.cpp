#include "views/shared/view_requests.h"

#include <stdexcept>

namespace tw::views {

ViewShape shapeOf(ViewKind kind) {
  switch (kind) {
    case ViewKind::shop:
    case ViewKind::trafficShop:
    case ViewKind::renewal:
      return ViewShape::flow;
    case ViewKind::renewSheet:
    case ViewKind::trafficSheet:
      return ViewShape::sheet;
    case ViewKind::shopPage:
    case ViewKind::invitePage:
    case ViewKind::supportPage:
      return ViewShape::page;
  }
  return ViewShape::page;
}

std::string nameOf(ViewKind kind) {
  switch (kind) {
    case ViewKind::shop:
      return "The shop";
    case ViewKind::trafficShop:
      return "The shop's traffic packs";
    case ViewKind::renewal:
      return "The renewal page";
    case ViewKind::shopPage:
      return "The shop page";
    case ViewKind::renewSheet:
      return "The renewal sheet";
    case ViewKind::trafficSheet:
      return "The traffic sheet";
    case ViewKind::invitePage:
      return "The invitation page";
    case ViewKind::supportPage:
      return "The support page";
  }
  return "This view";
}

std::exception_ptr notAvailable(ViewKind kind) {
  return std::make_exception_ptr(
      std::logic_error(nameOf(kind) + " is not available in this build"));
}

ViewRequest::ViewRequest(ViewKind kind, ViewArgs args, QObject* parent)
    : QObject(parent), kind_(kind), args_(args) {
  if (args_.subject) args_.subject->setParent(this);
}

// A request that goes unanswered (its host went first) reads as dismissed, so no caller waits
// for ever.
ViewRequest::~ViewRequest() {
  if (!finished_) promise_.setValue(std::nullopt);
}

void ViewRequest::finish(const QVariant& result) {
  if (finished_) return;
  finished_ = true;
  if (result.typeId() == QMetaType::QString)
    promise_.setValue(result.toString());
  else
    promise_.setValue(std::nullopt);
  deleteLater();
}

void ViewRequest::fail(std::exception_ptr error) {
  if (finished_) return;
  finished_ = true;
  promise_.setError(std::move(error));
  deleteLater();
}

async::Future<ViewResult> ViewRequests::open(ViewKind kind, ViewArgs args) {
  auto* request = new ViewRequest(kind, args);
  auto result = request->result();
  if (receivers(SIGNAL(requested(tw::views::ViewRequest*))) == 0) {
    request->fail(notAvailable(kind));
    return result;
  }
  emit requested(request);
  return result;
}

const state::Provider<std::shared_ptr<ViewRequests>> viewRequestsProvider(
    "viewRequestsProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<ViewRequests>(); });

}  // namespace tw::views

#include "moc_view_requests.cpp"
