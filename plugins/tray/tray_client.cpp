/*
 * Turns a described tray item into channel calls, and the host's notifications into handler calls
 * and listener events. The public operations queue a step, and the steps share title_, shown_ and
 * sentSignature_, so a step works on the state its predecessor left. encodeTray supplies the
 * numbered entries and the signature, which showStep compares before it builds the icon. The
 * numbers kept in menuItems_ later lead a chosen id back to its handler.
 */
#include "plugins/tray/tray_client.h"

#include <QByteArray>
#include <QFile>

#include <stdexcept>

namespace tw::tray {

using channels::Map;
using channels::Value;

AssetLoader fileAssetLoader(std::string root) {
  return [root = std::move(root)](const std::string& path) -> std::optional<channels::Bytes> {
    QFile file(QString::fromStdString(root + "/" + path));
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
      throw std::runtime_error("cannot read the tray icon " + path + ": " +
                               file.errorString().toStdString());
    const QByteArray data = file.readAll();
    return channels::Bytes(data.begin(), data.end());
  };
}

TrayClient::TrayClient(channels::Messenger& messenger, AssetLoader assets, std::string stableId)
    : channel_(channels::MethodChannel::client(messenger, kChannel)),
      assets_(std::move(assets)),
      stableId_(std::move(stableId)) {
  channel_->on("onIconActivated", [this](const Value&) { publish(TrayEvent::iconActivated); });
  channel_->on("onMenuRequested", [this](const Value&) { publish(TrayEvent::menuRequested); });
  channel_->on("onMenuItemSelected",
               [this](const Value& arguments) { onMenuItemSelected(arguments); });
  channel_->on("onShownChanged", [this](const Value& arguments) {
    const Value& shown = arguments["shown"];
    // A missing, mistyped or repeated value is dropped. The field is set before publishing, so a
    // listener that calls itemShown() reads the new state.
    if (!shown.isBool() || shown.asBool() == itemShown_) return;
    itemShown_ = shown.asBool();
    publish(TrayEvent::shownChanged);
  });
}

TrayClient::~TrayClient() = default;

int TrayClient::listen(EventListener listener) {
  listeners_.emplace(nextListener_, std::move(listener));
  // Ids count upwards and are not reused after unlisten, which also makes the map's key order the
  // order of registration.
  return nextListener_++;
}

void TrayClient::unlisten(int id) { listeners_.erase(id); }

void TrayClient::publish(TrayEvent event) {
  // Iterating over a copy lets a listener call listen or unlisten during delivery. One removed
  // meanwhile is skipped by the lookup below, and one added meanwhile waits for the next event.
  const auto snapshot = listeners_;
  for (const auto& [id, listener] : snapshot)
    if (listeners_.contains(id)) listener(event);
}

void TrayClient::onMenuItemSelected(const Value& arguments) {
  const Value& id = arguments["id"];
  if (!id.isInt()) return;
  const auto it = menuItems_.find(id.asInt());
  if (it == menuItems_.end()) return;
  // The handler is copied out of the map so that it stays alive while it runs, even if it leads to
  // menuItems_ being replaced.
  TrayHandler handler;
  if (const auto* action = std::get_if<TrayMenuAction>(&it->second.kind))
    handler = action->onSelected;
  else if (const auto* box = std::get_if<TrayMenuCheckbox>(&it->second.kind))
    handler = box->onSelected;
  else
    return;  // separators and submenus choose nothing
  if (handler) handler();
  publish(TrayEvent::menuItemSelected);
}

async::Future<void> TrayClient::show(TraySpec spec) {
  // The step may run after the client is gone; alive_ dies with the client, so the step tests this
  // weak pointer before it touches any member.
  std::weak_ptr<char> alive = alive_;
  return queue_.run([this, alive, spec = std::move(spec)]() mutable {
    if (alive.expired()) return async::makeReadyFuture();
    return showStep(std::move(spec));
  });
}

async::Future<void> TrayClient::setTitle(std::string title) {
  // Stored at the call, not in the step, so waiting steps see the latest text. With "a" then "b"
  // requested behind a running show, the first titleStep sends "b" and the second finds nothing
  // changed.
  requestedTitle_ = std::move(title);
  std::weak_ptr<char> alive = alive_;
  return queue_.run([this, alive] {
    if (alive.expired()) return async::makeReadyFuture();
    return titleStep();
  });
}

async::Future<void> TrayClient::openMenu() {
  std::weak_ptr<char> alive = alive_;
  return queue_.run([this, alive] {
    if (alive.expired()) return async::makeReadyFuture();
    return openStep();
  });
}

Value TrayClient::resolveIcon(const TrayIcon& icon) const {
  channels::List reps;
  for (double scale : {1.0, 2.0, 3.0, 4.0}) {
    // Without a loader, or when no variant exists, the list of bitmaps stays empty and the icon is
    // still sent.
    const auto bytes = assets_ ? assets_(variantAsset(icon.asset, scale)) : std::nullopt;
    if (!bytes) continue;
    const QByteArray raw(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
    reps.push_back(Map{{"scale", scale}, {"bytes", raw.toBase64().toStdString()}});
  }
  return Map{{"isTemplate", icon.isTemplate},
             {"size", icon.size},
             {"position", "leading"},
             {"reps", std::move(reps)}};
}

async::Future<void> TrayClient::showStep(TraySpec spec) {
  EncodedTray encoded = encodeTray(spec);
  // The signature contains the entry numbers, so equal signatures mean the new handlers sit under
  // the numbers the host already holds.
  if (shown_ && sentSignature_ == encoded.signature) {
    // Same look: only the handlers are new.
    menuItems_ = std::move(encoded.items);
    return async::makeReadyFuture();
  }
  Value icon;
  try {
    icon = resolveIcon(spec.icon);  // after the signature check: unchanged trays read no file
  } catch (...) {
    return async::makeFailedFuture<void>(std::current_exception());
  }
  Map arguments{{"id", stableId_},
                {"icon", std::move(icon)},
                {"toolTip", encoded.toolTip},
                {"title", title_},
                {"menu", encoded.menu}};
  // Kept apart until the host accepts, so a choice made in the meantime still finds the handlers
  // of the previous menu.
  auto items = std::make_shared<std::map<std::int64_t, TrayMenuItem>>(std::move(encoded.items));
  auto signature = encoded.signature;
  std::weak_ptr<char> alive = alive_;
  return channel_->invoke("show", std::move(arguments))
      .then([this, alive, items, signature](const Value& answer) {
        if (alive.expired()) return;
        if (answer.isBool() && answer.asBool()) {
          menuItems_ = std::move(*items);
          sentSignature_ = signature;
          shown_ = true;
        } else {
          // A refusal leaves menuItems_ and shown_ as they were, since an earlier accepted item
          // may still be in place.
          sentSignature_.reset();  // the next show is sent even when nothing changed
        }
      });
}

async::Future<void> TrayClient::titleStep() {
  const std::string wanted = requestedTitle_;
  const bool changed = wanted != title_;
  // Taken over before the shown_ test because showStep reads title_ for its arguments.
  title_ = wanted;
  // Before the first accepted show the title travels with "show".
  if (!changed || !shown_) return async::makeReadyFuture();
  return channel_->invoke("setTitle", Map{{"title", wanted}}).then([](const Value&) {});
}

async::Future<void> TrayClient::openStep() {
  // Before an accepted show this completes successfully without a call to the host.
  if (!shown_) return async::makeReadyFuture();
  return channel_->invoke("openMenu").then([](const Value&) {});
}

}  // namespace tw::tray
