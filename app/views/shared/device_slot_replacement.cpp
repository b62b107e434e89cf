/*
 * Runs a device-binding call, lets the user pick a device to give up when the slots are full, and
 * builds the texts for that choice. In runWithReplacement a full-slot failure becomes a
 * SlotPickerRequest, the picker's answer becomes the argument of the next attempt, and other
 * failures go to showGatewayError.
 */
#include "device_slot_replacement.h"

#include "base/display_format.h"
#include "base/text_ext.h"
#include "gateway/gateway_exceptions.h"
#include "gateway_failure_alert.h"
#include "l10n/app_localizations.h"

namespace tw::views {

QString deviceCategoryLabel(const AppLocalizations& l10n,
                            std::optional<gateway::DeviceCategory> category) {
  if (category == gateway::DeviceCategory::tv) return l10n.gatewayCategoryTv();
  if (category == gateway::DeviceCategory::pc) return l10n.gatewayCategoryPc();
  // Also reached when the category is absent.
  return l10n.gatewayCategoryPhone();
}

QString deviceName(const AppLocalizations& l10n, const gateway::GatewayDevice& device) {
  const QString model = QString::fromStdString(device.model).trimmed();
  return model.isEmpty() ? deviceCategoryLabel(l10n, device.category) : model;
}

QString gatewayDeviceDetails(const gateway::GatewayDevice& device) {
  std::string text = device.platform;
  if (!device.osVersion.empty()) text += " · " + device.osVersion;
  if (const auto& seen = device.lastSeenAt ? device.lastSeenAt : device.boundAt)
    text += " · " + show(*seen);
  return QString::fromStdString(ltr(text));
}

SlotPickerRequest slotPickerRequest(const gateway::GatewayApiException& failure,
                                    const AppLocalizations& l10n) {
  SlotPickerRequest request;
  const QString own = QString::fromStdString(failure.message());
  // The gateway's own wording needs a matching interface language and a non-empty message;
  // otherwise the localized text names the category.
  request.explanation =
      gatewaySpeaksUiLanguage() && !own.isEmpty()
          ? own
          : l10n.gatewaySlotFullDesc(deviceCategoryLabel(l10n, failure.category()));
  request.devices = failure.devices();
  return request;
}

async::Future<bool> runWithReplacement(BindingAction action, DevicePicker picker) {
  std::optional<std::string> replace;
  for (;;) {
    std::exception_ptr failure;
    try {
      auto attempt = action(replace);
      co_await attempt;
      co_return true;
    } catch (...) {
      // Kept for after the handler: co_await is not allowed inside a catch block, and the picker
      // has to be awaited.
      failure = std::current_exception();
    }
    std::optional<SlotPickerRequest> request;
    try {
      std::rethrow_exception(failure);
    } catch (const gateway::GatewayApiException& e) {
      // Once a device has been chosen, another slotFull counts as an ordinary failure, so the user
      // is not asked in a loop.
      if (e.code() == gateway::GatewayErrorCode::slotFull && !replace)
        request = slotPickerRequest(e, *currentAppLocalizations());
    } catch (...) {
    }
    if (!request) {
      showGatewayError(failure);
      co_return false;
    }
    if (request->devices.empty()) co_return false;
    std::optional<std::string> chosen;
    try {
      auto asking = picker(*request);
      chosen = co_await asking;
    } catch (...) {
      // A picker that throws counts as one left without a choice.
      chosen.reset();
    }
    if (!chosen) co_return false;
    replace = std::move(chosen);
  }
}

}  // namespace tw::views
