// SlotPickerPrompt: the device picker of a full slot as a view model asks its view for it: one open
// question at a time, answered with a device id or left without one.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <string>

#include "device_slot_replacement.h"
#include "platform/async/promise.h"

namespace tw::views {

class SlotPickerPrompt : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("owned by a sign-in view model")
  Q_PROPERTY(bool open READ isOpen NOTIFY changed)
  Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
  // [{ id, name, details }] in the service's order.
  Q_PROPERTY(QVariantList devices READ devices NOTIFY changed)

 public:
  explicit SlotPickerPrompt(QObject* parent = nullptr);
  ~SlotPickerPrompt() override;

  bool isOpen() const { return promise_.has_value(); }
  QString explanation() const { return explanation_; }
  QVariantList devices() const { return devices_; }

  // Opens the question; an open one is answered with no choice first.
  async::Future<std::optional<std::string>> ask(const SlotPickerRequest& request);
  DevicePicker picker();

  // An id that the question does not list counts as no choice.
  Q_INVOKABLE void choose(const QString& id);
  Q_INVOKABLE void cancel();

 signals:
  void changed();
  // The view shows the picker now.
  void requested();

 private:
  void finish(std::optional<std::string> id);

  std::optional<async::Promise<std::optional<std::string>>> promise_;
  QString explanation_;
  QVariantList devices_;
};

}  // namespace tw::views
