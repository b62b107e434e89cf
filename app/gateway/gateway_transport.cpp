/*
 * Gives requests and answers the same view of header names by passing each compared name through
 * asciiLower(). A request keeps its headers as an ordered list and folds the names at each lookup,
 * while an answer folds them once, into a map, when it is built.
 */
#include "gateway/gateway_transport.h"

namespace tw::gateway {

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::string> GatewayRequest::header(std::string_view name) const {
  const std::string key = asciiLower(name);
  for (const auto& [n, v] : headers)
    if (asciiLower(n) == key) return v;
  return std::nullopt;
}

void GatewayRequest::setHeader(const std::string& name, const std::string& value) {
  const std::string key = asciiLower(name);
  for (auto& [n, v] : headers)
    if (asciiLower(n) == key) {
      v = value;
      return;
    }
  headers.emplace_back(name, value);
}

GatewayResponse::GatewayResponse(int status, const HeaderList& headers, Bytes body)
    : status_(status), body_(std::move(body)) {
  for (const auto& [name, value] : headers) {
    auto [it, inserted] = headers_.emplace(asciiLower(name), value);
    // Repeats join in the order received: "A: 1" followed by "a: 2" is stored under "a" as "1, 2".
    if (!inserted) it->second += ", " + value;
  }
}

std::optional<std::string> GatewayResponse::header(std::string_view name) const {
  const auto it = headers_.find(asciiLower(name));
  if (it == headers_.end()) return std::nullopt;
  return it->second;
}

}  // namespace tw::gateway
