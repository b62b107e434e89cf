/*
 * Asks the user one question at a time and hands the answer back through a future. ask() fills the
 * device rows, creates the promise and signals the view; choose() and cancel() both end in
 * finish(), which resolves the future. An open promise_ is what marks the question as open.
 */
#include "slot_picker_prompt.h"

#include <QPointer>

#include "l10n/app_localizations.h"

namespace tw::views {

SlotPickerPrompt::SlotPickerPrompt(QObject* parent) : QObject(parent) {}

SlotPickerPrompt::~SlotPickerPrompt() {
  if (promise_) promise_->setValue(std::nullopt);
}

async::Future<std::optional<std::string>> SlotPickerPrompt::ask(const SlotPickerRequest& request) {
  if (promise_) finish(std::nullopt);
  const auto l10n = currentAppLocalizations();
  explanation_ = request.explanation;
  std::vector<SlotDeviceRow> rows;
  for (const gateway::GatewayDevice& device : request.devices)
    rows.push_back({device.id, deviceName(*l10n, device).toStdString(),
                    gatewayDeviceDetails(device).toStdString()});
  devices_->set(std::move(rows));
  promise_.emplace();
  // Taken before the signals, because a slot may answer at once and finish() then empties
  // promise_.
  auto answer = promise_->future();
  emit changed();
  emit requested();
  return answer;
}

DevicePicker SlotPickerPrompt::picker() {
  QPointer<SlotPickerPrompt> self(this);
  return [self](const SlotPickerRequest& request) {
    if (!self) return async::makeReadyFuture(std::optional<std::string>());
    return self->ask(request);
  };
}

void SlotPickerPrompt::choose(const QString& id) {
  const std::string key = id.toStdString();
  finish(devices_->find(key) ? std::optional<std::string>(key) : std::nullopt);
}

void SlotPickerPrompt::cancel() { finish(std::nullopt); }

void SlotPickerPrompt::finish(std::optional<std::string> id) {
  if (!promise_) return;
  // Moved out and reset first, so code that reacts by calling ask() again finds no open question
  // and its new promise stays untouched.
  auto promise = std::move(*promise_);
  promise_.reset();
  emit changed();
  promise.setValue(std::move(id));
}

}  // namespace tw::views

#include "moc_slot_picker_prompt.cpp"
