// A user's second day with the real client, through AT-SPI and real X input: signed in and
// connected once, the client and the gateway stand-in start again as `make run` starts them (the
// lines' old ports held by another program, so the stored profile names ports gone stale), and
// Connect works again with nothing else done. Every page of the shell is visited on the way (the
// Advanced hub's among them, the theme page switching the window to dark and back), and the
// client's log holds no script error and no binding loop.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "../support/port_holder.h"
#include "a11y_session.h"
#include "atspi_tree.h"

namespace tw::a11y::test {
namespace {

using namespace std::chrono_literals;

using tw::test::PortHolder;

// A loopback port free just now, for the client's mixed port: other programs on this machine (a
// second client under test among them) may hold the usual one.
int freePort() {
  PortHolder probe;
  return probe.port;
}

// The stored settings of a client whose mixed port is `port`, in a window tall enough for Me's
// rows down to its troubleshooting.
void seedMixedPort(const std::string& dataDir, int port) {
  // Developer mode offers Me's way into the Advanced hub.
  const nlohmann::json config = {{"patchClashConfig", {{"mixed-port", port}}},
                                 {"appSettingProps", {{"developerMode", true}}},
                                 {"windowGeometry2", {{"width", 1100}, {"height", 1000}}}};
  std::ofstream(dataDir + "/shared_preferences.json")
      << nlohmann::json{{"config", config.dump()}, {"version", 1}}.dump();
}

class SecondDay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.failure().empty()) << session.failure(); }

  // Empty when the client is on the bus with a control showing and its window has the keys.
  std::string attach() {
    atspi_init();
    const bool found = waitFor(
        [&] {
          app = findApplication(session.clientPid());
          return app && find(tree(), [](const Node& n) { return n.isControl(); }) != nullptr;
        },
        60s);
    if (!found) return app ? "no control showing:\n" + dump(tree()) : "not on the AT-SPI bus";
    keys = std::make_unique<Keyboard>(session.display());
    if (!keys->ready()) return "no X display";
    if (!keys->focusWindowOf(session.clientPid())) return "no window";
    return {};
  }
  Tree tree() const { return app ? snapshot(app.get()) : Tree{}; }
  bool waitTree(const std::function<bool(const Tree&)>& done, std::chrono::milliseconds limit) {
    return waitFor([&] { return done(tree()); }, limit);
  }
  bool showing(AtspiRole role, const std::string& name, std::chrono::milliseconds limit = 30s) {
    return waitTree([&](const Tree& t) { return findNamed(t, role, name) != nullptr; }, limit);
  }
  bool pressNamed(AtspiRole role, const std::string& name) {
    if (!showing(role, name)) return false;
    const Tree t = tree();
    const Node* node = findNamed(t, role, name);
    return node && press(*node);
  }
  static std::vector<const Node*> fields(const Tree& t) {
    std::vector<const Node*> out;
    for (const Node& n : t)
      if (n.isField()) out.push_back(&n);
    return out;
  }
  bool signIn() {
    if (!waitTree([](const Tree& t) { return fields(t).size() == 2; }, 60s)) return false;
    const auto demo = session.gateway()["demo"];
    for (int i = 0; i < 2; ++i) {
      const Tree t = tree();
      const auto found = fields(t);
      if (found.size() != 2 || !grabFocus(*found[static_cast<size_t>(i)])) return false;
      waitFor([] { return false; }, 300ms);
      keys->type(demo[i == 0 ? "identifier" : "password"].get<std::string>());
    }
    keys->key(XK_Return);
    return showing(ATSPI_ROLE_PUSH_BUTTON, "Connect", 60s);
  }
  // Connect, then the button that disconnects: the pre-check and the carry check passed.
  std::string connect() {
    if (!pressNamed(ATSPI_ROLE_PUSH_BUTTON, "Connect")) return "no Connect button\n" + dump(tree());
    if (!showing(ATSPI_ROLE_PUSH_BUTTON, "Disconnect", 90s))
      return "not connected\n" + dump(tree());
    // The carry check runs after the start; a failed one switches off again.
    waitFor([] { return false; }, 8s);
    if (!findNamed(tree(), ATSPI_ROLE_PUSH_BUTTON, "Disconnect"))
      return "connected, then off again\n" + dump(tree());
    return {};
  }
  void shot(const std::string& name) {
    std::filesystem::create_directories(TW_SCREENSHOT_DIR "/SecondDay");
    keys->screenshot(session.clientPid(),
                     std::string(TW_SCREENSHOT_DIR "/SecondDay/") + name + ".png");
  }
  bool pressControl(const std::string& name) {
    auto shown = [&](const Tree& t) {
      return find(t, [&](const Node& n) { return n.isControl() && n.name == name; }) != nullptr;
    };
    // Below the window's edge a row is not showing: Tab scrolls the page to it, as a user's would.
    bool found = waitTree(shown, 4s);
    for (int i = 0; !found && i < 30; ++i) {
      keys->key(XK_Tab);
      found = waitTree(shown, 300ms);
    }
    if (!found) {
      ADD_FAILURE() << "no control " << name << "\n" << dump(tree());
      return false;
    }
    const Tree t = tree();
    const Node* node = find(t, [&](const Node& n) { return n.isControl() && n.name == name; });
    return node && press(*node);
  }
  // What a screen reader hears wrong on the page shown: a control without a name, or a text
  // heard twice, a label holding a label of its own name.
  void checkHeard(const std::string& page) {
    const Tree t = tree();
    for (size_t i = 0; i < t.size(); ++i) {
      if (t[i].isControl())
        EXPECT_FALSE(t[i].heardName().empty()) << page << ": a " << t[i].roleName << " unnamed";
      if (!t[i].isLabel() || t[i].name.empty()) continue;
      for (size_t j = i + 1; j < t.size() && t[j].depth > t[i].depth; ++j)
        EXPECT_FALSE(t[j].isLabel() && t[j].name == t[i].name)
            << page << ": '" << t[i].name << "' heard twice\n"
            << dump(t);
    }
  }
  // Back from a page over its destination: a pushed page's Back, or a sheet's Close.
  void back() {
    const bool shown = waitTree(
        [](const Tree& t) {
          return findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Back") ||
                 findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Close");
        },
        10s);
    const Tree t = tree();
    const Node* button = findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Back");
    if (!button) button = findNamed(t, ATSPI_ROLE_PUSH_BUTTON, "Close");
    EXPECT_TRUE(shown && button && press(*button)) << "no way back\n" << dump(t);
    waitFor([] { return false; }, 1500ms);
  }
  // Each page of the shell once, by its destination's own press, the pages Me opens (the
  // troubleshooting tables among them, whose cells once failed in the log as their page went),
  // and from home the notice, the renewal and the shop.
  void visitPages() {
    for (const char* page : {"Lines", "Service status", "Me"}) {
      SCOPED_TRACE(page);
      pressControl(page);
      waitFor([] { return false; }, 2s);
      checkHeard(page);
    }
    for (const char* page :
         {"Buy traffic", "Support", "Invite friends", "Notices", "Troubleshooting"}) {
      SCOPED_TRACE(page);
      if (!pressControl(page)) continue;
      waitFor([] { return false; }, 2s);
      checkHeard(page);
      if (std::string(page) == "Troubleshooting") {
        for (const char* table : {"Live connections", "Recent requests", "DNS queries", "Logs"}) {
          SCOPED_TRACE(table);
          if (!pressControl(table)) continue;
          waitFor([] { return false; }, 2s);
          checkHeard(table);
          back();
        }
      }
      back();
    }
    pressControl("Home");
    waitFor([] { return false; }, 2s);
    checkHeard("Home");
    // The notice card opens its notice; Renew the renewal, which leads on to the shop.
    // The notice opens over the list of notices: back past both.
    if (pressControl("New Tokyo line")) {
      waitFor([] { return false; }, 2s);
      checkHeard("the notice");
      back();
      checkHeard("the notices");
      back();
    }
    if (pressControl("Renew")) {
      waitFor([] { return false; }, 3s);
      checkHeard("Renew");
      if (pressControl("Change plan or add devices")) {
        waitFor([] { return false; }, 3s);
        checkHeard("the shop");
      }
      back();
    }
  }
  // Service status's Manage services, and from Me the Advanced hub with the theme, the profiles
  // (and the edit view of the first, through its context menu's key), hot keys and backup.
  void visitAdvancedPages() {
    pressControl("Service status");
    waitFor([] { return false; }, 2s);
    if (pressControl("Manage services")) {
      waitFor([] { return false; }, 2s);
      checkHeard("Manage services");
      back();
    }
    pressControl("Me");
    waitFor([] { return false; }, 2s);
    if (!pressControl("Advanced")) return;
    // The hub asks first.
    EXPECT_TRUE(pressNamed(ATSPI_ROLE_PUSH_BUTTON, "Continue")) << dump(tree());
    waitFor([] { return false; }, 2s);
    checkHeard("Advanced");
    for (const char* page : {"Theme", "Profiles", "Hotkey management", "Backup and restore"}) {
      SCOPED_TRACE(page);
      if (!pressControl(page)) continue;
      waitFor([] { return false; }, 2s);
      checkHeard(page);
      if (std::string(page) == "Theme") {
        // The whole window cross-fades to dark and back.
        EXPECT_TRUE(pressControl("Dark"));
        waitFor([] { return false; }, 800ms);
        shot("theme-dark");
        EXPECT_TRUE(pressControl("Light"));
        waitFor([] { return false; }, 800ms);
        shot("theme-light");
      }
      if (std::string(page) == "Profiles") {
        const Tree t = tree();
        const Node* card =
            find(t, [](const Node& n) { return n.isControl() && !n.description.empty(); });
        EXPECT_TRUE(card) << "no profile card\n" << dump(t);
        if (card && grabFocus(*card)) {
          waitFor([] { return false; }, 300ms);
          keys->key(XK_Menu);
          if (pressControl("Edit")) {
            waitFor([] { return false; }, 2s);
            checkHeard("a profile's edit view");
            back();
          }
        }
      }
      back();
    }
    back();
  }
  // The lines of the client's log that tell of a script error or a binding loop.
  std::vector<std::string> scriptFaults() const {
    std::vector<std::string> out;
    std::istringstream log(session.clientLog());
    static const std::regex fault("TypeError|ReferenceError|Binding loop detected");
    for (std::string line; std::getline(log, line);)
      if (std::regex_search(line, fault)) out.push_back(line);
    return out;
  }

  A11ySession session{[](const std::string& data) { seedMixedPort(data, freePort()); }};
  std::shared_ptr<AtspiAccessible> app;
  std::unique_ptr<Keyboard> keys;
};

TEST_F(SecondDay, AfterARestartConnectWorksAgainWithNothingElseDone) {
  ASSERT_EQ(attach(), "") << session.clientLog();
  ASSERT_TRUE(signIn()) << dump(tree()) << session.clientLog();
  // The state crossfades between two copies of its text; a screen reader hears one.
  for (const char* text : {"Not connected", "Press the button to connect"}) {
    const Tree t = tree();
    EXPECT_EQ(std::count_if(t.begin(), t.end(),
                            [&](const Node& n) { return n.isLabel() && n.name == text; }),
              1)
        << text << "\n"
        << dump(t);
  }
  ASSERT_EQ(connect(), "") << session.clientLog();
  shot("first-day-connected");
  visitPages();
  ASSERT_TRUE(pressNamed(ATSPI_ROLE_PUSH_BUTTON, "Disconnect"));
  ASSERT_TRUE(showing(ATSPI_ROLE_PUSH_BUTTON, "Connect", 30s)) << dump(tree());

  // The next run: another program took the lines' ports meanwhile, so they move and the profile
  // the client stored yesterday names ports where nothing answers any more.
  nlohmann::json before;
  {
    std::ifstream in(session.gatewayDir() + "/lines.json");
    before = nlohmann::json::parse(in);
  }
  // The ports the gateway wrote down are another program's by its next start.
  PortHolder socks, http;
  ASSERT_TRUE(socks.fd >= 0 && http.fd >= 0);
  nlohmann::json taken = before;
  taken["socks5"] = socks.port;
  taken["http"] = http.port;
  std::ofstream(session.gatewayDir() + "/lines.json") << taken.dump();
  ASSERT_EQ(session.restart(), "");
  nlohmann::json after;
  {
    std::ifstream in(session.gatewayDir() + "/lines.json");
    after = nlohmann::json::parse(in);
  }
  ASSERT_NE(after["socks5"], before["socks5"]) << "the lines did not move";
  ASSERT_NE(after["socks5"], socks.port);
  ASSERT_EQ(attach(), "") << session.clientLog();
  ASSERT_TRUE(showing(ATSPI_ROLE_PUSH_BUTTON, "Connect", 60s)) << dump(tree());
  ASSERT_EQ(connect(), "") << session.clientLog();
  shot("second-day-connected");
  visitPages();
  // Once is enough for the pages of the Advanced hub.
  visitAdvancedPages();

  const std::vector<std::string> faults = scriptFaults();
  std::string listed;
  for (const std::string& line : faults) listed += "\n" + line;
  EXPECT_TRUE(faults.empty()) << faults.size() << " script faults:" << listed;
}

}  // namespace
}  // namespace tw::a11y::test
