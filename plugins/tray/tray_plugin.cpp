/*
 * Serves the channel's methods by driving one tray item and passes the item's callbacks back as
 * notifications. The first show with a map creates the item through the factory, later ones update
 * it, and hide destroys it so that the next show starts afresh. reportShown filters repeats for
 * both the item's callback and hide.
 */
#include "plugins/tray/tray_plugin.h"

namespace tw::tray {

using channels::Value;

TrayPlugin::TrayPlugin(channels::Messenger& messenger, TrayItemFactory factory)
    : channel_(channels::MethodChannel::host(messenger, kChannel)), factory_(std::move(factory)) {
  channel_->on("show", [this](const Value& a) { return show(a); });
  channel_->on("setTitle", [this](const Value& a) { return setTitle(a); });
  channel_->on("openMenu", [this](const Value&) { return openMenu(); });
  channel_->on("hide", [this](const Value&) { return hide(); });
}

TrayPlugin::~TrayPlugin() = default;

Value TrayPlugin::show(const Value& arguments) {
  if (!arguments.isMap()) return false;
  if (!item_) {
    // The callbacks are handed to the item and capture this, so they check that the plug-in still
    // exists before using it.
    std::weak_ptr<char> alive = alive_;
    TrayItemCallbacks callbacks;
    callbacks.activated = [this, alive] {
      if (!alive.expired()) channel_->notify("onIconActivated");
    };
    callbacks.menuRequested = [this, alive] {
      if (!alive.expired()) channel_->notify("onMenuRequested");
    };
    callbacks.selected = [this, alive](std::int64_t id) {
      if (!alive.expired()) channel_->notify("onMenuItemSelected", channels::Map{{"id", id}});
    };
    callbacks.shownChanged = [this, alive](bool shown) {
      if (!alive.expired()) reportShown(shown);
    };
    item_ = factory_ ? factory_(std::move(callbacks)) : nullptr;
    if (!item_) return false;
  }
  if (arguments["icon"].isMap()) {
    auto icon = readIcon(arguments["icon"]);
    // Returning here leaves title, tool tip and menu untouched, though an item created just above
    // stays. A show without an icon map skips this block and goes on with the rest.
    if (!icon) return false;
    item_->setIcon(*icon);
  }
  const Value& title = arguments["title"];
  // A missing or mistyped title clears the text instead of keeping the old one.
  item_->setTitle(title.isString() ? title.asString() : std::string());
  const Value& toolTip = arguments["toolTip"];
  item_->setToolTip(toolTip.isString() ? toolTip.asString() : std::string());
  // An unreadable menu keeps the previous one, and the show still answers true.
  if (auto menu = readMenu(arguments["menu"])) {
    menu_ = std::move(*menu);
    item_->setMenu(*menu_);
  }
  return true;
}

Value TrayPlugin::setTitle(const Value& arguments) {
  if (!item_) return false;
  const Value& title = arguments["title"];
  item_->setTitle(title.isString() ? title.asString() : std::string());
  return true;
}

Value TrayPlugin::openMenu() {
  // An empty menu list counts as a menu; menu_ is unset only until a show brings a readable one,
  // or after hide.
  if (!item_ || !menu_) return false;
  // A tray that opens its menu only itself has it already; the request still counts.
  item_->openMenu();
  return true;
}

Value TrayPlugin::hide() {
  item_.reset();
  menu_.reset();
  // Sends nothing if false was already the last reported state, for instance because no panel had
  // shown the item.
  reportShown(false);
  return true;
}

void TrayPlugin::reportShown(bool shown) {
  if (shown == reportedShown_) return;
  // Recorded before the notification goes out, so itemShown() already agrees with it.
  reportedShown_ = shown;
  channel_->notify("onShownChanged", channels::Map{{"shown", shown}});
}

}  // namespace tw::tray
