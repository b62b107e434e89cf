// System: operating-system facts and the privileged set-up (data-directory access, TUN rights for
// the core).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/desktop_platform.h"
#include "desktop/granted_core.h"
#include "desktop/system_tool.h"

namespace tw::desktop {

// none: the core already holds the rights; success: granted just now (restart the core);
// error: refused, impossible or failed.
enum class AuthorizeCode { none, success, error };

class System {
 public:
  // The user's login name from the process's own uid; none when the account has no entry.
  using UserNameFn = std::function<std::optional<std::string>()>;
  // Why the core program may not be granted rights (empty when it may).
  using CoreCheckFn = std::function<std::string(const std::filesystem::path&)>;

  // `grantedFolder` is where the TUN-capable copy of the core lives (GrantedCore); empty: the
  // data folder's own (AppPath::grantedCoreDirPath).
  System(std::shared_ptr<ProcessRunner> runner, std::filesystem::path corePath,
         DesktopPlatform platform = hostPlatform(), UserNameFn userName = {},
         CoreCheckFn coreCheck = {}, std::filesystem::path grantedFolder = {});

  // The operating system's major version (macOS: its release; Linux: the kernel's).
  // There is no television build here, so isTV stays false.
  async::Future<int> init();
  bool isTV() const { return false; }
  // Nothing to do on a desktop: ending the process belongs to the exit sequence and back
  // navigation by the system to other platforms.
  async::Future<void> exit() { return async::makeReadyFuture(); }
  async::Future<void> back() { return async::makeReadyFuture(); }

  // macOS: a recursive inheritable ACL entry for the user. Linux: nothing to do, the owner's
  // permissions already cover the directory. Never fails; failures are logged.
  async::Future<void> grantHomeDirAccess(std::string dataDir);
  // macOS: set-uid root:admin; Linux: cap_net_admin in the effective and permitted sets of
  // the user's private copy of the core (never of the installed core every user may run).
  async::Future<bool> checkIsAdmin();
  async::Future<AuthorizeCode> authorizeCore();

  static bool isPrivilegedStatOutput(std::string_view text);
  static Argv statArguments(const std::string& path);
  static Argv aclArguments(const std::string& path, const std::string& user);
  static std::string shellQuote(std::string_view text);
  static std::string macOSElevationShell(const std::string& corePath);
  // The osascript program text that runs the command behind the administrator prompt.
  static std::string elevationAppleScript(const std::string& shellCommand);
  static bool hasNetAdminCapability(std::string_view getcapOutput);
  static Argv linuxGrantArguments(const std::string& corePath);

  // The real checks: a regular file (not a link), owned by root and writable by nobody else,
  // in a directory owned by root and writable by nobody else.
  static std::string inspectCoreForGrant(const std::filesystem::path& corePath);
  static std::optional<std::string> currentUserName();
  // The leading decimal number of a version text ("6.1.0-18-amd64" is 6); 0 when it has none.
  static int majorVersionOf(std::string_view version);
  static std::string hostVersionText();

 private:
  async::Future<bool> isAdminGroupMember();
  async::Future<AuthorizeCode> authorizeMacOS();
  async::Future<AuthorizeCode> authorizeLinux();

  GrantedCore grantedCore() const;

  std::shared_ptr<ProcessRunner> runner_;
  std::filesystem::path corePath_;
  std::filesystem::path grantedFolder_;
  DesktopPlatform platform_;
  UserNameFn userName_;
  CoreCheckFn coreCheck_;
};

}  // namespace tw::desktop
