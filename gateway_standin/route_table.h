// The /v1/ routes: how each is authenticated, whether it is nonce-bound, and its handler.
#pragma once

#include "gateway_state.h"
#include "http_message.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw::gateway_standin {

enum class Auth {
  Plain,                // no signature, no session
  Signed,               // device signature, no bearer
  Authorized,           // signature, device header and bearer
  OptionallyAuthorized  // authorized when a bearer comes along, plain otherwise
};

// Which public key checks a signed request.
enum class KeySource { None, BodyDevice, HeaderDevice, DeviceCodeGrant };

struct RequestContext {
  const HttpRequest& request;
  GatewayState& state;
  nlohmann::json body;              // the decoded object, or an empty object
  std::vector<std::string> params;  // decoded <id> segments of the path
  std::string nonce;                // of a signed request
  Device* device = nullptr;         // of an authorized request
};

struct RouteResult {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();
  std::optional<std::string> rawBody;  // sent instead of the JSON (the profile's YAML)
  HeaderList headers;
};

using RouteHandler = std::function<RouteResult(RequestContext&)>;

struct Route {
  std::string method;
  std::string pattern;  // segments "<>" match one path segment
  Auth auth;
  KeySource key;
  bool nonceBound;
  RouteHandler handler;
};

class RouteTable {
 public:
  void add(Route route) { routes_.push_back(std::move(route)); }
  // The route and its decoded parameters; methodMismatch is set when only the method differs.
  const Route* match(const std::string& method, const std::string& path,
                     std::vector<std::string>& params, bool& methodMismatch) const;

 private:
  std::vector<Route> routes_;
};

std::string percentDecode(const std::string& text);

// Each group of endpoints adds its routes.
void addAuthRoutes(RouteTable& table);
void addAccountRoutes(RouteTable& table);
void addContentRoutes(RouteTable& table);
void addShopRoutes(RouteTable& table);
void addSupportRoutes(RouteTable& table);

}  // namespace tw::gateway_standin
