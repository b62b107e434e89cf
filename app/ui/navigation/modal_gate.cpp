#include "ui/navigation/modal_gate.h"

#include "ui/navigation/route.h"
#include "ui/navigation/route_frame.h"
#include "ui/navigation/route_stack.h"
#include "ui/popup/popup_layer.h"

namespace tw::ui {

bool reachable(const QQuickItem* item) {
  if (!item) return false;
  if (const PopupLayer* layer = PopupLayer::of(item); layer && layer->covers(item)) return false;
  // Every route the item sits in must be the top of its stack, and staying.
  for (const QQuickItem* i = item; i; i = i->parentItem()) {
    const auto* frame = qobject_cast<const RouteFrame*>(i);
    if (!frame || !frame->route()) continue;
    const Route* route = frame->route();
    if (route->popped() || route->stack().top() != route) return false;
  }
  return true;
}

}  // namespace tw::ui

#include "moc_modal_gate.cpp"
