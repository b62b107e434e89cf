/*
 * Turns a set of service targets into one request to the core and its answers into `ServiceCheck`
 * records keyed by target. `checkServices` sends ids, plus the probes of targets that carry their
 * own, then matches each answer by name and converts it through `ServiceCheck::of`. The built-in
 * table serves both as the fallback index and as the list of known icons. Nothing here keeps state
 * between calls apart from that table.
 */
#include "desktop/service_probe.h"

#include <algorithm>
#include <set>

namespace tw::desktop {

namespace {
// Indexed by the numeric value of `ServiceProbeStatus`, so the order must match the enum. A new
// status needs an entry here and a higher bound in `serviceProbeStatusById`.
constexpr const char* kStatusIds[] = {
    "available",          "unavailable",    "restricted",  "disallowed-isp", "blocked",
    "unsupported-region", "originals-only", "coming-soon", "timeout",        "failed"};
}

const char* serviceProbeStatusId(ServiceProbeStatus s) { return kStatusIds[static_cast<int>(s)]; }

ServiceProbeStatus serviceProbeStatusById(const std::string& id) {
  for (int i = 0; i < 10; ++i)
    if (id == kStatusIds[i]) return static_cast<ServiceProbeStatus>(i);
  return ServiceProbeStatus::failed;
}

const std::vector<ServiceTarget>& builtinServiceTargets() {
  // Built once on first use and kept for the run, so the returned reference stays valid.
  static const std::vector<ServiceTarget> targets = [] {
    const char* rows[][3] = {{"google", "Google", "google"},
                             {"github", "GitHub", "github"},
                             {"youtube", "YouTube", "youtube"},
                             {"chatgpt", "ChatGPT", "openai"},
                             {"claude", "Claude", "claude"},
                             {"gemini", "Gemini", "gemini"},
                             {"netflix", "Netflix", "netflix"},
                             {"disney-plus", "Disney+", "disneyplus"},
                             {"prime-video", "Prime Video", "primevideo"},
                             {"spotify", "Spotify", "spotify"},
                             {"tiktok", "TikTok", "tiktok"},
                             {"discord", "Discord", "discord"},
                             {"bilibili", "Bilibili", "bilibili"}};
    std::vector<ServiceTarget> out;
    for (const auto& r : rows)
      out.push_back(ServiceTarget{r[0], r[1], std::string(r[2]), std::nullopt});
    return out;
  }();
  return targets;
}

ServiceCheck ServiceCheck::of(const ServiceCheckItem& item) {
  ServiceCheck c;
  c.status = serviceProbeStatusById(item.status);
  // A delay below 1 counts as no measurement: 0 leaves `delay` empty, 35 is kept. `checkedAt`
  // follows the same rule, which keeps a zero from showing as a 1970 date.
  if (item.delay >= 1) c.delay = item.delay;
  c.chains = item.chains;
  if (!item.region.empty()) c.region = item.region;
  if (item.checkedAt >= 1)
    c.checkTime = QDateTime::fromMSecsSinceEpoch(item.checkedAt).toLocalTime();
  c.coreEpoch = item.coreEpoch;
  c.routeVersion = item.routeVersion;
  c.hits = item.hits;
  return c;
}

std::string ServiceCheck::toString() const {
  return std::string("ServiceCheck(") + serviceProbeStatusId(status) +
         ", delay: " + (delay ? std::to_string(*delay) : "null") +
         ", node: " + node().value_or("null") + ", region: " + region.value_or("null") + ")";
}

async::Future<std::map<ServiceTarget, ServiceCheck>> checkServices(
    const ServiceCheckCall& core, std::string proxyName, std::vector<ServiceTarget> targets,
    std::chrono::milliseconds timeout) {
  ServiceCheckParams params;
  params.proxyName = proxyName;
  params.timeout = timeout.count();
  for (const auto& t : targets) {
    params.names.push_back(t.id);
    // Only targets with their own probe add one; the others go by name alone, so `probes` can be
    // shorter than `names`.
    if (t.probe) params.probes.push_back(*t.probe);
  }
  // An empty request sends no names, so its answers are matched against the built-in targets.
  const auto& indexed = targets.empty() ? builtinServiceTargets() : targets;
  std::map<std::string, ServiceTarget> byId;
  // With a repeated id, `emplace` keeps the first target.
  for (const auto& t : indexed) byId.emplace(t.id, t);
  // The index is captured by copy because the answer may arrive after this function's locals are
  // gone.
  return core(std::move(params)).then([byId](const std::vector<ServiceCheckItem>& items) {
    std::map<ServiceTarget, ServiceCheck> out;
    for (const auto& item : items) {
      auto it = byId.find(item.name);
      if (it != byId.end()) out[it->second] = ServiceCheck::of(item);
    }
    return out;
  });
}

std::vector<ServiceTarget> orderServiceTargets(const std::vector<std::string>& savedOrder,
                                               const std::vector<ServiceTarget>& targets) {
  std::vector<ServiceTarget> out;
  // Ids already output, which drops repeats and tells the last loop what is left. Saved b, x, b, a
  // with targets a, b, c gives b, a, c.
  std::set<std::string> placed;
  for (const auto& id : savedOrder) {
    if (placed.count(id)) continue;
    for (const auto& t : targets)
      if (t.id == id) {
        out.push_back(t);
        placed.insert(id);
        break;
      }
  }
  for (const auto& t : targets)
    if (!placed.count(t.id)) out.push_back(t);
  return out;
}

std::optional<std::string> serviceIconFor(const std::string& key) {
  if (key == "chatgpt") return "openai";
  if (key == "disney_plus") return "disneyplus";
  if (key == "prime_video") return "primevideo";
  // A key that is already an icon name, such as "openai", is returned unchanged; an unknown key
  // gives none.
  for (const auto& t : builtinServiceTargets())
    if (t.icon == key) return key;
  return std::nullopt;
}

// Examples: 0 gives 5000, 500 gives 1000 and 60000 gives 30000.
std::chrono::milliseconds gatewayProbeTimeout(int64_t milliseconds) {
  // The gateway client clamps when it reads the list; a list built elsewhere gets the same bound.
  return std::chrono::milliseconds(
      milliseconds < 1 ? 5000 : std::clamp<int64_t>(milliseconds, 1000, 30000));
}

}  // namespace tw::desktop
