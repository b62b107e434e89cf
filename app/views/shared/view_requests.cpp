/*
 * Routes a request for a page to a host and carries the answer back as a future. open() takes the
 * request's future, then hands the request to the newest host that shows the page, or fails it.
 * The view sets answer fields on the request, and finish() resolves the future with them. A
 * finished or failed request deletes itself later.
 */
#include "views/shared/view_requests.h"

#include <algorithm>
#include <stdexcept>

#include "base/common_print.h"
#include "views/shared/settings_pages.h"

namespace tw::views {

std::exception_ptr notAvailable(PageId page) {
  return std::make_exception_ptr(
      std::logic_error(std::string(pageInfo(page).name) + " is not available in this build"));
}

ViewRequest::ViewRequest(PageId page, ViewArgs args, QObject* parent)
    : QObject(parent), page_(page), args_(args) {
  // The subject becomes a child of the request and is destroyed with it.
  if (args_.subject) args_.subject->setParent(this);
}

// A request that goes unanswered (its host went first) reads as dismissed, so no caller waits
// for ever.
ViewRequest::~ViewRequest() {
  if (!finished_) promise_.setValue(std::nullopt);
}

void ViewRequest::answerOrder(const QStringList& ids) {
  // The answer is created by the first setter and kept by later ones, so several fields can be
  // set; with no setter called, finish() delivers none, which reads as dismissed.
  if (!answer_) answer_.emplace();
  answer_->order = ids;
}

void ViewRequest::answerColor(const QColor& color) {
  if (!answer_) answer_.emplace();
  answer_->color = color;
}

void ViewRequest::answerNext(PageIdQml::Value next) {
  if (!answer_) answer_.emplace();
  answer_->next = next;
}

void ViewRequest::answerPicked(const QString& value) {
  if (!answer_) answer_.emplace();
  answer_->picked = value;
}

void ViewRequest::finish() {
  if (finished_) return;
  // Set before the promise resolves, so a continuation that calls finish() or fail() again returns
  // early and the destructor does not resolve it twice.
  finished_ = true;
  promise_.setValue(answer_);
  // Deferred, since callers further up the stack, such as the host's take(), may still be using
  // the request.
  deleteLater();
}

void ViewRequest::fail(std::exception_ptr error) {
  if (finished_) return;
  finished_ = true;
  promise_.setError(std::move(error));
  deleteLater();
}

ViewHost::ViewHost() {
  // Counts hosts in the order they are constructed, starting at 1, so no two compare equal in
  // open().
  static std::uint64_t made = 0;
  madeAt_ = ++made;
}

async::Future<ViewResult> ViewRequests::open(PageId page, ViewArgs args) {
  return open(new ViewRequest(page, args));
}

async::Future<ViewResult> ViewRequests::open(ViewRequest* request) {
  // Taken before the hand-over, because the host may finish or fail the request before take()
  // returns.
  auto result = request->result();
  ViewHost* newest = nullptr;
  for (ViewHost* host : hosts_)
    if (host->shows(request->page()) && (!newest || host->madeAt() > newest->madeAt()))
      newest = host;
  if (newest) {
    newest->take(request);
    return result;
  }
  commonPrint().log(std::string(pageInfo(request->page()).name) + " is not available in this build",
                    LogLevel::warning);
  request->fail(notAvailable(request->page()));
  return result;
}

void ViewRequests::addHost(ViewHost* host) {
  // Adding a host again moves it to the end instead of listing it twice.
  removeHost(host);
  hosts_.push_back(host);
}

void ViewRequests::removeHost(ViewHost* host) { std::erase(hosts_, host); }

namespace {

// The settings kit opens its rows' editors and its add sheet through these requests.
[[maybe_unused]] const bool kSettingsPagesInstalled = [] {
  // Runs during static initialisation, where the initialiser of the constant is used only for this
  // side effect.
  viewkit::installSettingsPagesPort([](state::Ref&) { return settingsPagesByRequest(); });
  return true;
}();

}  // namespace

const state::Provider<std::shared_ptr<ViewRequests>> viewRequestsProvider(
    "viewRequestsProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<ViewRequests>(); });

}  // namespace tw::views

#include "moc_view_requests.cpp"
