// A notice's mark-up as plain text, and the day a notice is dated by.
#pragma once

#include <QString>

#include "gateway/gateway_content_records.h"

namespace tw::views {

// Images become their alt text, links their text (and target when it differs); heading, quote
// and emphasis marks go; runs of blank lines shrink to one; the ends are trimmed.
QString noticePlainText(const QString& markup);

// The update time, else the creation time, as a local "YYYY-MM-DD"; empty without either.
QString noticeDate(const gateway::GatewayNotice& notice);

}  // namespace tw::views
