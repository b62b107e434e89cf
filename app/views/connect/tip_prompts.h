// The home page's prompts through the root view's message dialogs.
#pragma once

#include <QPointer>

#include "shell/tip_dialog.h"
#include "views/connect/connect_flow.h"
#include "views/connect/connect_message.h"

namespace tw::connect {

// Both fail loudly while no dialog host is given (a view shown outside the root).
AskMessage tipAsk(const QPointer<TipDialog>& dialogs);
ConnectPorts::Alert tipAlert(const QPointer<TipDialog>& dialogs);

}  // namespace tw::connect
