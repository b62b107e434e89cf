/*
 * Keeps a mutex-guarded list of planned faults and hands them out to matching requests.
 * Fault::fromJson checks a description when it is made, so what it returns has a path and known
 * signature and nonce modes. add appends, take returns the first match in that order and counts it
 * down, and toJson lists what is still planned.
 */
#include "fault_plan.h"

namespace tw::gateway_standin {

Fault Fault::fromJson(const nlohmann::json& j) {
  Fault f;
  f.method = j.value("method", "");
  f.path = j.value("path", "");
  // Without "times" a fault fires once. Zero or a negative number makes it fire until the plan is
  // cleared, because take counts down only positive values.
  f.times = j.value("times", 1);
  f.code = j.value("code", "");
  f.reason = j.value("reason", "");
  f.message = j.value("message", "");
  f.status = j.value("status", 0);
  // extra, headers and raw_body are skipped when they have the wrong type, whereas value() throws
  // for a wrongly typed member.
  if (j.contains("extra") && j["extra"].is_object()) f.extra = j["extra"];
  if (j.contains("headers") && j["headers"].is_object()) f.headers = j["headers"];
  if (j.contains("raw_body") && j["raw_body"].is_string())
    f.rawBody = j["raw_body"].get<std::string>();
  f.signature = j.value("signature", "");
  f.nonce = j.value("nonce", "");
  f.delayMs = j.value("delay_ms", 0);
  f.oversizeBytes = j.value("oversize_bytes", static_cast<size_t>(0));
  f.redirect = j.value("redirect", "");
  if (f.path.empty()) throw std::invalid_argument("a fault needs a path");
  if (!f.signature.empty() && f.signature != "missing" && f.signature != "bad" &&
      f.signature != "unknown_key")
    throw std::invalid_argument("signature is missing, bad or unknown_key");
  if (!f.nonce.empty() && f.nonce != "missing" && f.nonce != "wrong")
    throw std::invalid_argument("nonce is missing or wrong");
  return f;
}

nlohmann::json Fault::toJson() const {
  nlohmann::json j = {{"method", method},       {"path", path},
                      {"times", times},         {"code", code},
                      {"reason", reason},       {"status", status},
                      {"signature", signature}, {"nonce", nonce},
                      {"delay_ms", delayMs},    {"oversize_bytes", oversizeBytes},
                      {"redirect", redirect}};
  if (rawBody) j["raw_body"] = *rawBody;
  return j;
}

void FaultPlan::add(Fault fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(std::move(fault));
}

void FaultPlan::clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultPlan::take(const std::string& method, const std::string& path) {
  std::lock_guard lock(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!it->method.empty() && it->method != method) continue;
    const bool prefix = !it->path.empty() && it->path.back() == '*';
    const bool hit =
        prefix ? path.compare(0, it->path.size() - 1, it->path, 0, it->path.size() - 1) == 0
               : path == it->path;
    if (!hit) continue;
    // Copied before the countdown, since erase destroys the element. With times at 2, the first
    // hit leaves 1 and keeps the fault, and the second reaches 0 and removes it.
    Fault f = *it;
    if (it->times > 0 && --it->times == 0) faults_.erase(it);
    return f;
  }
  return std::nullopt;
}

nlohmann::json FaultPlan::toJson() const {
  std::lock_guard lock(mutex_);
  nlohmann::json out = nlohmann::json::array();
  for (const auto& f : faults_) out.push_back(f.toJson());
  return out;
}

}  // namespace tw::gateway_standin
