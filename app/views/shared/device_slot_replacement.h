// runWithReplacement: runs a device-binding gateway action and, when the account has no free slot,
// offers to replace one of its devices and runs it once more; also how a device is named.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_account_records.h"
#include "platform/async/future.h"

namespace tw {
class AppLocalizations;
}

namespace tw::gateway {
class GatewayApiException;
}

namespace tw::views {

QString deviceCategoryLabel(const AppLocalizations& l10n,
                            std::optional<gateway::DeviceCategory> category);
// The model, trimmed; else the category's label.
QString deviceName(const AppLocalizations& l10n, const gateway::GatewayDevice& device);
// Platform, OS version and the last-seen (else bound) day, joined by " · ", isolated left to right.
QString gatewayDeviceDetails(const gateway::GatewayDevice& device);

// What the device picker shows.
struct SlotPickerRequest {
  QString explanation;
  std::vector<gateway::GatewayDevice> devices;
};
SlotPickerRequest slotPickerRequest(const gateway::GatewayApiException& failure,
                                    const AppLocalizations& l10n);

// The chosen device's id, or none when the picker was left without a choice.
using DevicePicker =
    std::function<async::Future<std::optional<std::string>>(const SlotPickerRequest& request)>;
// One gateway request; its argument is the device to replace, if any.
using BindingAction =
    std::function<async::Future<void>(std::optional<std::string> replaceDeviceId)>;

// True when an attempt succeeded. Every failure is shown here (the gateway failure alert) except a
// full slot without listed devices and a picker left without a choice, which end silently; the
// action runs at most twice and the picker opens at most once.
async::Future<bool> runWithReplacement(BindingAction action, DevicePicker picker);

}  // namespace tw::views
