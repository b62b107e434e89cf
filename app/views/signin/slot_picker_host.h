// SlotPickerHost: shows the full-slot device picker whenever its prompt asks, through the dialog
// port, and answers the prompt with the chosen device's id, or with none when the picker is
// cancelled, dismissed or cannot be shown.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "viewkit/view_model.h"
#include "views/shared/slot_picker_prompt.h"

namespace tw::views {

class SlotPickerHost : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::views::SlotPickerPrompt* prompt READ prompt WRITE setPrompt NOTIFY changed FINAL)

 public:
  using ViewModel::ViewModel;

  SlotPickerPrompt* prompt() const { return prompt_; }
  void setPrompt(SlotPickerPrompt* prompt);

 signals:
  void changed();

 private:
  void show();

  QPointer<SlotPickerPrompt> prompt_;
  QMetaObject::Connection requested_;
};

}  // namespace tw::views
