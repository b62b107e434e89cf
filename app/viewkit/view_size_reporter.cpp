/*
 * Sends the item's size to the theme action, first on completion and then on each resize, and
 * remembers the last size sent to skip repeats.
 */
#include "viewkit/view_size_reporter.h"

#include "base/common_print.h"
#include "actions/theme_action.h"
#include "providers/global_state.h"

namespace tw::ui {

ViewSizeReporter::ViewSizeReporter(QQuickItem* parent) : QQuickItem(parent) {}

void ViewSizeReporter::geometryChange(const QRectF& next, const QRectF& previous) {
  QQuickItem::geometryChange(next, previous);
  // Sizes seen during creation are passed over; componentComplete() reports the settled one.
  if (isComponentComplete() && next.size() != previous.size()) report();
}

void ViewSizeReporter::componentComplete() {
  QQuickItem::componentComplete();
  report();
}

void ViewSizeReporter::report() {
  const QSizeF now = size();
  if (now.isEmpty() || now == reported_) return;
  auto* container = globalState().container;
  if (!container) {
    commonPrint().log("the view size has no state container to go to", LogLevel::warning);
    return;
  }
  // Recorded only once a container exists, so a size that could not be delivered does not count as
  // reported.
  reported_ = now;
  container->notifier(themeActionProvider).updateViewSize(ViewSize{now.width(), now.height()});
  emit reportedChanged();
}

}  // namespace tw::ui

#include "moc_view_size_reporter.cpp"
