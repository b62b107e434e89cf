/*
 * Asks the desktop portal over the session bus for a file to open or a place to save, and turns
 * its answer into a future. Each call creates a PortalRequest that owns the promise, listens for
 * the Response signal and deletes itself once answered. The method call's own reply only reports
 * an error or the request's path; the chosen file comes later with the signal.
 */
#include "views/shared/file_picker.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QUrl>
#include <stdexcept>
#include <utility>

namespace tw::views {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kChooser = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const char* kUnavailable =
    "Choosing a file is not available on this desktop: no file-chooser portal answers";

// The request's object path is known before the call (from the handle token), so its answer is
// listened for first and cannot arrive unheard.
QString requestPath(const QDBusConnection& bus, const QString& token) {
  // The portal builds the path from the caller's unique bus name without its colon and with dots
  // as underscores: ":1.42" becomes "1_42".
  QString sender = bus.baseService();
  sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
         token;
}

// The slot is looked up by its text at run time, so renaming onResponse or changing its parameters
// breaks this without a compile error.
void listen(QDBusConnection& bus, const QString& path, PortalRequest* request) {
  bus.connect(kService, path, kRequest, QStringLiteral("Response"), request,
              SLOT(onResponse(uint, QVariantMap)));
}

async::Future<std::optional<std::string>> ask(const QString& method, const QString& title,
                                              QVariantMap options) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return async::makeFailedFuture<std::optional<std::string>>(std::runtime_error(kUnavailable));
  // Has no parent: it lives until onResponse or the error branch below calls deleteLater.
  auto* request = new PortalRequest();
  // No two requests alive share an address, so none listens on another's path.
  const QString token =
      QStringLiteral("tarnwick%1").arg(reinterpret_cast<quintptr>(request), 0, 16);
  const QString expected = requestPath(bus, token);
  // Taken before anything can answer, since the request may be gone by the time an answer has been
  // handled.
  auto future = request->promise.future();
  listen(bus, expected, request);
  options.insert(QStringLiteral("modal"), true);
  options.insert(QStringLiteral("handle_token"), token);
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kChooser, method);
  call << QString() << title << options;
  // As a child of the request the watcher is destroyed with it, so a late reply cannot reach a
  // deleted request.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request,
                   [request, expected](QDBusPendingCallWatcher* w) {
                     QDBusPendingReply<QDBusObjectPath> reply = *w;
                     w->deleteLater();
                     if (reply.isError()) {
                       // Whichever of this error and onResponse comes first sets the flag; the
                       // promise must be completed only once.
                       if (std::exchange(request->answered, true)) return;
                       request->promise.setException(std::runtime_error(kUnavailable));
                       request->deleteLater();
                       return;
                     }
                     // A portal older than handle tokens answers on a path of its own.
                     QDBusConnection session = QDBusConnection::sessionBus();
                     // With equal paths the first subscription already covers the request.
                     if (reply.value().path() != expected)
                       listen(session, reply.value().path(), request);
                   });
  return future;
}

}  // namespace

void PortalRequest::onResponse(uint response, const QVariantMap& results) {
  // deleteLater leaves the object alive until the event loop runs again, so a second signal can
  // still arrive here.
  if (std::exchange(answered, true)) return;
  std::optional<std::string> path;
  // Zero means the user confirmed; other codes, such as 1 for a cancel, leave the path empty and
  // still complete the future normally.
  if (response == 0) {
    const QStringList uris = results.value(QStringLiteral("uris")).toStringList();
    if (!uris.isEmpty()) path = QUrl(uris.front()).toLocalFile().toStdString();
  }
  promise.setValue(std::move(path));
  deleteLater();
}

FilePicker portalFilePicker() {
  FilePicker picker;
  picker.open = [](const QString& title) { return ask(QStringLiteral("OpenFile"), title, {}); };
  picker.save = [](const QString& title, const QString& name) {
    QVariantMap options;
    options.insert(QStringLiteral("current_name"), name);
    return ask(QStringLiteral("SaveFile"), title, options);
  };
  return picker;
}

const state::Provider<std::shared_ptr<const FilePicker>> filePickerProvider(
    "filePickerProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::make_shared<const FilePicker>(portalFilePicker()); });

}  // namespace tw::views

#include "moc_file_picker.cpp"
