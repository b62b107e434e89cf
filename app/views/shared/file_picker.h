// FilePicker: how the views let the user choose a file to read or a place to save one; the
// desktop's file-chooser portal unless a test puts its own in the holder.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/async/promise.h"
#include "platform/state/provider.h"

namespace tw::views {

struct FilePicker {
  // The chosen file's local path; none when the user cancelled.
  std::function<async::Future<std::optional<std::string>>(const QString& title)> open;
  // The chosen place for a file proposed under `name`; none when the user cancelled.
  std::function<async::Future<std::optional<std::string>>(const QString& title,
                                                          const QString& name)>
      save;
};

// The portal's answer to one request: a Response signal on the request's object path.
class PortalRequest : public QObject {
  Q_OBJECT

 public:
  explicit PortalRequest(QObject* parent = nullptr) : QObject(parent) {}
  async::Promise<std::optional<std::string>> promise;
  // Set by the first answer; a request listened for on two paths answers once.
  bool answered = false;

 public slots:
  void onResponse(uint response, const QVariantMap& results);
};

// Through org.freedesktop.portal.FileChooser; fails with a clear text when no portal answers.
FilePicker portalFilePicker();

extern const state::Provider<std::shared_ptr<const FilePicker>> filePickerProvider;

}  // namespace tw::views
