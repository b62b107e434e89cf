// Small helpers the monitoring pages share: the clipboard copy with its confirmation, a status
// notice, and the clocks the pages read.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "platform/state/container.h"

namespace tw::monitoring {

// Writes the text to the clipboard, then says "Copied successfully".
void copyText(state::Container& container, const std::string& text);
// A plain notice through the application's messenger.
void notice(const QString& text);
void errorNotice(const QString& text);

// Microseconds on the scheduler's clock (virtual in tests), for the speed samples.
int64_t schedulerMicros();
// Microseconds since the epoch on the wall clock, for ages and durations.
int64_t wallMicros();

}  // namespace tw::monitoring
