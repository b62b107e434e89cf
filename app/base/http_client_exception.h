// HttpClientException: a failed HTTP exchange (its kind and, when an answer came, the status).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace tw {

enum class HttpErrorKind {
  connectionTimeout,
  sendTimeout,
  receiveTimeout,
  badCertificate,
  badResponse,
  cancel,
  connectionError,
  unknown
};

const char* httpErrorKindName(HttpErrorKind kind);

class HttpClientException : public std::runtime_error {
 public:
  HttpClientException(HttpErrorKind kind, std::string message,
                      std::optional<int> status = std::nullopt)
      : std::runtime_error(std::move(message)), kind_(kind), status_(status) {}

  HttpErrorKind kind() const { return kind_; }
  // HTTP status of the answer, absent when none came.
  std::optional<int> status() const { return status_; }

 private:
  HttpErrorKind kind_;
  std::optional<int> status_;
};

}  // namespace tw
