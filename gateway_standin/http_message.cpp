/*
 * Holds the header rules for both directions and turns a response into HTTP/1.1 bytes. Names are
 * compared without regard to case, through lowerAscii.
 */
#include "http_message.h"

namespace tw::gateway_standin {

std::string lowerAscii(std::string text) {
  // Only A to Z change, by the fixed distance of 32 ('A' 65, 'a' 97), so the locale has no
  // influence.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return text;
}

std::optional<std::string> HttpRequest::header(const std::string& name) const {
  const std::string key = lowerAscii(name);
  // Only the name asked for is lowered here, so the stored request names must already be lower
  // case. The first match wins.
  for (const auto& [n, v] : headers)
    if (n == key) return v;
  return std::nullopt;
}

void HttpResponse::setHeader(const std::string& name, const std::string& value) {
  const std::string key = lowerAscii(name);
  for (auto& [n, v] : headers) {
    // A second call for a name replaces the value and keeps the first spelling and place, so no
    // header is doubled.
    if (lowerAscii(n) == key) {
      v = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 413:
      return "Payload Too Large";
    case 422:
      return "Unprocessable Entity";
    case 426:
      return "Upgrade Required";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

std::string serializeResponse(const HttpResponse& response, bool keepAlive) {
  std::string out =
      "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
  for (const auto& [n, v] : response.headers) out += n + ": " + v + "\r\n";
  // Sent even for an empty body, so that a client on a kept-alive connection knows where the
  // answer ends.
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
  out += "\r\n";
  out += response.body;
  return out;
}

}  // namespace tw::gateway_standin
