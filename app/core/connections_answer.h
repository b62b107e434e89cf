// The core's answer to getConnections read from its bytes straight into TrackerInfo records.
#pragma once

// One pass over the text: each element of "result"."connections" is built as a small value,
// turned into its record and dropped, so the answer never exists as a whole tree and no tree is
// copied. Everything else of the answer ("id", "error", "file", the result's other keys) is
// kept as JSON. The same rules as the plain decode hold: strict UTF-8, the nesting bound, an
// object at the top, elements that are no objects skipped, an element that is no TrackerInfo
// fails the whole read.

#include <memory>
#include <string_view>
#include <vector>

#include "common/tracker_snapshot.h"
#include "models/app/tracker_info.h"
#include "record/json.h"

namespace tw::core {

struct ConnectionsAnswer {
  // The answer without the records: "result" holds the result's other keys (or the result
  // itself when it is no object).
  Json object;
  // The records of "result"."connections", in order; empty when there are none.
  std::vector<TrackerInfo> connections;
};

// Throws CoreFrameError for text that is no JSON object, and the record's error for an element
// that is no TrackerInfo.
ConnectionsAnswer readConnectionsAnswer(std::string_view text);

}  // namespace tw::core
