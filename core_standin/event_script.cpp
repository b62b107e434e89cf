/*
 * Loads a JSON list of steps and plays it on a background thread, sending through the server or
 * straight over the link. The destructor sets the stop flag and joins, so both referenced objects
 * must outlive the script.
 */
#include "event_script.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace standin {

EventScript::EventScript(const std::string& file, ProtocolServer& server, CoreLink& link)
    : server_(server), link_(link) {
  if (file.empty()) return;
  Json steps;
  try {
    std::ifstream in(file);
    steps = Json::parse(in);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "TarnwickCore: unreadable event script %s: %s\n", file.c_str(), e.what());
    return;
  }
  if (!steps.is_array()) return;
  thread_ = std::thread([this, steps = std::move(steps)]() mutable { run(std::move(steps)); });
}

EventScript::~EventScript() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void EventScript::run(Json steps) {
  for (const auto& step : steps) {
    // A step that is not an object ends the whole script, as does a failed send below.
    if (stop_ || !step.is_object()) return;
    if (step.contains("wait_ms")) {
      const auto end =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(step["wait_ms"].get<long>());
      // Sleeping in 5 ms slices lets the destructor interrupt a long pause.
      while (!stop_ && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } else if (step.contains("push")) {
      // A repeat of 0 or less sends nothing and moves on to the next step.
      const long repeat = step.value("repeat", 1L);
      for (long i = 0; i < repeat && !stop_; ++i)
        if (!server_.pushEvents(step["push"])) return;
    } else if (step.contains("frame")) {
      if (!link_.sendFrame(step["frame"].dump())) return;
    } else if (step.contains("raw") && step["raw"].is_string()) {
      if (!link_.sendFrame(step["raw"].get<std::string>())) return;
    }
  }
}

}  // namespace standin
