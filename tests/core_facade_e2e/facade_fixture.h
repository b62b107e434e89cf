// The client's real facade over the real lifecycle, RPC client and bridge, driving a real
// TarnwickCore.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "../core/core_e2e_fixture.h"
#include "../core_standin_methods/http_origin.h"
#include "core/core_controller.h"
#include "core/desktop/direct_core_launcher.h"

namespace tw::core::test {

// Starts a core whose socket, port file and trace live in a per-test scratch folder, and puts a
// service and a controller on top of it. Tests drive the controller, then look at the files the
// core writes and at the events collected in the fixture. The RPC client's sink fills one event
// list and the service's own callback fills the other. The core starts inside SetUp, so a derived
// fixture that changes the environment must do that before calling this SetUp.
class FacadeE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureBridge();
    // The child inherits these when it starts.
    ::setenv("TARNWICK_CORE_PORT_FILE", (scratch.path() / "port").c_str(), 1);
    ::setenv("TARNWICK_CORE_TRACE", (scratch.path() / "trace.jsonl").c_str(), 1);
    // The transport factory below copies this string, so a call made after SetUp has returned does
    // not touch a dead local.
    const std::string socket = (scratch.path() / "core.sock").string();
    auto direct = std::make_shared<DirectCoreLauncher>(corePath(), [](const std::string&) {});
    auto lifecycle = std::make_unique<DesktopCoreLifecycle>(
        HelperLauncherResolver(direct), [socket] { return IpcCoreTransport::create(socket); });
    CoreRpcClient::Options options;
    options.spillFolder = scratch.path() / "responses";
    options.eventSink = [this](CoreEvent event) { events.push_back(std::move(event)); };
    service = std::make_unique<CoreService>(
        std::move(lifecycle), std::move(options),
        [this](CoreEvent event) { crashes.push_back(std::move(event)); });
    CoreController::Paths paths;
    paths.homeDir = scratch.path();
    paths.loadAsset = [](const std::string& name) { return "asset " + name; };
    paths.profilePath = [this](const std::string& id) {
      return scratch.path() / "profiles" / (id + ".yaml");
    };
    controller = std::make_unique<CoreController>(*service, std::move(paths));
    await(controller->start());
    // If this fails, GoogleTest skips the test body but still runs TearDown, so the controller is
    // closed either way.
    ASSERT_TRUE(await(controller->init(6)));
  }
  void TearDown() override {
    await(controller->close());
    ::unsetenv("TARNWICK_CORE_PORT_FILE");
    ::unsetenv("TARNWICK_CORE_TRACE");
  }

  // Creates the parent folders, so a name like "profiles/1.yaml" works in an empty scratch folder.
  // The stream is a temporary, closed at the end of its statement, so the text is on disk before
  // the path is returned.
  std::string write(const std::string& name, const std::string& text) {
    const auto path = scratch.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // A missing file reads as "", which lets tests poll for the port file with spinUntil.
  std::string read(const std::string& name) {
    std::ifstream in(scratch.path() / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sets up profile 1 as a file profile, with DIRECT selected.
  void setupProfile(const std::string& yaml) {
    SetupParams params;
    params.selectedMap.set("Proxy", "DIRECT");
    params.testUrl = origin.url("/generate_204");
    // The same path that profilePath gives for id "1".
    params.base = SetupBase{write("profiles/1.yaml", yaml), ""};
    // A failure returns only from this helper; a caller that must stop too wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(await(controller->setupConfig(params)), "");
  }
  // The method names the core received, from its trace.
  std::set<std::string> receivedMethods() {
    std::set<std::string> out;
    std::istringstream lines(read("trace.jsonl"));
    // Parsing with exceptions off turns a malformed or half-written line into a discarded value,
    // which is_object then skips.
    for (std::string line; std::getline(lines, line);)
      if (const Json frame = Json::parse(line, nullptr, false);
          frame.is_object() && frame.contains("method"))
        out.insert(frame["method"].get<std::string>());
    return out;
  }
  // Nothing here clears the events, so one received at any time since SetUp counts.
  bool hasEvent(CoreEventType type) const {
    return std::any_of(events.begin(), events.end(),
                       [&](const CoreEvent& e) { return e.type == type; });
  }

  // Declared first and so destroyed last: the folder outlives the service and controller that use
  // paths in it.
  ScratchFolder scratch;
  HttpOrigin origin;
  // Must stay above the controller, which is built on *service; reverse destruction then takes the
  // controller down first.
  std::unique_ptr<CoreService> service;
  std::unique_ptr<CoreController> controller;
  std::vector<CoreEvent> events;
  std::vector<CoreEvent> crashes;
};

inline const char* kProfile = R"(mixed-port: 0
mode: rule
proxies:
  - {name: node, type: ss, server: 127.0.0.1, port: 9, cipher: aes-128-gcm, password: x}
proxy-groups:
  - {name: Proxy, type: select, proxies: [DIRECT, node]}
rules:
  - DOMAIN-SUFFIX,blocked.test,REJECT
  - MATCH,Proxy
)";

}  // namespace tw::core::test
