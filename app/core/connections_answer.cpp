/*
 * Reads the core's answer as a stream of parser events and sorts each value as it completes into
 * the record list, the answer's own keys or the other keys of its result. ConnectionsSax tracks
 * where in the text the parser stands and switches to a ValueBuilder for a value it has to take as
 * a whole; while that builder is open, it gets all events. readConnectionsAnswer checks the depth,
 * runs the parser and takes the outcome, which is available only after the top object has closed.
 */
#include "core/connections_answer.h"

#include <utility>

#include "core/core_frames.h"
#include "record/json_depth.h"
#include "record/record.h"

namespace tw::core {
namespace {

// Builds one value from its events; the path of open containers is a stack of pointers, which
// stay valid because only the innermost open container grows.
class ValueBuilder {
 public:
  void reset() {
    root_ = Json();
    stack_.clear();
    started_ = false;
  }
  // A scalar opens no container, so its value is complete right after place; an object or array is
  // complete when its last end empties the stack. started_ keeps a freshly reset builder, whose
  // stack is empty too, from counting as complete.
  bool done() const { return started_ && stack_.empty(); }
  Json take() { return std::move(root_); }

  void scalar(Json v) { place(std::move(v)); }
  void startObject() { stack_.push_back(place(Json::object())); }
  void startArray() { stack_.push_back(place(Json::array())); }
  void key(std::string& k) { key_ = std::move(k); }
  void end() { stack_.pop_back(); }

 private:
  // Puts the value at the root, at the end of the open array or under the last key of the open
  // object, and returns its address so that a container can become the new innermost one. A
  // repeated key overwrites the earlier value.
  Json* place(Json v) {
    if (stack_.empty()) {
      started_ = true;
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    Json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }

  Json root_;
  std::vector<Json*> stack_;
  std::string key_;
  bool started_ = false;
};

// For {"id":1,"result":{"connections":[{...},5],"x":2}} the object in the list becomes one record,
// the 5 is built as a skipped value and dropped, and the kept JSON is {"id":1,"result":{"x":2}}.
class ConnectionsSax {
 public:
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return scalar(Json(nullptr)); }
  bool boolean(bool v) { return scalar(Json(v)); }
  bool number_integer(Json::number_integer_t v) { return scalar(Json(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(Json(v)); }
  bool number_float(Json::number_float_t v, const string_t&) { return scalar(Json(v)); }
  bool string(string_t& v) { return scalar(Json(std::move(v))); }
  bool binary(binary_t& v) { return scalar(Json::binary(std::move(v))); }

  bool start_object(std::size_t) {
    if (building_) {
      value_.startObject();
      return true;
    }
    switch (at_) {
      case At::top:
        at_ = At::answer;
        return true;
      case At::answer:
        if (key_ == "result") {
          at_ = At::result;
          resultIsObject_ = true;
          rest_ = Json::object();
          out_.object["result"] = Json::object();  // keeps the key's place
          return true;
        }
        begin(Into::answerKey);
        break;
      case At::result:
        begin(Into::resultKey);
        break;
      case At::connections:
        begin(Into::element);
        break;
      case At::done:
        notAnObject();
    }
    value_.startObject();
    return true;
  }
  bool start_array(std::size_t) {
    if (building_) {
      value_.startArray();
      return true;
    }
    switch (at_) {
      case At::top:
      case At::done:
        notAnObject();
        break;
      case At::answer:
        begin(Into::answerKey);
        break;
      case At::result:
        if (key_ == "connections") {
          at_ = At::connections;
          out_.connections.clear();  // a repeated key: the last one holds, as in a tree
          return true;
        }
        begin(Into::resultKey);
        break;
      case At::connections:
        begin(Into::skipped);
        break;
    }
    value_.startArray();
    return true;
  }
  bool key(string_t& k) {
    // Keys inside a built value go to the builder, so key_ still names the outer key when
    // finishIfDone files the value under it.
    if (building_)
      value_.key(k);
    else
      key_ = std::move(k);
    return true;
  }
  bool end_object() {
    if (building_) {
      value_.end();
      finishIfDone();
      return true;
    }
    if (at_ == At::result) {
      at_ = At::answer;
      out_.object["result"] = std::move(rest_);
    } else {
      at_ = At::done;
    }
    return true;
  }
  bool end_array() {
    if (building_) {
      value_.end();
      finishIfDone();
      return true;
    }
    at_ = At::result;  // only the connections list is read without a builder
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // The return value of sax_parse is not looked at, so a syntax error has to leave by exception;
    // stray text after a closed top object would otherwise get past take.
    throw CoreFrameError(e.what());
  }

  ConnectionsAnswer take() {
    if (at_ != At::done) notAnObject();
    return std::move(out_);
  }

 private:
  enum class At { top, answer, result, connections, done };
  enum class Into { answerKey, resultKey, element, skipped };

  [[noreturn]] static void notAnObject() {
    throw CoreFrameError("Core transport data is not an object");
  }
  void begin(Into into) {
    building_ = true;
    into_ = into;
    value_.reset();
  }
  bool scalar(Json v) {
    if (!building_) {
      if (at_ == At::top || at_ == At::done) notAnObject();
      begin(at_ == At::answer   ? Into::answerKey
            : at_ == At::result ? Into::resultKey
                                : Into::skipped);
    }
    value_.scalar(std::move(v));
    finishIfDone();
    return true;
  }
  void finishIfDone() {
    if (!value_.done()) return;
    building_ = false;
    switch (into_) {
      case Into::answerKey:
        out_.object[key_] = value_.take();
        break;
      case Into::resultKey:
        rest_[key_] = value_.take();
        break;
      case Into::element:
        out_.connections.push_back(fromJson<TrackerInfo>(value_.take()));
        break;
      case Into::skipped:
        break;
    }
    if (into_ == Into::answerKey && key_ == "result") resultIsObject_ = false;
  }

  At at_ = At::top;
  Into into_ = Into::skipped;
  bool building_ = false;
  bool resultIsObject_ = false;
  std::string key_;
  ValueBuilder value_;
  Json rest_;
  ConnectionsAnswer out_{Json::object(), {}};
};

}  // namespace

ConnectionsAnswer readConnectionsAnswer(std::string_view text) {
  try {
    // Runs before the parser, so the nesting that ValueBuilder has to follow is already bounded.
    requireJsonDepth(text);
  } catch (const JsonTooDeepError& e) {
    throw CoreFrameError(e.what());
  }
  ConnectionsSax sax;
  try {
    Json::sax_parse(text.begin(), text.end(), &sax);
  } catch (const Json::exception& e) {
    throw CoreFrameError(e.what());
  }
  return sax.take();
}

}  // namespace tw::core
