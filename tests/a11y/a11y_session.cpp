/*
 * Builds a private desktop under one temporary folder: an X display, a session bus, the AT-SPI
 * bus, a gateway process and the client, each a child process with its own log there. Every step
 * feeds the next, as the display number and bus addresses end up in the client's environment. The
 * first step to fail writes its reason to failure_ and the later ones are skipped, so an empty
 * failure_ means that all were started. Readiness is learned from a line on a pipe, a D-Bus reply
 * or a file, with a deadline on each wait.
 */
#include "a11y_session.h"

#include <dbus/dbus.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tw::a11y::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

std::string readAll(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, which callers rely on.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One line from a pipe, waiting at most `limit`.
std::string readLine(int fd, std::chrono::milliseconds limit) {
  std::string line;
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    // Polls in slices of 100 ms so that the deadline is looked at again even when nothing arrives.
    if (::poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    // End of file ends the wait early: a child that dies before writing gives an empty line at
    // once, not after the whole limit.
    if (::read(fd, &c, 1) != 1) break;
    if (c == '\n') return line;
    line += c;
  }
  return line;
}

// No service files: nothing (a keyring, a portal) is started on the test's bus behind its back.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// The AT-SPI bus's address, asked of the launcher on the session bus once it owns its name.
std::string askA11yAddress(const std::string& sessionBus, std::chrono::milliseconds limit) {
  DBusError error;
  dbus_error_init(&error);
  // A private connection, since libdbus does not let a shared one be closed by its user.
  DBusConnection* connection = dbus_connection_open_private(sessionBus.c_str(), &error);
  if (!connection) {
    dbus_error_free(&error);
    return {};
  }
  std::string address;
  if (dbus_bus_register(connection, &error)) {
    const auto deadline = Clock::now() + limit;
    while (address.empty() && Clock::now() < deadline) {
      // The bus has no service files, so a call would not start the launcher; wait until it has
      // taken the name.
      if (!dbus_bus_name_has_owner(connection, "org.a11y.Bus", nullptr)) {
        std::this_thread::sleep_for(50ms);
        continue;
      }
      DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                       "org.a11y.Bus", "GetAddress");
      DBusMessage* reply =
          dbus_connection_send_with_reply_and_block(connection, call, 5000, &error);
      dbus_message_unref(call);
      const char* text = nullptr;
      // The text points into the reply's memory, so it is copied into address before the reply is
      // released.
      if (reply &&
          dbus_message_get_args(reply, &error, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) && text)
        address = text;
      if (reply) dbus_message_unref(reply);
      // Freeing also resets the error, which libdbus needs before the next round can use it.
      if (dbus_error_is_set(&error)) dbus_error_free(&error);
    }
  }
  dbus_error_free(&error);
  dbus_connection_close(connection);
  dbus_connection_unref(connection);
  return address;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& log, int passFd) {
  // The pointers in args and envp borrow from argv and entries, which must stay unchanged until
  // the spawn returns. The child gets env alone and inherits no variable of this process.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> entries;
  for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  for (auto& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Appending keeps the output of an earlier run when a restart uses the same log.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // The child finds the pipe at descriptor 3, the number given to Xvfb and dbus-daemon on their
  // command lines.
  if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
  if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() { stop(); }

// Stops the process held so far, then takes over the other's pid and clears it there, so that the
// temporary's destructor does not stop the process just started.
Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    stop();
    pid_ = other.pid_;
    other.pid_ = -1;
  }
  return *this;
}

bool Child::running() const {
  if (pid_ <= 0) return false;
  int status = 0;
  // Zero means that the child exists and has not changed state; an exited child gives its pid.
  return ::waitpid(pid_, &status, WNOHANG) == 0;
}

void Child::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Five seconds to end by itself, then SIGKILL and a blocking wait, so the child is reaped on
  // either path.
  const auto deadline = Clock::now() + 5s;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(20ms);
  }
  pid_ = -1;
}

A11ySession::A11ySession(const std::function<void(const std::string& dataDir)>& seed) {
  char pattern[] = "/tmp/tw-a11y-XXXXXX";
  if (!::mkdtemp(pattern)) {
    failure_ = "no temporary folder";
    return;
  }
  dir_ = pattern;
  fs::create_directories(dir_ + "/run");
  // Runtime directories are expected to be open to their owner only.
  fs::permissions(dir_ + "/run", fs::perms::owner_all, fs::perm_options::replace);
  if (!startDisplay() || !startBuses() || !startGateway()) return;
  // Seeding comes before the client starts, so that it finds the files in its data folder from the
  // first read.
  if (seed) {
    fs::create_directories(dir_ + "/data");
    seed(dir_ + "/data");
  }
  startClient();
}

A11ySession::~A11ySession() {
  // The client first, while its buses still answer; the AT-SPI launcher ends its own bus.
  client_.stop();
  standin_.stop();
  launcher_.stop();
  bus_.stop();
  xvfb_.stop();
  std::error_code ignored;
  // Setting TW_A11Y_KEEP to any value, even an empty one, leaves the folder and its logs for
  // inspection.
  if (!dir_.empty() && !std::getenv("TW_A11Y_KEEP")) fs::remove_all(dir_, ignored);
}

bool A11ySession::startDisplay() {
  int fds[2];
  // The assignment yields the text just stored, which is not empty, so this records the reason and
  // returns false in one step.
  if (::pipe(fds) != 0) return (failure_ = "no pipe").empty();
  xvfb_ = Child({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                {{"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"}},
                dir_ + "/xvfb.log", fds[1]);
  ::close(fds[1]);
  // This process has closed its write end by now; otherwise the death of Xvfb would not show as
  // end of file. A line "99" becomes display ":99" below.
  const std::string number = readLine(fds[0], 20s);
  ::close(fds[0]);
  if (number.empty())
    return (failure_ = "Xvfb did not start: " + readAll(dir_ + "/xvfb.log")).empty();
  display_ = ":" + number;
  return true;
}

bool A11ySession::startBuses() {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // daemon reads it.
  std::ofstream(dir_ + "/bus.conf") << kBusConfig;
  int fds[2];
  if (::pipe(fds) != 0) return (failure_ = "no pipe").empty();
  const std::map<std::string, std::string> base{
      {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"},
      {"XDG_RUNTIME_DIR", dir_ + "/run"},
      {"HOME", dir_}};
  bus_ =
      Child({"dbus-daemon", "--config-file=" + dir_ + "/bus.conf", "--nofork", "--print-address=3"},
            base, dir_ + "/bus.log", fds[1]);
  ::close(fds[1]);
  sessionBus_ = readLine(fds[0], 20s);
  ::close(fds[0]);
  if (sessionBus_.empty()) return (failure_ = "dbus-daemon did not start").empty();
  // On the test's own display: the launcher publishes its bus on the root window there too,
  // where Qt's bridge looks first.
  auto env = base;
  env["DBUS_SESSION_BUS_ADDRESS"] = sessionBus_;
  env["DISPLAY"] = display_;
  launcher_ = Child({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, env,
                    dir_ + "/at-spi.log");
  a11yBus_ = askA11yAddress(sessionBus_, 20s);
  if (a11yBus_.empty())
    return (failure_ = "the AT-SPI bus did not start: " + readAll(dir_ + "/at-spi.log")).empty();
  // This process reads the tree through the same buses.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", sessionBus_.c_str(), 1);
  ::setenv("AT_SPI_BUS_ADDRESS", a11yBus_.c_str(), 1);
  ::setenv("DISPLAY", display_.c_str(), 1);
  return true;
}

bool A11ySession::startGateway() {
  const std::string state = dir_ + "/gateway";
  standin_ = Child({TW_BIN_DIR "/tarnwick_gateway_standin", "--state-dir", state},
                   {{"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"}},
                   dir_ + "/gateway.log");
  // gateway.json comes last, once the gateway listens.
  const auto deadline = Clock::now() + 20s;
  // Stops on the file, the deadline or the gateway's exit, whichever comes first.
  while (!fs::exists(state + "/gateway.json") && Clock::now() < deadline && standin_.running())
    std::this_thread::sleep_for(50ms);
  try {
    // A missing file reads as empty, which is not valid JSON, so a timeout also lands in the
    // catch.
    gateway_ = nlohmann::json::parse(readAll(state + "/gateway.json"));
  } catch (const std::exception&) {
    return (failure_ = "the gateway stand-in did not announce itself").empty();
  }
  std::istringstream env(readAll(state + "/gateway.env"));
  for (std::string line; std::getline(env, line);) {
    // Splits at the first '=', so "A=b=c" sets A to "b=c"; lines without a name are passed over.
    const auto eq = line.find('=');
    if (eq != std::string::npos && eq > 0) gatewayEnv_[line.substr(0, eq)] = line.substr(eq + 1);
  }
  gatewayEnv_["TARNWICK_GATEWAY_DIR"] = state;
  return true;
}

void A11ySession::startClient() {
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Later writes win: the gateway's variables replace inherited ones, and the settings below
  // replace both.
  for (const auto& [key, value] : gatewayEnv_) env[key] = value;
  env["DISPLAY"] = display_;
  env["DBUS_SESSION_BUS_ADDRESS"] = sessionBus_;
  // Not AT_SPI_BUS_ADDRESS: Qt 6.4's bridge given it never joins; it asks the session bus.
  env.erase("AT_SPI_BUS_ADDRESS");
  env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
  // Keeps the client on the test's X display even when the tests are run from a Wayland desktop.
  env["QT_QPA_PLATFORM"] = "xcb";
  env["XDG_RUNTIME_DIR"] = dir_ + "/run";
  env["TARNWICK_DATA_DIR"] = dir_ + "/data";
  // Scheme registration and the system-proxy switch stay inside the test.
  env["XDG_DATA_HOME"] = dir_ + "/xdg-data";
  env["XDG_CONFIG_HOME"] = dir_ + "/xdg-config";
  // Settings live in the process's memory and do not reach the user's own store.
  env["GSETTINGS_BACKEND"] = "memory";
  client_ = Child({TW_BIN_DIR "/Tarnwick"}, env, dir_ + "/client.log");
  // Catches a failed spawn only; a client that exits later leaves failure_ empty.
  if (client_.pid() <= 0) failure_ = "the runner did not start";
}

std::string A11ySession::clientLog() const { return readAll(dir_ + "/client.log"); }

// Starts a new gateway and client on the same display, buses and data folder, so what the client
// saved there is still present. Returns the failure text, empty on success.
std::string A11ySession::restart() {
  client_.stop();
  standin_.stop();
  // gateway.json of the run before must not be taken for the next one's.
  std::error_code ignored;
  fs::remove(gatewayDir() + "/gateway.json", ignored);
  failure_.clear();
  if (!startGateway()) return failure_;
  startClient();
  return failure_;
}

}  // namespace tw::a11y::test
