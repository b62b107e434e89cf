// One HTTP exchange with a gateway host: the request, the answer and the transport interface.
#pragma once

#include "gateway/gateway_crypto.h"

#include "platform/async/future.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw::gateway {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct GatewayRequest {
  std::string method;
  std::string url;
  HeaderList headers;
  std::optional<Bytes> body;

  // Case-insensitive lookup of a request header.
  std::optional<std::string> header(std::string_view name) const;
  // Sets a header, replacing one of the same name (case-insensitive) in its place.
  void setHeader(const std::string& name, const std::string& value);
};

class GatewayResponse {
 public:
  GatewayResponse() = default;
  // Names are lower-cased; values of a repeated header are joined with ", ".
  GatewayResponse(int status, const HeaderList& headers, Bytes body);

  int status() const { return status_; }
  const std::map<std::string, std::string>& headers() const { return headers_; }
  const Bytes& body() const { return body_; }
  std::optional<std::string> header(std::string_view name) const;

 private:
  int status_ = 0;
  std::map<std::string, std::string> headers_;
  Bytes body_;
};

std::string asciiLower(std::string_view text);

class GatewayTransport {
 public:
  virtual ~GatewayTransport() = default;
  // The answer, or a failure (network, TLS, time-out, size).
  virtual async::Future<GatewayResponse> send(GatewayRequest request) = 0;
};

}  // namespace tw::gateway
