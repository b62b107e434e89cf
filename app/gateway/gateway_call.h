// The immutable descriptor of one gateway call: request shape, signing and what the answer must
// prove.
#pragma once

#include "gateway/canonical_request.h"
#include "gateway/gateway_transport.h"
#include "gateway/json_read.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tw::gateway {

struct GatewayCall {
  std::string method = "GET";
  // Under the host, starting "/v1/"; identifiers already URI-encoded.
  std::string path;
  QueryList query;
  std::optional<Json> body;
  HeaderList headers;
  bool isSigned = false;
  bool device = false;
  bool bearer = false;
  bool nonceBound = false;
  // False refuses an accepted answer and moves on to the next host.
  std::function<bool(const GatewayResponse&)> validator;
  // A fixed https URL: only its scheme and authority are used.
  std::optional<std::string> url;
  std::shared_ptr<GatewayTransport> transport;

  GatewayCall authorized() const {
    GatewayCall c = *this;
    c.isSigned = c.device = c.bearer = true;
    return c;
  }
};

}  // namespace tw::gateway
