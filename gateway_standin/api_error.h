// An error answer of the gateway: HTTP status, wire code, reason and extra members.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace tw::gateway_standin {

struct ApiError : std::runtime_error {
  ApiError(int status, std::string code, std::string message, std::string reason = {},
           nlohmann::json extra = nlohmann::json::object())
      : std::runtime_error(code),
        status(status),
        code(std::move(code)),
        message(std::move(message)),
        reason(std::move(reason)),
        extra(std::move(extra)) {}

  // {"code", "message", "reason"?, ...extra}
  nlohmann::json toJson() const;

  int status;
  std::string code;
  std::string message;
  std::string reason;
  nlohmann::json extra;
};

// The usual status of a wire code, for injected errors that name none.
int defaultStatusOf(const std::string& code);

}  // namespace tw::gateway_standin
