// The fetch settings every request the core makes for itself shares: extra CA, cancel at exit.
#pragma once

#include "background_tasks.h"
#include "core_state.h"
#include "http_fetch.h"

namespace standin {

// Reads only fields fixed at start, so no lock is needed.
inline FetchRequest coreFetchRequest(const CoreState& state, const std::string& url,
                                     int timeoutMs) {
  FetchRequest request;
  request.url = url;
  request.timeoutMs = timeoutMs;
  request.extraCaFile = state.extraCaFile;
  if (state.tasks) request.cancel = &state.tasks->stopping();
  return request;
}

}  // namespace standin
