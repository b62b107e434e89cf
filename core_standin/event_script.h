// A script of frames the stand-in pushes after connecting (TARNWICK_CORE_EVENTS).
#pragma once

// The file holds a JSON list of steps, run in order on their own thread:
//   {"push": <event or list of events>, "repeat": N}   N "message" callbacks (default 1)
//   {"frame": <object>}                                 one frame exactly as given
//   {"raw": "text"}                                     one frame with these bytes
//   {"wait_ms": N}                                      a pause

#include <atomic>
#include <string>
#include <thread>

#include "protocol_server.h"

namespace standin {

class EventScript {
 public:
  EventScript(const std::string& file, ProtocolServer& server, CoreLink& link);
  ~EventScript();
  EventScript(const EventScript&) = delete;
  EventScript& operator=(const EventScript&) = delete;

 private:
  void run(Json steps);

  ProtocolServer& server_;
  CoreLink& link_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace standin
