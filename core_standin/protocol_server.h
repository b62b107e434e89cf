// The stand-in's protocol loop: reads calls, answers them (late ones on a timer thread), spills big
// answers.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "core_link.h"
#include "core_state.h"
#include "standin_hooks.h"

namespace standin {

class ProtocolServer {
 public:
  ProtocolServer(const Hooks& hooks, CoreLink& link, const MethodTable& methods, CoreState& state);
  ~ProtocolServer();
  ProtocolServer(const ProtocolServer&) = delete;
  ProtocolServer& operator=(const ProtocolServer&) = delete;

  // Handles one received frame.
  void handleFrame(const std::vector<std::uint8_t>& bytes);
  // The test hooks that act right after connecting.
  void sendConnectHooks();
  // Pushes one "message" callback carrying the given events.
  bool pushEvents(const Json& events);

  // Writes a response object, through a spill file when it is over the threshold.
  bool sendResponse(const Json& response);

 private:
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    std::uint64_t sequence;
    Json response;
    bool operator>(const Delayed& other) const {
      return due != other.due ? due > other.due : sequence > other.sequence;
    }
  };

  Json answer(const Json& id, const std::string& method, const Json& arguments);
  // Runs an answer-later handler; its reply goes out through deliver.
  void answerLater(const Json& id, const std::string& method, const Json& arguments,
                   const AsyncMethodHandler& handler);
  // Sends now, or after the method's delay hook.
  void deliver(const std::string& method, Json response);
  std::string spillDirectory();
  std::string writeSpill(const std::string& stem, const std::string& text);
  void runTimers();
  void loadResults();

  const Hooks& hooks_;
  CoreLink& link_;
  const MethodTable& methods_;
  CoreState& state_;
  Json canned_ = Json::object();
  std::ofstream trace_;
  bool oversizeSent_ = false;  // read loop only
  std::uint64_t spillCounter_ = 0;
  std::mutex spillMutex_;

  std::mutex timerMutex_;
  std::condition_variable timerWake_;
  std::priority_queue<Delayed, std::vector<Delayed>, std::greater<>> delayed_;
  std::uint64_t sequence_ = 0;
  bool stopping_ = false;
  std::thread timerThread_;
};

}  // namespace standin
