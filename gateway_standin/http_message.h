// One HTTP/1.1 request as the server read it, and the answer a handler gives back.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tw::gateway_standin {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;
  std::string path;    // as sent, not decoded
  std::string query;   // without "?"
  HeaderList headers;  // names lower-cased
  std::string body;
  bool bodyTooLarge = false;  // the body was refused unread
  std::string peer;

  // Value of a header by case-insensitive name.
  std::optional<std::string> header(const std::string& name) const;
};

struct HttpResponse {
  int status = 200;
  HeaderList headers;
  std::string body;
  int delayMs = 0;  // held back this long before it is written

  void setHeader(const std::string& name, const std::string& value);
};

std::string lowerAscii(std::string text);
const char* reasonPhrase(int status);
// Status line, headers, Content-Length and body.
std::string serializeResponse(const HttpResponse& response, bool keepAlive);

}  // namespace tw::gateway_standin
