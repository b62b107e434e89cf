// Failures a method channel reports: an error answer {code, message, details}, or not implemented.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/channels/value.h"

namespace tw::channels {

// Thrown by a handler (or produced from any other failure of it) and delivered to the caller.
class MethodError : public std::runtime_error {
 public:
  MethodError(std::string code, std::optional<std::string> message = std::nullopt,
              Value details = {})
      : std::runtime_error(code + (message ? ": " + *message : std::string())),
        code_(std::move(code)),
        message_(std::move(message)),
        details_(std::move(details)) {}
  const std::string& code() const { return code_; }
  const std::optional<std::string>& message() const { return message_; }
  const Value& details() const { return details_; }

 private:
  std::string code_;
  std::optional<std::string> message_;
  Value details_;
};

// Nobody on the other side handles this channel or method.
class NotImplementedError : public std::runtime_error {
 public:
  NotImplementedError(const std::string& channel, const std::string& method)
      : std::runtime_error("No implementation found for method " + method + " on channel " +
                           channel),
        channel_(channel),
        method_(method) {}
  const std::string& channel() const { return channel_; }
  const std::string& method() const { return method_; }

 private:
  std::string channel_;
  std::string method_;
};

// A required argument is missing or has the wrong type; `key` names it.
class ArgumentError : public std::runtime_error {
 public:
  explicit ArgumentError(std::string key)
      : std::runtime_error("bad argument: " + key), key_(std::move(key)) {}
  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace tw::channels
