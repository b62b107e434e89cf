// The gateway as a whole: verifies requests, routes them, applies faults, signs and logs answers.
#pragma once

#include "crypto.h"
#include "fault_plan.h"
#include "gateway_state.h"
#include "http_message.h"
#include "request_log.h"
#include "route_table.h"

#include <memory>
#include <string>

namespace tw::gateway_standin {

struct ServiceConfig {
  SigningKey key;
  std::string controlToken;
  std::string logPath;
  std::string demoPassword;
};

class GatewayService {
 public:
  explicit GatewayService(ServiceConfig config);

  HttpResponse handle(const HttpRequest& request);
  GatewayState& state() { return state_; }
  const SigningKey& key() const { return config_.key; }

 private:
  HttpResponse handleApi(const HttpRequest& request, nlohmann::json& logEntry);
  HttpResponse handleControl(const HttpRequest& request);
  // Verifies the signature headers; returns the nonce.
  std::string verifySignature(RequestContext& ctx, const Route& route);
  void authorize(RequestContext& ctx);
  void sign(HttpResponse& response, const std::string& signatureMode);
  void persist();

  ServiceConfig config_;
  // The state folder, where sessions and bindings outlive a restart: the request log's folder.
  std::string stateDir_;
  GatewayState state_;
  FaultPlan faults_;
  RequestLog log_;
  RouteTable routes_;
};

HttpResponse jsonResponse(int status, const nlohmann::json& body);

}  // namespace tw::gateway_standin
