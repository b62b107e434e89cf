/*
 * Forwards two window shortcuts to the system action notifier; handleClose gets false, handleExit
 * gets true.
 */
#include "shell/root_shortcuts.h"

#include "actions/system_action.h"

namespace tw {

void RootShortcuts::closeWindow() { container_.notifier(systemActionProvider).handleClose(false); }

void RootShortcuts::quit() { container_.notifier(systemActionProvider).handleExit(true); }

}  // namespace tw

#include "moc_root_shortcuts.cpp"
