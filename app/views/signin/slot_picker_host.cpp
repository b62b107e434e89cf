/*
 * Connects a slot picker prompt to the dialog port: a request opens the device list, and the
 * outcome goes back to the prompt as a choice or a cancellation.
 */
#include "views/signin/slot_picker_host.h"

#include "l10n/app_localizations.h"

namespace tw::views {

void SlotPickerHost::setPrompt(SlotPickerPrompt* prompt) {
  if (prompt_ == prompt) return;
  // Otherwise the former prompt could still open the picker here.
  disconnect(requested_);
  prompt_ = prompt;
  if (prompt)
    requested_ = connect(prompt, &SlotPickerPrompt::requested, this, &SlotPickerHost::show);
  emit changed();
}

void SlotPickerHost::show() {
  // Held weakly, as the dialog may outlast the prompt.
  QPointer<SlotPickerPrompt> prompt = prompt_;
  if (!prompt) return;
  const auto l10n = currentAppLocalizations();
  if (!l10n) {
    // The prompt still gets an answer when no texts are available.
    prompt->cancel();
    return;
  }
  dialogs()
      ->pickRow({l10n->gatewaySlotFullTitle(), prompt->explanation(), prompt->devicesModel(),
                 l10n->replace()})
      .then([prompt](const std::optional<QString>& device) {
        if (!prompt) return;
        if (device)
          prompt->choose(*device);
        else
          prompt->cancel();
      })
      .catchError([prompt](std::exception_ptr) {
        if (prompt) prompt->cancel();
      })
      .ignore();
}

}  // namespace tw::views

#include "moc_slot_picker_host.cpp"
