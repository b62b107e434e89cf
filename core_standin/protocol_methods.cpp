// The methods every core session needs before any proxy state exists.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core_state.h"

namespace standin {

void registerProtocolMethods(MethodTable& table) {
  table.add("getIsInit", [](const Json&, CoreState& state) {
    std::lock_guard lock(state.mutex);
    return Json(state.initialised);
  });
  table.add("initClash", [](const Json& args, CoreState& state) {
    if (!args.is_object() || !args.contains("home-dir") || !args["home-dir"].is_string())
      throw MethodError("invalid_arguments", "initClash needs a \"home-dir\" text");
    std::lock_guard lock(state.mutex);
    state.homeDir = args["home-dir"].get<std::string>();
    if (args.contains("version") && args["version"].is_string())
      state.version = args["version"].get<std::string>();
    state.initialised = true;
    return Json(true);
  });
  table.add("startLog", [](const Json&, CoreState& state) {
    std::lock_guard lock(state.mutex);
    state.logging = true;
    return Json(true);
  });
  table.add("stopLog", [](const Json&, CoreState& state) {
    std::lock_guard lock(state.mutex);
    state.logging = false;
    return Json(true);
  });
  // A developer tool: the answer goes out, then the process dies as a crash would.
  table.addAsync("crash", [](const Json&, CoreState&, Reply reply) {
    reply.result(true);
    std::_Exit(70);
  });
  table.add("forceGc", [](const Json&, CoreState&) { return Json(nullptr); });
  table.add("getMemoryStats", [](const Json&, CoreState&) {
    long pages = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> pages;  // second field: resident pages
    return Json{{"rss", pages * 4096}};
  });
}

}  // namespace standin
