// StandinCore: the stand-in's method table and state in-process, with pushed events collected.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_state.h"

namespace standin::test {

class StandinCore : public ::testing::Test {
 protected:
  StandinCore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "twsm_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be a writable string and
    // holds the real name only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    home = pattern;
    registerProtocolMethods(table);
    registerConfigMethods(table);
    registerProxyMethods(table);
    registerTrafficMethods(table);
    registerResourceMethods(table);
    registerNetworkMethods(table);
    state.homeDir = home.string();
    state.coreEpoch = 42;
    state.pushEvent = [this](const Json& event) {
      // Events can be pushed from another thread while a test is reading the list.
      std::lock_guard lock(eventsMutex);
      events.push_back(event);
    };
    state.writeSpill = [this](const std::string& stem, const std::string& text) {
      // The counter keeps file names apart when a stem repeats: "a" twice gives a1.json and then
      // a2.json.
      const auto path = home / "responses" / (stem + std::to_string(++spills) + ".json");
      std::filesystem::create_directories(path.parent_path());
      std::ofstream(path) << text;
      return path.string();
    };
  }
  ~StandinCore() override {
    // With an error code the removal does not throw, which would end the process from inside a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  }

  // The answer of a method; async ones run inline (no task runner), so they are answered on return.
  Json call(const std::string& method, const Json& arguments = nullptr) {
    if (const auto* handler = table.find(method)) return (*handler)(arguments, state);
    const auto* later = table.findAsync(method);
    if (!later) throw std::runtime_error("no method " + method);
    Json answer;
    bool answered = false;
    // Both callbacks write to locals of this call by reference, so the reply must arrive before
    // the method returns.
    Reply reply{[&](Json result) { answer = std::move(result), answered = true; },
                [&](const std::string& code, const std::string& message) {
                  answer = Json{{"code", code}, {"message", message}};
                  answered = true;
                  errorAnswer = true;
                }};
    // Clears the mark of an earlier error reply before the asynchronous method runs.
    errorAnswer = false;
    (*later)(arguments, state, reply);
    if (!answered) throw std::runtime_error(method + " did not answer");
    return answer;
  }
  // The error code a method fails with; empty when it succeeds.
  std::string failure(const std::string& method, const Json& arguments = nullptr) {
    // A method can fail in two ways, by throwing a MethodError or by an error reply; both end up
    // as the code.
    try {
      const Json answer = call(method, arguments);
      return errorAnswer ? answer["code"].get<std::string>() : std::string();
    } catch (const MethodError& e) {
      return e.code();
    }
  }

  std::string write(const std::string& name, const std::string& text) {
    const auto path = home / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given, and an existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string fixture(const std::string& name) {
    return std::string(TW_STANDIN_DATA) + "/" + name;
  }

  // Sets up the fixture profile with an optional overlay; the set-up's error text.
  std::string setup(const std::string& overlay = {}, Json selected = Json::object()) {
    Json args = {{"selected-map", selected},
                 {"test-url", ""},
                 {"skip-cert-verify", false},
                 {"base", {{"path", fixture("profile.yaml")}, {"overlay", overlay}}}};
    return call("setupConfig", args).get<std::string>();
  }

  std::vector<Json> eventsOf(const std::string& type) {
    std::lock_guard lock(eventsMutex);
    std::vector<Json> out;
    // Returns copies of the data parts in the order they were pushed, so tests can compare
    // positions.
    for (const auto& e : events)
      if (e["type"] == type) out.push_back(e["data"]);
    return out;
  }

  std::filesystem::path home;
  MethodTable table;
  CoreState state;
  std::mutex eventsMutex;
  std::vector<Json> events;
  int spills = 0;
  bool errorAnswer = false;
};

}  // namespace standin::test
