// showScreenNotice: a short information notice of the account screens (a toast), and the logging of
// a screen operation's stray failure.
#pragma once

#include <QString>
#include <exception>

#include "platform/async/future.h"

namespace tw::views {

void showScreenNotice(const QString& text);

// Lets a started operation run on; a failure it still throws is logged, never dropped.
void detach(async::Future<void> operation, const char* what);

}  // namespace tw::views
