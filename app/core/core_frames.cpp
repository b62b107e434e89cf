/*
 * Converts calls, responses and errors between structs and JSON, and parses received bytes.
 * Incoming bytes pass through decodeFrameObject, which returns only objects, and then through a
 * fromJson, which checks the fields it reads and ignores unknown keys. Bad input surfaces as
 * CoreFrameError.
 */
#include "core_frames.h"

#include "record/json_depth.h"

namespace tw::core {
namespace {

// Absent and null both give nothing. Any other value that is not text throws, so a numeric id is
// refused, not converted.
std::optional<std::string> optionalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string())
    throw CoreFrameError(std::string("\"") + key + "\" must be text, got " + it->type_name());
  return it->get<std::string>();
}

// Only absence and null are refused here; an empty string passes.
std::string requiredText(const Json& object, const char* key) {
  auto value = optionalText(object, key);
  if (!value) throw CoreFrameError(std::string("\"") + key + "\" is required");
  return std::move(*value);
}

Json frameValueOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? Json() : *it;
}

void requireFrameObject(const Json& value) {
  if (!value.is_object()) throw CoreFrameError("Core transport data is not an object");
}

}  // namespace

Json CoreMethodCall::toJson() const {
  Json out = Json::object();
  if (id) out["id"] = *id;
  out["method"] = std::string(coreMethodName(method));
  out["arguments"] = arguments;
  return out;
}

CoreMethodCall CoreMethodCall::fromJson(const Json& object) {
  requireFrameObject(object);
  CoreMethodCall call;
  call.id = optionalText(object, "id");
  const std::string name = requiredText(object, "method");
  const auto method = coreMethodFromName(name);
  if (!method) throw CoreFrameError("Unknown core method: " + name);
  call.method = *method;
  call.arguments = frameValueOf(object, "arguments");
  return call;
}

std::string CoreMethodCall::encode() const {
  // Invalid UTF-8 in a string is written as the replacement character; with the default handler
  // dump would throw.
  return toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json CoreMethodError::toJson() const {
  Json out = Json::object();
  out["code"] = code;
  out["message"] = message;
  out["details"] = details;
  return out;
}

CoreMethodError CoreMethodError::fromJson(const Json& object) {
  requireFrameObject(object);
  return CoreMethodError{requiredText(object, "code"), requiredText(object, "message"),
                         frameValueOf(object, "details")};
}

Json CoreMethodResponse::toJson() const {
  Json out = Json::object();
  if (id) out["id"] = *id;
  out["result"] = result;
  if (error) out["error"] = error->toJson();
  if (file) out["file"] = *file;
  return out;
}

CoreMethodResponse CoreMethodResponse::fromJson(const Json& object) {
  requireFrameObject(object);
  CoreMethodResponse response;
  response.id = optionalText(object, "id");
  response.result = frameValueOf(object, "result");
  // Only an object counts as an error, and it must carry both a code and a message as text, or the
  // whole response is refused.
  if (const auto it = object.find("error"); it != object.end() && it->is_object())
    response.error = CoreMethodError::fromJson(*it);
  response.file = optionalText(object, "file");
  return response;
}

CoreMethodResponse CoreMethodResponse::fromJson(Json&& object) {
  requireFrameObject(object);
  // The result is moved out first, so the copying overload finds only a null in its place, and the
  // real value is put back afterwards. If another field then throws, `object` has already lost its
  // result.
  Json result;
  if (const auto it = object.find("result"); it != object.end()) result = std::move(*it);
  CoreMethodResponse response = fromJson(static_cast<const Json&>(object));
  response.result = std::move(result);
  return response;
}

Json decodeFrameObject(const std::uint8_t* data, std::size_t size) {
  Json value;
  try {
    // Runs on the raw text, so input nested too deeply is refused before the parser builds any
    // value.
    requireJsonDepth(std::string_view(reinterpret_cast<const char*>(data), size));
    value = Json::parse(data, data + size);
  } catch (const Json::exception& e) {
    throw CoreFrameError(e.what());
  } catch (const JsonTooDeepError& e) {
    throw CoreFrameError(e.what());
  }
  requireFrameObject(value);
  return value;
}

}  // namespace tw::core
