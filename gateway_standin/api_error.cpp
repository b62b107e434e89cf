/*
 * Builds the JSON body of a gateway error and maps wire codes to HTTP statuses. Handlers throw an
 * ApiError with its own status, so the table is not consulted on that path; it serves errors known
 * just by their code. The two functions share no state.
 */
#include "api_error.h"

#include <map>

namespace tw::gateway_standin {

nlohmann::json ApiError::toJson() const {
  nlohmann::json out = {{"code", code}, {"message", message}};
  // An empty reason leaves the member out instead of sending "".
  if (!reason.empty()) out["reason"] = reason;
  // Extra members go in last and at the top level, so one named "code" or "message" would replace
  // the value set above. The cooldown error of unbind gains "next_unbind_at" this way. A null or
  // other non-object extra adds nothing.
  if (extra.is_object())
    for (const auto& [k, v] : extra.items()) out[k] = v;
  return out;
}

int defaultStatusOf(const std::string& code) {
  // Built once, on the first call, and not changed afterwards.
  static const std::map<std::string, int> statuses = {{"SLOT_FULL", 409},
                                                      {"UNBIND_COOLDOWN", 429},
                                                      {"DEVICE_REVOKED", 403},
                                                      {"PLAN_EXPIRED", 403},
                                                      {"QUOTA_EXHAUSTED", 403},
                                                      {"CLIENT_TOO_OLD", 426},
                                                      {"AUTH_FAILED", 401},
                                                      {"RATE_LIMITED", 429},
                                                      {"BRAND_MISMATCH", 403},
                                                      {"MAINTENANCE", 503},
                                                      {"INVALID_REQUEST", 400},
                                                      {"INVALID_SIGNATURE", 401},
                                                      {"CODE_EXPIRED", 410},
                                                      {"CODE_USED", 409},
                                                      {"TOKEN_EXPIRED", 401},
                                                      {"NOT_FOUND", 404},
                                                      {"INTERNAL", 500},
                                                      {"DEVICE_KEY_IN_USE", 409},
                                                      {"TICKET_ALREADY_OPEN", 409},
                                                      {"TICKET_CLOSED", 409},
                                                      {"PANEL_UNAVAILABLE", 503},
                                                      {"ATTACHMENT_UNAVAILABLE", 502},
                                                      {"ORDER_REFUSED", 409},
                                                      {"SIGNUP_REFUSED", 403},
                                                      {"NOT_SUPPORTED", 422}};
  const auto it = statuses.find(code);
  // An unlisted code counts as a client error, so a new code that needs another status must be
  // added to the table.
  return it == statuses.end() ? 400 : it->second;
}

}  // namespace tw::gateway_standin
