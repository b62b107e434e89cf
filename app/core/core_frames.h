// Core call frames: CoreMethodCall, CoreMethodResponse and CoreMethodError, and their JSON forms.
#pragma once

// A frame is one UTF-8 JSON object. An object with the key "method" (whatever its
// value) is a call; any other object is a response. Decoding failures throw
// CoreFrameError and never reach a caller: the RPC client logs and drops the frame.

#include <any>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_method.h"
#include "record/json.h"

namespace tw::core {

class CoreFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CoreMethodCall {
  std::optional<std::string> id;
  CoreMethod method = CoreMethod::message;
  Json arguments;  // null when the method takes none

  bool operator==(const CoreMethodCall&) const = default;

  // "id" only when set, then "method" and "arguments" (always, null included).
  Json toJson() const;
  static CoreMethodCall fromJson(const Json& object);
  // The frame bytes, encoded in one pass.
  std::string encode() const;
};

struct CoreMethodError {
  std::string code;
  std::string message;
  Json details;

  bool operator==(const CoreMethodError&) const = default;

  Json toJson() const;
  static CoreMethodError fromJson(const Json& object);
};

struct CoreMethodResponse {
  std::optional<std::string> id;
  Json result;
  std::optional<CoreMethodError> error;
  std::optional<std::string> file;
  // Records converted from "result" off the event loop (a spilled answer of a method with
  // a conversion); empty otherwise. Never serialised.
  std::any model;

  // "id" only when set, "result" always, "error" and "file" only when set.
  Json toJson() const;
  static CoreMethodResponse fromJson(const Json& object);
  // As above, taking "result" out of `object` instead of copying it.
  static CoreMethodResponse fromJson(Json&& object);
};

// Strict UTF-8 JSON that must be an object ("Core transport data is not an object").
Json decodeFrameObject(const std::uint8_t* data, std::size_t size);
inline Json decodeFrameObject(const std::vector<std::uint8_t>& bytes) {
  return decodeFrameObject(bytes.data(), bytes.size());
}

}  // namespace tw::core
