// SlotPickerPrompt: the device picker of a full slot as a view model asks its view for it: one open
// question at a time, answered with a device id or left without one.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "device_slot_replacement.h"
#include "platform/async/promise.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"

namespace tw::views {

// A device the picker offers to replace.
struct SlotDeviceRow {
  std::string id;
  std::string name;
  std::string details;
  bool operator==(const SlotDeviceRow&) const = default;
  static constexpr std::string_view recordName = "SlotDeviceRow";
  template <class Self = SlotDeviceRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("id", &Self::id), field("name", &Self::name),
                                              field("details", &Self::details));
    return table;
  }
};

class SlotPickerPrompt : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("owned by a sign-in view model")
  Q_PROPERTY(bool open READ isOpen NOTIFY changed FINAL)
  Q_PROPERTY(QString explanation READ explanation NOTIFY changed FINAL)
  // The devices in the service's order, keyed by id: SlotDeviceRow's roles.
  Q_PROPERTY(QAbstractItemModel* devices READ devicesModel CONSTANT FINAL)

 public:
  explicit SlotPickerPrompt(QObject* parent = nullptr);
  ~SlotPickerPrompt() override;

  bool isOpen() const { return promise_.has_value(); }
  QString explanation() const { return explanation_; }
  QAbstractItemModel* devicesModel() const { return devices_; }
  const std::vector<SlotDeviceRow>& devices() const { return devices_->rows(); }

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
  ui::TypedListModel<SlotDeviceRow>* devices_ =
      new ui::TypedListModel<SlotDeviceRow>(&SlotDeviceRow::id, this);
};

}  // namespace tw::views
