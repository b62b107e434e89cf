// TrackerSnapshot: one answer's live connections, shared, so the road from the core's answer to
// the page's rows copies no record.
#pragma once

#include <memory>
#include <vector>

#include "models/app/tracker_info.h"

namespace tw {

using TrackerSnapshot = std::shared_ptr<const std::vector<TrackerInfo>>;

// A snapshot whose records are destroyed on a worker when its last holder lets go, wherever that
// is: ten thousand records take milliseconds to free, which the event loop does not pay.
TrackerSnapshot shareRecords(std::vector<TrackerInfo> records);

}  // namespace tw
