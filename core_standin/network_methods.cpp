// Network methods: route watching and checks, service checks and the outbound fetch.

#include <algorithm>
#include <chrono>

#include "background_tasks.h"
#include "core_state.h"
#include "core_fetch.h"
#include "running_state.h"
#include "text_util.h"

namespace standin {
namespace {

using Clock = std::chrono::steady_clock;

// The route of a request: through the named proxy, or by the rules when none is named.
Route routeOf(const CoreState& state, const std::string& proxyName, const std::string& host) {
  if (proxyName.empty()) return state.running.route(host, state.pinned, state.lastDelay);
  return state.running.resolve(proxyName, state.pinned, state.lastDelay);
}

Json hitOf(const std::string& host, const Route& route) {
  return Json{{"host", host}, {"proxy", route.chain.front()}, {"exit", route.chain.back()}};
}

Json chainsOf(const Route& route) {
  return Json(std::vector<std::string>(route.chain.rbegin(), route.chain.rend()));
}

std::string hostOf(const std::string& url) {
  try {
    return parseUrl(url).host;
  } catch (const FetchError&) {
    return {};
  }
}

void run(CoreState& state, std::function<void()> work) {
  if (state.tasks)
    state.tasks->run(std::move(work));
  else
    work();
}

Json checkRoutes(const Json& args, CoreState& state) {
  std::lock_guard lock(state.mutex);
  Json held = Json::array();
  const Json routes = args.is_object() ? args.value("routes", Json::array()) : Json::array();
  for (const auto& hits : routes) {
    bool holds = hits.is_array();
    for (const auto& hit : hits.is_array() ? hits : Json::array()) {
      const std::string proxy = hit.is_object() ? hit.value("proxy", "") : std::string();
      const std::string exit = hit.is_object() ? hit.value("exit", "") : std::string();
      holds = holds && state.running.knows(proxy) &&
              state.running.resolve(proxy, state.pinned, state.lastDelay).chain.back() == exit;
    }
    held.push_back(holds);
  }
  Json out = routeStamp(state);
  out["held"] = std::move(held);
  return out;
}

void serviceCheck(const Json& args, CoreState& state, Reply reply) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "serviceCheck needs an object");
  const std::string proxyName = args.value("proxy-name", "");
  const int timeout = static_cast<int>(
      std::clamp<std::int64_t>(args.value("timeout", std::int64_t(10000)), 1, 120000));
  std::vector<std::string> names;
  for (const auto& name : args.value("names", Json::array()))
    if (name.is_string()) names.push_back(name.get<std::string>());
  const Json probes = args.value("probes", Json::array());
  if (names.empty())
    for (const auto& probe : probes)
      if (probe.is_object()) names.push_back(probe.value("name", ""));
  run(state, [&state, reply, proxyName, timeout, names, probes]() {
    Json items = Json::array();
    for (const auto& name : names) {
      const auto probe = std::find_if(probes.begin(), probes.end(), [&](const Json& p) {
        return p.is_object() && p.value("name", "") == name;
      });
      Json item = {{"name", name}, {"status", "failed"}, {"checked-at", nowMs()}};
      if (probe == probes.end()) {
        items.push_back(item);  // a built-in service the stand-in has no probe for
        continue;
      }
      const std::string url = probe->value("url", "");
      const std::string host = hostOf(url);
      Route route;
      Egress egress;
      FetchRequest request;
      {
        std::lock_guard lock(state.mutex);
        route = routeOf(state, proxyName, host);
        egress = egressOf(state.running, route, state.dialDirect);
        request = coreFetchRequest(state, url, timeout);
        request.via = egress.upstream;
        item["core-epoch"] = state.coreEpoch;
        item["route-version"] = state.routeVersion;
      }
      request.followRedirects = probe->value("follow-redirects", false);
      item["chains"] = chainsOf(route);
      item["hits"] = Json::array({hitOf(host, route)});
      if (egress.kind != Egress::Kind::refused) {
        const auto start = Clock::now();
        try {
          const FetchResponse response = fetch(request);
          item["status"] =
              response.status <= probe->value("ok-max-status", 399) ? "available" : "unavailable";
          item["delay"] = std::max<std::int64_t>(
              1,
              std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        } catch (const FetchError& e) {
          item["status"] = e.kind() == FetchError::Kind::timeout ? "timeout" : "failed";
        }
      }
      item["checked-at"] = nowMs();
      items.push_back(std::move(item));
    }
    reply.result(items);
  });
}

void outboundIp(const Json& args, CoreState& state, Reply reply) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "outboundIp needs an object");
  const std::string proxyName = args.value("proxy-name", "");
  const int timeout = static_cast<int>(
      std::clamp<std::int64_t>(args.value("timeout", std::int64_t(10000)), 1, 120000));
  std::vector<std::pair<std::string, std::string>> headers;
  if (const auto given = args.find("headers"); given != args.end() && given->is_object())
    for (const auto& [name, value] : given->items())
      if (value.is_string()) headers.emplace_back(name, value.get<std::string>());
  const Json urls = args.value("urls", Json::array());
  run(state, [&state, reply, proxyName, timeout, headers, urls]() {
    Json result = {{"url", ""},
                   {"body", ""},
                   {"delay", 0},
                   {"chains", Json::array()},
                   {"error", "no URL to fetch"}};
    const auto start = Clock::now();
    for (const auto& entry : urls) {
      const std::string url = entry.is_string() ? entry.get<std::string>() : std::string();
      const std::string host = hostOf(url);
      Route route;
      Egress egress;
      FetchRequest request;
      {
        std::lock_guard lock(state.mutex);
        route = routeOf(state, proxyName, host);
        const auto left =
            timeout -
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        egress = egressOf(state.running, route, state.dialDirect);
        request = coreFetchRequest(state, url, static_cast<int>(std::max<long>(1, left)));
        request.via = egress.upstream;
        result["core-epoch"] = state.coreEpoch;
        result["route-version"] = state.routeVersion;
      }
      request.headers = headers;
      request.followRedirects = false;  // the caller reads status and headers as they came
      result["url"] = url;
      result["chains"] = chainsOf(route);
      result["hits"] = Json::array({hitOf(host, route)});
      result["node-hits"] = Json::array(
          {Json{{"host", host}, {"proxy", route.chain.back()}, {"exit", route.chain.back()}}});
      if (egress.kind == Egress::Kind::refused) {
        result["error"] = egress.refusal;
        continue;
      }
      try {
        const FetchResponse response = fetch(request);
        result["body"] = response.body;
        result["status-code"] = response.status;
        Json responseHeaders = Json::object();
        for (const auto& [name, value] : response.headers) responseHeaders[name] = value;
        result["headers"] = std::move(responseHeaders);
        result["delay"] = std::max<std::int64_t>(
            1, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
        result.erase("error");
        break;
      } catch (const FetchError& e) {
        result["error"] = "fetching " + url + " failed: " + e.what();
      }
    }
    reply.result(result);
  });
}

}  // namespace

void registerNetworkMethods(MethodTable& table) {
  table.add("watchRoute", [](const Json& args, CoreState& state) {
    std::lock_guard lock(state.mutex);
    state.watchingRoutes = args.is_boolean() && args.get<bool>();
    return routeStamp(state);
  });
  table.add("checkRoutes", checkRoutes);
  table.addAsync("serviceCheck", serviceCheck);
  table.addAsync("outboundIp", outboundIp);
}

}  // namespace standin
