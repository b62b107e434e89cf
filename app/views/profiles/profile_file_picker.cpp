/*
 * Asks the desktop's file-chooser portal over D-Bus for a path to open or to save to. The ask
 * helper returns a future at once, and the answer then comes in two stages: the method reply names
 * a request object, and that object's Response signal brings the result to onResponse. One
 * PortalRequest carries the promise through both stages. The future fails when the portal can't be
 * reached and holds no path when the request ends without a chosen file.
 */
#include "views/profiles/profile_file_picker.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>
#include <stdexcept>

namespace tw::views {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kChooser = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const char* kUnavailable =
    "Choosing a file is not available on this desktop: no file-chooser portal answers";

async::Future<std::optional<std::string>> ask(const QString& method, const QString& title,
                                              QVariantMap options) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return async::makeFailedFuture<std::optional<std::string>>(std::runtime_error(kUnavailable));
  // Has no parent, as it must outlive this call; the error branch below or onResponse deletes it.
  auto* request = new PortalRequest();
  auto future = request->promise.future();
  options.insert(QStringLiteral("modal"), true);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kChooser, method);
  // The empty first argument names no parent window for the dialog.
  call << QString() << title << options;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request,
                   [request](QDBusPendingCallWatcher* w) {
                     QDBusPendingReply<QDBusObjectPath> reply = *w;
                     w->deleteLater();
                     if (reply.isError()) {
                       request->promise.setException(std::runtime_error(kUnavailable));
                       request->deleteLater();
                       return;
                     }
                     // The SLOT text must match onResponse's parameter types, as this form of
                     // connect is resolved at run time.
                     QDBusConnection::sessionBus().connect(kService, reply.value().path(), kRequest,
                                                           QStringLiteral("Response"), request,
                                                           SLOT(onResponse(uint, QVariantMap)));
                   });
  return future;
}

}  // namespace

void PortalRequest::onResponse(uint response, const QVariantMap& results) {
  std::optional<std::string> path;
  // Any code but 0, such as 1 for a cancelled dialog, leaves the path unset, which is an ordinary
  // result and not an exception.
  if (response == 0) {
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    if (!uris.isEmpty()) path = QUrl(uris.front()).toLocalFile().toStdString();
  }
  promise.setValue(std::move(path));
  deleteLater();
}

ProfileFilePicker portalFilePicker() {
  ProfileFilePicker picker;
  picker.open = [](const QString& title) { return ask(QStringLiteral("OpenFile"), title, {}); };
  picker.save = [](const QString& title, const QString& name) {
    QVariantMap options;
    options.insert(QStringLiteral("current_name"), name);
    return ask(QStringLiteral("SaveFile"), title, options);
  };
  return picker;
}

const state::Provider<std::shared_ptr<const ProfileFilePicker>> profileFilePickerProvider(
    "profileFilePickerProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<const ProfileFilePicker>(portalFilePicker()); });

}  // namespace tw::views
