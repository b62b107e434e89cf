// Field readers shared by the records: maps as read, instants written in UTC.
#pragma once

#include "models/app/date_time.h"
#include "record/record.h"

namespace tw {

// A JSON object as read; anything else is a type error.
inline Json readObject(const Json& j) {
  if (!j.is_object()) detail::throwTypeError(j, "a map");
  return j;
}

// For instants that came from the core with a zone: written back with "Z".
inline Json writeUtc(const Timestamp& t) { return t.toUtcJson(); }

}  // namespace tw
