#include "protocol_server.h"

#include <cctype>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <sstream>

#include "private_files.h"
#include "quor_api/frame_codec.h"

namespace standin {

ProtocolServer::ProtocolServer(const Hooks& hooks, CoreLink& link, const MethodTable& methods,
                               CoreState& state)
    : hooks_(hooks), link_(link), methods_(methods), state_(state) {
  if (!hooks_.traceFile.empty()) trace_.open(hooks_.traceFile, std::ios::app);
  state_.homeDir = hooks_.homeDir;
  state_.pushEvent = [this](const Json& event) { pushEvents(event); };
  state_.writeSpill = [this](const std::string& stem, const std::string& text) {
    return writeSpill(stem, text);
  };
  loadResults();
  timerThread_ = std::thread([this] { runTimers(); });
}

ProtocolServer::~ProtocolServer() {
  {
    std::lock_guard lock(timerMutex_);
    stopping_ = true;
  }
  timerWake_.notify_all();
  timerThread_.join();
}

void ProtocolServer::loadResults() {
  if (hooks_.resultsFile.empty()) return;
  std::ifstream in(hooks_.resultsFile);
  try {
    canned_ = Json::parse(in);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "TarnwickCore: unreadable results file %s: %s\n",
                 hooks_.resultsFile.c_str(), e.what());
  }
  if (!canned_.is_object()) canned_ = Json::object();
}

void ProtocolServer::handleFrame(const std::vector<std::uint8_t>& bytes) {
  if (trace_) {
    trace_.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    trace_ << '\n';
    trace_.flush();
  }
  Json frame;
  try {
    frame = Json::parse(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "TarnwickCore: dropped an undecodable frame: %s\n", e.what());
    return;
  }
  if (!frame.is_object() || !frame.contains("method") || !frame["method"].is_string())
    return;  // the client never sends responses; anything else is noise
  const std::string method = frame["method"].get<std::string>();
  const Json id = frame.value("id", Json());
  if (hooks_.malformed == "oversize" && !oversizeSent_) {
    // Sent in place of the first answer, so the client drops us with that call pending.
    oversizeSent_ = true;
    std::uint8_t header[quor::frame::kHeaderBytes];
    quor::frame::writeHeader(header, quor::frame::kMaxFrameBytes + 1);
    link_.sendRaw(std::string_view(reinterpret_cast<const char*>(header), sizeof header));
    return;
  }
  if (hooks_.silent.count(method)) return;
  const Json arguments = frame.value("arguments", Json());
  if (const AsyncMethodHandler* later = methods_.findAsync(method);
      later && !canned_.contains(method))
    answerLater(id, method, arguments, *later);
  else
    deliver(method, answer(id, method, arguments));
  bool logging;
  {
    std::lock_guard lock(state_.mutex);
    logging = state_.logging;
  }
  if (logging && method != "startLog")
    pushEvents(Json{{"type", "log"},
                    {"data", {{"LogLevel", "debug"}, {"Payload", "[TarnwickCore] " + method}}}});
}

void ProtocolServer::deliver(const std::string& method, Json response) {
  const auto delay = hooks_.delayMs.find(method);
  if (delay == hooks_.delayMs.end() || delay->second <= 0) {
    sendResponse(response);
    return;
  }
  std::lock_guard lock(timerMutex_);
  delayed_.push(Delayed{std::chrono::steady_clock::now() + std::chrono::milliseconds(delay->second),
                        sequence_++, std::move(response)});
  timerWake_.notify_all();
}

void ProtocolServer::answerLater(const Json& id, const std::string& method, const Json& arguments,
                                 const AsyncMethodHandler& handler) {
  auto answered = std::make_shared<std::atomic<bool>>(false);
  auto frameOf = [id]() {
    Json response = Json::object();
    if (!id.is_null()) response["id"] = id;
    return response;
  };
  Reply reply;
  reply.result = [this, method, answered, frameOf](Json result) {
    if (answered->exchange(true)) return;
    Json response = frameOf();
    response["result"] = std::move(result);
    deliver(method, std::move(response));
  };
  reply.error = [this, method, answered, frameOf](const std::string& code,
                                                  const std::string& message) {
    if (answered->exchange(true)) return;
    Json response = frameOf();
    response["error"] = {{"code", code}, {"message", message}, {"details", nullptr}};
    deliver(method, std::move(response));
  };
  try {
    handler(arguments, state_, reply);
  } catch (const MethodError& e) {
    reply.error(e.code(), e.what());
  } catch (const std::exception& e) {
    reply.error("internal_error", e.what());
  }
}

Json ProtocolServer::answer(const Json& id, const std::string& method, const Json& arguments) {
  Json response = Json::object();
  if (!id.is_null()) response["id"] = id;
  if (const auto it = canned_.find(method); it != canned_.end() && it->is_object()) {
    if (it->contains("error"))
      response["error"] = (*it)["error"];
    else
      response["result"] = it->value("result", Json());
    return response;
  }
  const MethodHandler* handler = methods_.find(method);
  if (!handler) {
    response["error"] = {{"code", "unsupported_method"},
                         {"message", "TarnwickCore does not serve " + method},
                         {"details", nullptr}};
    return response;
  }
  try {
    response["result"] = (*handler)(arguments, state_);
  } catch (const MethodError& e) {
    response["error"] = {{"code", e.code()}, {"message", e.what()}, {"details", e.details()}};
  } catch (const std::exception& e) {
    response["error"] = {{"code", "internal_error"}, {"message", e.what()}, {"details", nullptr}};
  }
  return response;
}

bool ProtocolServer::sendResponse(const Json& response) {
  std::string text = response.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > hooks_.spillThreshold) {
    const std::string stem = response.contains("id") && response["id"].is_string()
                                 ? response["id"].get<std::string>()
                                 : std::string("answer");
    const std::string path = writeSpill(stem, text);
    if (!path.empty()) {
      Json stub = Json::object();
      if (response.contains("id")) stub["id"] = response["id"];
      stub["file"] = path;
      text = stub.dump();
    }
  }
  return link_.sendFrame(text);
}

std::string ProtocolServer::spillDirectory() {
  if (!hooks_.spillDir.empty()) return hooks_.spillDir;
  std::lock_guard lock(state_.mutex);
  const std::string home =
      state_.homeDir.empty() ? std::filesystem::temp_directory_path().string() : state_.homeDir;
  return (std::filesystem::path(home) / "responses").string();
}

std::string ProtocolServer::writeSpill(const std::string& stem, const std::string& text) {
  const std::filesystem::path folder = spillDirectory();
  std::uint64_t number;
  {
    std::lock_guard lock(spillMutex_);
    number = ++spillCounter_;
  }
  std::string safeStem;
  for (const char c : stem) safeStem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  const auto path = folder / (safeStem + "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(number) + ".json");
  // Answers carry proxy passwords: owner-only, whatever the umask.
  try {
    makePrivateFolders(folder);
    std::error_code ec;
    std::filesystem::remove(path, ec);  // a leftover of an earlier run with the same pid
    writeNewPrivateFile(path, text);
  } catch (const std::exception&) {
    return {};
  }
  return std::filesystem::absolute(path).string();
}

bool ProtocolServer::pushEvents(const Json& events) {
  // Log lines may carry bytes from the network: invalid UTF-8 is replaced, never thrown.
  return link_.sendFrame(Json{{"method", "message"}, {"arguments", events}}.dump(
      -1, ' ', false, Json::error_handler_t::replace));
}

void ProtocolServer::sendConnectHooks() {
  const std::string& kind = hooks_.malformed;
  if (kind == "text")
    link_.sendFrame("this is not json");
  else if (kind == "utf8")
    link_.sendFrame("{\"id\":\"1\",\"result\":\"\xff\xfe\"}");
  else if (kind == "array")
    link_.sendFrame("[1,2,3]");

  const std::string& unknown = hooks_.unknownId;
  if (unknown == "plain") {
    link_.sendFrame(R"({"id":"unknown","result":true})");
  } else if (unknown == "result" || unknown == "file") {
    const std::string path = writeSpill("unknown", R"({"id":"unknown","result":true})");
    Json response = {{"id", "unknown"}};
    response[unknown == "file" ? "file" : "result"] = path;
    link_.sendFrame(response.dump());
  }
}

void ProtocolServer::runTimers() {
  std::unique_lock lock(timerMutex_);
  for (;;) {
    if (stopping_) return;
    if (delayed_.empty()) {
      timerWake_.wait(lock);
      continue;
    }
    const auto due = delayed_.top().due;
    if (std::chrono::steady_clock::now() < due) {
      timerWake_.wait_until(lock, due);
      continue;
    }
    Json response = delayed_.top().response;
    delayed_.pop();
    lock.unlock();
    sendResponse(response);
    lock.lock();
  }
}

}  // namespace standin
