// Proxy methods: the groups and proxies snapshot, selection, delay tests, checks and share links.

#include <algorithm>

#include "background_tasks.h"
#include "core_state.h"
#include "core_fetch.h"
#include "proxy_checks.h"
#include "running_state.h"
#include "share_links.h"
#include "text_util.h"

namespace standin {
namespace {

// The names the client's records know the types by.
std::string apiType(const std::string& type) {
  // Function-local static, so the map is built once on the first call and shared by later ones.
  static const std::map<std::string, std::string> names = {{"ss", "Shadowsocks"},
                                                           {"ssr", "ShadowsocksR"},
                                                           {"vmess", "Vmess"},
                                                           {"vless", "Vless"},
                                                           {"trojan", "Trojan"},
                                                           {"hysteria", "Hysteria"},
                                                           {"hysteria2", "Hysteria2"},
                                                           {"tuic", "Tuic"},
                                                           {"socks5", "Socks5"},
                                                           {"http", "Http"},
                                                           {"snell", "Snell"},
                                                           {"wireguard", "WireGuard"},
                                                           {"ssh", "Ssh"},
                                                           {"anytls", "AnyTLS"},
                                                           {"direct", "Direct"},
                                                           {"reject", "Reject"},
                                                           {"reject-drop", "RejectDrop"},
                                                           {"pass", "Pass"},
                                                           {"compatible", "Compatible"},
                                                           {"select", "Selector"},
                                                           {"url-test", "URLTest"},
                                                           {"fallback", "Fallback"},
                                                           {"load-balance", "LoadBalance"},
                                                           {"relay", "Relay"}};
  // A type missing from the table is passed through as spelled: "ss" becomes "Shadowsocks", while
  // "mieru" stays "mieru".
  const auto it = names.find(type);
  return it == names.end() ? type : it->second;
}

// Reads lastDelay, so the caller must hold state.mutex, as getProxies does. A name that has not
// been tested gives an empty array. The failure values -1 and -2 are raised to 0, so a stored 120
// is shown as 120 and a time-out as 0.
Json history(const CoreState& state, const std::string& name) {
  const auto it = state.lastDelay.find(name);
  if (it == state.lastDelay.end()) return Json::array();
  return Json::array({Json{{"time", isoNow()}, {"delay", std::max<std::int64_t>(0, it->second)}}});
}

// The whole snapshot is built under one lock, so the groups, their current members and the delays
// all belong to the same moment. "proxies" is keyed by name, while "all" keeps the listing order,
// with the proxies first and the groups after them.
Json getProxies(const Json&, CoreState& state) {
  std::lock_guard lock(state.mutex);
  const RunningConfig& running = state.running;
  Json proxies = Json::object();
  Json all = Json::array();
  // By name, as the core reports them: a name two providers share shows its first holder (the
  // configuration's own comes first) and a group's name shows the group, listed once; each group
  // still routes through its own member.
  for (const auto& proxy : running.proxies()) {
    // The group test comes before the entry is built, so a proxy that shares a group's name is not
    // added to "all" here; the group loop below adds that name.
    if (proxies.contains(proxy.name) || running.group(proxy.name)) continue;
    Json entry = {{"name", proxy.name},
                  {"type", apiType(proxy.type)},
                  {"udp", proxy.udp},
                  {"history", history(state, proxy.name)}};
    if (!proxy.provider.empty()) entry["provider-name"] = proxy.provider;
    // The type is checked before the read because get<std::string>() throws on a value that is not
    // a string, which would fail the whole snapshot for one odd definition.
    if (const auto d = proxy.definition.find("dialer-proxy");
        d != proxy.definition.end() && d->is_string())
      entry["dialer-proxy"] = d->get<std::string>();
    proxies[proxy.name] = std::move(entry);
    all.push_back(proxy.name);
  }
  for (const auto& group : running.groups()) {
    // "now" is worked out on each call from the pins and the last delays, not stored with the
    // group, so it reflects every changeProxy and delay test finished before the lock was taken.
    Json entry = {{"name", group.name},
                  {"type", apiType(group.type)},
                  {"udp", true},
                  {"all", group.memberNames()},
                  {"now", running.current(group, state.pinned, state.lastDelay)},
                  {"hidden", group.hidden},
                  {"history", history(state, group.name)}};
    // Optional settings are left out when unset, not sent as empty values, so a timeout of 0
    // produces no "timeout" key.
    if (!group.testUrl.empty()) entry["testUrl"] = group.testUrl;
    if (group.timeout > 0) entry["timeout"] = group.timeout;
    if (!group.icon.empty()) entry["icon"] = group.icon;
    proxies[group.name] = std::move(entry);
    all.push_back(group.name);
  }
  return Json{{"proxies", std::move(proxies)}, {"all", std::move(all)}};
}

// Pins a member of a selector group. An unknown group, a group of another type and an unknown
// member are all ordinary answers with a message and changed=false; they leave the state as it
// was.
Json changeProxy(const Json& args, CoreState& state) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "changeProxy needs an object");
  const std::string groupName = args.value("group-name", "");
  const std::string proxyName = args.value("proxy-name", "");
  // Both are filled under the lock and used after it, so that the event can be pushed once the
  // mutex is released.
  bool watching;
  Json stamp;
  {
    std::lock_guard lock(state.mutex);
    const GroupEntry* group = state.running.group(groupName);
    if (!group) return Json{{"message", "no proxy group named " + groupName}, {"changed", false}};
    if (group->type != "select")
      return Json{{"message", groupName + " is not a selector group"}, {"changed", false}};
    if (!group->member(proxyName))
      return Json{{"message", proxyName + " is not in " + groupName}, {"changed", false}};
    // Must be read before the pin is written: current() takes the pins into account, so afterwards
    // the old member could no longer be compared with the new one.
    const std::string before = state.running.current(*group, state.pinned, state.lastDelay);
    // The pin is stored even when the member is already the current one. In that case the route is
    // the same, so the version stays put and no event goes out.
    state.pinned[groupName] = proxyName;
    if (before == proxyName) return Json{{"message", ""}, {"changed", false}};
    // The version is raised and the stamp taken under the same lock, so another change cannot slip
    // in between and the event describes this one.
    ++state.routeVersion;
    watching = state.watchingRoutes;
    stamp = routeStamp(state);
  }
  if (watching) state.push("routeChanged", stamp);
  return Json{{"message", ""}, {"changed", true}};
}

// Times one request through `route`; the delay in ms, -1 on a time-out, -2 on any other failure.
std::int64_t measure(CoreState& state, const Route& route, const std::string& url, int timeoutMs,
                     std::string& error) {
  // The lock is held only while the route is turned into an egress. The request itself may last
  // for the whole timeout and must not block the other methods that need state.mutex.
  Egress egress;
  {
    std::lock_guard lock(state.mutex);
    egress = egressOf(state.running, route, state.dialDirect);
  }
  // A refused egress sends nothing; its reason becomes the error text and the result is -2, as for
  // a failed request.
  if (egress.kind == Egress::Kind::refused) {
    error = egress.refusal;
    return -2;
  }
  FetchRequest request = coreFetchRequest(state, url, timeoutMs);
  request.via = egress.upstream;
  // With redirects off, the figure covers one exchange only. The status is not looked at, so a 302
  // or a 404 still counts as a working route.
  request.followRedirects = false;
  try {
    return fetch(request).headerMs;
  } catch (const FetchError& e) {
    error = e.what();
    return e.kind() == FetchError::Kind::timeout ? -1 : -2;
  }
}

// Resolves the name and the address under the lock, then times the request in a task. An unknown
// name is not an exception: it takes the same path and is answered with -2.
void asyncTestDelay(const Json& args, CoreState& state, Reply reply) {
  if (!args.is_object()) throw MethodError("invalid_arguments", "asyncTestDelay needs an object");
  const std::string name = args.value("proxy-name", "");
  const std::int64_t timeout = args.value("timeout", std::int64_t(5000));
  std::string url = args.value("test-url", "");
  Route route;
  bool known;
  {
    std::lock_guard lock(state.mutex);
    known = state.running.knows(name);
    // The route is fixed here, before the task starts, so a selection changed in the meantime
    // affects neither the route measured nor the names that receive the result.
    if (known) route = state.running.resolve(name, state.pinned, state.lastDelay);
    // The address is chosen in order: the caller's, then the group's own, then the default. A
    // plain proxy has no group entry and goes straight to the default.
    if (url.empty()) {
      const GroupEntry* group = state.running.group(name);
      url = group && !group->testUrl.empty() ? group->testUrl : state.defaultTestUrl;
    }
  }
  // Everything but the state is captured by value, because the task may run after this function
  // has returned. The state is held by reference and must outlive the task.
  auto work = [&state, reply, name, url, route, known, timeout]() {
    std::string error = known ? std::string() : "no proxy named " + name;
    // The timeout is clamped while still 64 bits wide, so the cast to int cannot lose anything: 0
    // becomes 1 and 90000 becomes 60000.
    const std::int64_t value =
        known ? measure(state, route, url,
                        static_cast<int>(std::clamp<std::int64_t>(timeout, 1, 60000)), error)
              : -2;
    bool logging;
    {
      // The value is stored for every name in the route's chain, not just the one asked for, so
      // those entries all show the same result. Failures are stored too and replace an earlier
      // good delay.
      std::lock_guard lock(state.mutex);
      if (known)
        for (const auto& step : route.chain) state.lastDelay[step] = value;
      logging = state.logging;
    }
    const Json delay = {{"name", name}, {"url", url}, {"value", value}};
    if (logging && !error.empty())
      state.push("log", Json{{"LogLevel", "warning"},
                             {"Payload", "delay test of " + name + " failed: " + error}});
    // The event and the reply carry the same object, and the event is pushed first.
    state.push("delay", delay);
    reply.result(delay);
  };
  // Without a task runner the work runs on the calling thread, so the reply is given before this
  // function returns. No lock may be held here, since the work takes state.mutex itself.
  if (state.tasks)
    state.tasks->run(work);
  else
    work();
}

// One text per element: `check` of each, in order.
template <class Check>
Json perElement(const Json& args, const char* method, Check check) {
  if (!args.is_array())
    throw MethodError("invalid_arguments", std::string(method) + " needs a list");
  Json out = Json::array();
  // Each input element gives exactly one output element, so the caller can match result i to input
  // i.
  for (const auto& element : args) out.push_back(check(element));
  return out;
}

}  // namespace

// Methods added with add() return their answer; those added with addAsync() receive a Reply and
// may answer later, from a task.
void registerProxyMethods(MethodTable& table) {
  table.add("getProxies", getProxies);
  table.add("changeProxy", changeProxy);
  table.addAsync("asyncTestDelay", asyncTestDelay);
  table.add("validateProxies", [](const Json& args, CoreState&) {
    return perElement(args, "validateProxies",
                      [](const Json& proxy) { return proxyProblem(proxy); });
  });
  // A filter that is not a string gets a message in its own slot, so one bad element does not fail
  // the others or shift their positions.
  table.add("validateFilters", [](const Json& args, CoreState&) {
    return perElement(args, "validateFilters", [](const Json& filter) {
      return filter.is_string() ? filterProblem(filter.get<std::string>())
                                : std::string("a filter must be a text");
    });
  });
  table.add("encodeShareLinks", [](const Json& args, CoreState&) {
    return perElement(args, "encodeShareLinks",
                      [](const Json& proxy) { return encodeShareLink(proxy); });
  });
  // An element that is not a string gives an empty list, which keeps the outer list the same
  // length as the input.
  table.add("decodeShareLinks", [](const Json& args, CoreState&) {
    return perElement(args, "decodeShareLinks", [](const Json& text) {
      return text.is_string() ? Json(decodeShareLinks(text.get<std::string>())) : Json::array();
    });
  });
}

}  // namespace standin
