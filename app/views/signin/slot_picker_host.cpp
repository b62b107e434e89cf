#include "views/signin/slot_picker_host.h"

namespace tw::views {

void SlotPickerHost::setPrompt(SlotPickerPrompt* prompt) {
  if (prompt_ == prompt) return;
  disconnect(requested_);
  prompt_ = prompt;
  if (prompt)
    requested_ = connect(prompt, &SlotPickerPrompt::requested, this, &SlotPickerHost::show);
  emit changed();
}

void SlotPickerHost::show() {
  QPointer<SlotPickerPrompt> prompt = prompt_;
  if (!prompt) return;
  if (!dialog_) {
    prompt->cancel();
    return;
  }
  dialogs()
      ->open(dialog_, {{"explanation", prompt->explanation()},
                       {"devices", QVariant::fromValue<QObject*>(prompt->devicesModel())}})
      .then([prompt](const QVariant& result) {
        if (!prompt) return;
        if (result.metaType() == QMetaType::fromType<QString>())
          prompt->choose(result.toString());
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
