// DAVException: a WebDAV answer outside the accepted status codes (method, path, status, body).
#pragma once

#include <stdexcept>
#include <string>

namespace tw {

class DAVException : public std::runtime_error {
 public:
  DAVException(std::string method, std::string path, int status, std::string body)
      : std::runtime_error("DAVException: " + method + " " + path + " answered " +
                           std::to_string(status)),
        method_(std::move(method)),
        path_(std::move(path)),
        status_(status),
        body_(std::move(body)) {}

  const std::string& method() const { return method_; }
  const std::string& path() const { return path_; }
  int status() const { return status_; }
  // The start of the answer's body (at most 4 KiB are kept).
  const std::string& body() const { return body_; }

 private:
  std::string method_;
  std::string path_;
  int status_;
  std::string body_;
};

}  // namespace tw
