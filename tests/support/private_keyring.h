// PrivateKeyring: a session bus and a GNOME Keyring of a test's own, in a throw-away home, ended
// with the object. The bus activates nothing, so no password prompt can ever appear.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tw::test {

class PrivateKeyring {
 public:
  enum class Kind {
    withLogin,     // an unlocked "login" collection behind the default alias
    withoutLogin,  // a fresh keyring: no login collection, the default alias leads nowhere
    lockedLogin,   // a login collection that nobody unlocked
  };

  explicit PrivateKeyring(Kind kind) {
    char pattern[] = "/tmp/tw-keyring-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("no folder for the private keyring");
    dir_ = pattern;
    for (const char* sub : {"run", "share", "config"})
      std::filesystem::create_directories(dir_ / sub);
    ::chmod((dir_ / "run").c_str(), 0700);
    address_ = "unix:path=" + (dir_ / "bus").string();
    std::ofstream(dir_ / "bus.conf")
        << "<busconfig><type>session</type><listen>" << address_ << "</listen>"
        << "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
           "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
           "</busconfig>\n";
    bus_ = spawn({"dbus-daemon", "--nofork", "--config-file=" + (dir_ / "bus.conf").string()});
    waitFor([&] { return std::filesystem::exists(dir_ / "bus"); }, "the private session bus");
    if (kind != Kind::withoutLogin) {
      keyring_ = startKeyring(true);
      waitFor([&] { return std::filesystem::exists(loginFile()); }, "the login collection");
    }
    if (kind != Kind::withLogin) {
      if (keyring_) stop(keyring_);
      keyring_ = startKeyring(false);
    }
  }

  ~PrivateKeyring() {
    if (keyring_) stop(keyring_);
    if (bus_) stop(bus_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PrivateKeyring(const PrivateKeyring&) = delete;
  PrivateKeyring& operator=(const PrivateKeyring&) = delete;

  // Points this process at the keyring: its bus, home and data folders. Call it before anything
  // in the process has opened the session bus.
  void install() const {
    for (const auto& [name, value] : environment()) ::setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::string>> environment() const {
    return {{"DBUS_SESSION_BUS_ADDRESS", address_},
            {"HOME", dir_.string()},
            {"XDG_RUNTIME_DIR", (dir_ / "run").string()},
            {"XDG_DATA_HOME", (dir_ / "share").string()},
            {"XDG_CONFIG_HOME", (dir_ / "config").string()}};
  }
  const std::filesystem::path& home() const { return dir_; }

 private:
  std::filesystem::path loginFile() const { return dir_ / "share/keyrings/login.keyring"; }

  pid_t startKeyring(bool unlock) {
    std::vector<std::string> argv{"gnome-keyring-daemon", "--foreground", "--components=secrets"};
    if (unlock) argv.push_back("--unlock");  // reads the password from stdin, creating "login"
    const pid_t pid = spawn(argv, unlock ? "test-keyring" : nullptr);
    waitFor([&] { return ownsSecretsName(); }, "the keyring on the bus");
    return pid;
  }

  bool ownsSecretsName() const {
    const std::string command =
        "dbus-send --bus=" + address_ +
        " --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
        "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return false;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    ::pclose(out);
    return text.find("boolean true") != std::string::npos;
  }

  // The child gets the keyring's environment; `input`, when given, is written to its stdin.
  pid_t spawn(const std::vector<std::string>& args, const char* input = nullptr) {
    std::vector<std::string> env;
    // No display for the daemons: a password prompt the keyring might raise fails at once instead
    // of waiting for ever on a window nobody sees.
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "DISPLAY=", 8) != 0 && std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0)
        env.emplace_back(*e);
    for (const auto& [name, value] : environment()) env.push_back(name + "=" + value);
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input && ::pipe(pipeFds) == 0) {
      posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
      posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (pipeFds[0] >= 0) {
      ::close(pipeFds[0]);
      if (!failed) (void)!::write(pipeFds[1], input, std::char_traits<char>::length(input));
      ::close(pipeFds[1]);
    }
    if (failed) throw std::runtime_error("cannot start " + args[0]);
    return pid;
  }

  template <class Pred>
  static void waitFor(Pred done, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        throw std::runtime_error(std::string("no ") + what);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  static void stop(pid_t& pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = 0;
  }

  std::filesystem::path dir_;
  std::string address_;
  pid_t bus_ = 0;
  pid_t keyring_ = 0;
};

}  // namespace tw::test
