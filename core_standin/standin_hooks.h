// Test hooks of TarnwickCore, read once from the environment at start.
#pragma once

// clang-format off
// TARNWICK_CORE_NO_CONNECT=1          never connect (stays up until SIGTERM or the exit timer)
// TARNWICK_CORE_IGNORE_SIGTERM=1      SIGTERM does nothing
// TARNWICK_CORE_EXIT_AFTER_MS=N       exit N ms after start, code TARNWICK_CORE_EXIT_CODE
//                                     (default 3)
// TARNWICK_CORE_DELAY_MS=m=ms,...     answer method m only after ms (later calls may overtake it)
// TARNWICK_CORE_SILENT=m,...          never answer these methods
// TARNWICK_CORE_SPILL_THRESHOLD=N     answers longer than N bytes go to a spill file
//                                     (default 1 MiB)
// TARNWICK_CORE_SPILL_DIR=path        where spill files go (default <home-dir>/responses)
// TARNWICK_CORE_HOME=path             home dir before initClash names one
// TARNWICK_CORE_RESULTS=file          JSON object: method -> {"result": v} or {"error": {...}}
// TARNWICK_CORE_MALFORMED=kind        right after connecting send one bad frame:
//                                     text (not JSON), utf8 (bad UTF-8), array (not an object);
//                                     or oversize: a length over the cap in place of the first
//                                     answer (the client drops us)
// TARNWICK_CORE_UNKNOWN_ID=kind       right after connecting answer an id nobody asked for:
//                                     plain, result (result names a spill file), file (spilled)
// TARNWICK_CORE_EVENTS=file           a script of frames to push after connecting (event_script.h)
// TARNWICK_CORE_TRACE=file            append every received frame, one per line
// TARNWICK_CORE_CONNECT_RETRY_MS=N    how long to retry the first connect (default 3000)
// TARNWICK_CORE_PORT_FILE=file        write the mixed port's bound number here whenever it
//                                     (re)binds
// TARNWICK_CORE_CA_FILE=file          one more CA (PEM) the core's own fetches trust, besides
//                                     the system's; TARNWICK_GATEWAY_CA (comma-separated files,
//                                     as the client reads it) is trusted as well
// TARNWICK_CORE_DIAL_DIRECT=1         outbounds of a protocol this core cannot speak (every type
//                                     but direct and reject) are dialled DIRECT, not refused
// TARNWICK_CORE_CONNECTIONS=N         getConnections also lists N made-up live connections whose
//                                     totals grow with time (closable like real ones)
// TARNWICK_CORE_LOG_RATE=N            N made-up log lines a second while the log is switched on
// TARNWICK_CORE_RUNNING_FILE=file     write the running configuration here (JSON) whenever it is
//                                     loaded or changed in place
// clang-format on

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace standin {

struct Hooks {
  bool neverConnect = false;
  bool ignoreSigterm = false;
  std::optional<std::int64_t> exitAfterMs;
  int exitCode = 3;
  std::map<std::string, std::int64_t> delayMs;
  std::set<std::string> silent;
  std::size_t spillThreshold = 1024 * 1024;
  std::string spillDir;
  std::string homeDir;
  std::string resultsFile;
  std::string malformed;
  std::string unknownId;
  std::string eventsFile;
  std::string traceFile;
  std::int64_t connectRetryMs = 3000;
  std::string portFile;
  std::string runningFile;
  std::string caFile;
  bool dialDirect = false;
  int syntheticConnections = 0;
  int logsPerSecond = 0;

  static Hooks fromEnvironment();
};

}  // namespace standin
