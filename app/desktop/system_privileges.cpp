/*
 * Obtains the rights the core needs for TUN, opens the data folder to the user on macOS and
 * answers questions about the host. authorizeCore asks checkIsAdmin first and goes on to a
 * platform branch only when the rights are absent: macOS makes the core itself set-uid through
 * osascript, Linux has pkexec put a capability on a private copy managed by GrantedCore. The
 * static helpers build the argument lists and read the tools' output, so each grant and the check
 * that later recognises it must agree on the same format. The tools are started through the one
 * shared runner.
 */
#include "desktop/system_privileges.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <vector>

#include <QOperatingSystemVersion>
#include <QSysInfo>

#include "base/app_path.h"
#include "base/common_print.h"
#include "base/compact_error.h"

namespace tw::desktop {

// An empty userName or coreCheck falls back to the real lookup, so a caller may replace either one
// alone.
System::System(std::shared_ptr<ProcessRunner> runner, std::filesystem::path corePath,
               DesktopPlatform platform, UserNameFn userName, CoreCheckFn coreCheck,
               std::filesystem::path grantedFolder)
    : runner_(std::move(runner)),
      corePath_(std::move(corePath)),
      grantedFolder_(std::move(grantedFolder)),
      platform_(platform),
      userName_(userName ? std::move(userName) : UserNameFn(&System::currentUserName)),
      coreCheck_(coreCheck ? std::move(coreCheck) : CoreCheckFn(&System::inspectCoreForGrant)) {}

// An empty folder is resolved here on each call, not in the constructor, so appPath() is asked
// only when the copy is needed.
GrantedCore System::grantedCore() const {
  return GrantedCore(corePath_,
                     grantedFolder_.empty() ? appPath().grantedCoreDirPath() : grantedFolder_);
}

std::optional<std::string> System::currentUserName() {
  // getpwuid_r, not $USER: the environment is the caller's to set, the uid is not.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit; the fixed size is used then.
  std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A uid without an entry is reported as success with a null `found`, so the return code alone is
  // not enough. The strings of pw point into buf, which is why the name is copied out before
  // returning.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !found->pw_name)
    return std::nullopt;
  std::string name = found->pw_name;
  if (name.empty()) return std::nullopt;
  return name;
}

// Leading spaces and 'v's are skipped and reading stops at the first non-digit: "v14.5" gives 14,
// "beta" gives 0.
int System::majorVersionOf(std::string_view version) {
  std::size_t i = 0;
  while (i < version.size() && (version[i] == ' ' || version[i] == 'v')) ++i;
  int major = 0;
  bool any = false;
  for (; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i) {
    any = true;
    major = major * 10 + (version[i] - '0');
    // Tested after every digit, so major never passes 100000 * 10 + 9 and cannot overflow an int.
    if (major > 100000) return 0;  // no real version is this long
  }
  return any ? major : 0;
}

std::string System::hostVersionText() {
#ifdef __APPLE__
  auto v = QOperatingSystemVersion::current();
  return std::to_string(v.majorVersion()) + "." + std::to_string(v.minorVersion());
#else
  return QSysInfo::kernelVersion().toStdString();
#endif
}

async::Future<int> System::init() {
  return async::makeReadyFuture(majorVersionOf(hostVersionText()));
}

// -R reaches what is already in the folder, while the two inherit flags pass the entry on to files
// and folders created later.
Argv System::aclArguments(const std::string& path, const std::string& user) {
  return {"chmod", "-R", "+a",
          "user:" + user +
              " allow "
              "list,search,add_file,add_subdirectory,delete,delete_child,file_inherit,directory_"
              "inherit",
          path};
}

Argv System::statArguments(const std::string& path) { return {"stat", "-f", "%Su:%Sg %Sp", path}; }

// Reads the "owner:group mode" text that statArguments asks for. In "root:admin -rwsr-x---"
// position 3 is 's' (set-uid and executable by the owner) and position 9 is '-' (others may not
// execute), so it passes; "-rwsr-xr-x" fails on position 9.
bool System::isPrivilegedStatOutput(std::string_view text) {
  std::string t = trimmed(text);
  if (!startsWith(t, "root:admin")) return false;
  auto tokens = splitBlanks(t);
  if (tokens.empty()) return false;
  const std::string& perms = tokens.back();
  return perms.size() >= 10 && perms[3] == 's' && perms[9] != 'x' && perms[9] != 't';
}

// Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'.
std::string System::shellQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// The owner changes before the mode, and && stops at a failure, so the set-uid bit is set only
// once root owns the file. Mode 4750 shows as -rwsr-x---, the form isPrivilegedStatOutput accepts.
std::string System::macOSElevationShell(const std::string& corePath) {
  std::string q = shellQuote(corePath);
  return "chown root:admin " + q + " && chmod 4750 " + q;
}

// This is a second layer over the shell quoting, for the AppleScript string literal: the shell's
// '\'' becomes '\\'' here, and AppleScript turns it back before the shell reads it.
std::string System::elevationAppleScript(const std::string& shellCommand) {
  std::string escaped;
  for (char c : shellCommand) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return "do shell script \"" + escaped + "\" with administrator privileges";
}

bool System::hasNetAdminCapability(std::string_view getcapOutput) {
  // "path cap_net_admin=ep" (libcap 2.x) or "path = cap_net_admin+ep" (older); other
  // capabilities may share the clause: "cap_net_admin,cap_net_raw=ep".
  for (const auto& token : splitBlanks(getcapOutput)) {
    auto at = token.find("cap_net_admin");
    if (at == std::string::npos) continue;
    auto op = token.find_first_of("=+", at);
    if (op == std::string::npos) continue;
    std::string flags = token.substr(op + 1);
    // Both sets are required. "cap_net_admin,cap_net_raw=ep" leaves "ep" after the operator and
    // passes; "cap_net_admin=p" lacks the effective flag and does not.
    if (flags.find('e') != std::string::npos && flags.find('p') != std::string::npos) return true;
  }
  return false;
}

Argv System::linuxGrantArguments(const std::string& corePath) {
  // Absolute path: pkexec runs it as root, so a PATH lookup must not choose the program.
  return {"pkexec", "/usr/sbin/setcap", "cap_net_admin+ep", corePath};
}

// Returns the first reason for refusal, or an empty text when the core may be granted rights.
// lstat does not follow links, so a link is seen as such and not as its target. The folder is
// examined too, because whoever can write to it can replace the file whatever the file's own mode
// is.
std::string System::inspectCoreForGrant(const std::filesystem::path& corePath) {
  struct stat st {};
  if (lstat(corePath.c_str(), &st) != 0) return "the core program is missing: " + corePath.string();
  if (S_ISLNK(st.st_mode)) return "the core program is a symbolic link: " + corePath.string();
  if (!S_ISREG(st.st_mode)) return "the core program is not a regular file: " + corePath.string();
  if (st.st_uid != 0) return "the core program is not owned by root: " + corePath.string();
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    return "the core program is writable by other users: " + corePath.string();
  const auto dir = corePath.parent_path();
  struct stat ds {};
  if (lstat(dir.c_str(), &ds) != 0 || !S_ISDIR(ds.st_mode))
    return "the core's folder is not a directory: " + dir.string();
  if (ds.st_uid != 0) return "the core's folder is not owned by root: " + dir.string();
  if (ds.st_mode & (S_IWGRP | S_IWOTH))
    return "the core's folder is writable by other users: " + dir.string();
  return {};
}

async::Future<void> System::grantHomeDirAccess(std::string dataDir) {
  if (platform_ != DesktopPlatform::macOS) co_return;
  auto user = userName_();
  // Without a name there is nobody to put into the ACL entry, so chmod is not run.
  if (!user || user->empty()) co_return;
  std::exception_ptr failure;
  try {
    ProcessResult r = co_await launch(*runner_, aclArguments(dataDir, *user));
    if (!r.succeeded())
      commonPrint().log(
          "chmod +a exited with " + std::to_string(r.exitCode) + ": " + trimmed(r.stderrText),
          LogLevel::warning);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) commonPrint().log("chmod +a failed: " + compactError(failure), LogLevel::warning);
}

// Each platform looks where its own grant lands: macOS at the installed core, which is changed in
// place, Linux at the private copy.
async::Future<bool> System::checkIsAdmin() {
  if (platform_ == DesktopPlatform::macOS) {
    ProcessResult r = co_await launch(*runner_, statArguments(corePath_.string()));
    co_return isPrivilegedStatOutput(r.stdoutText);
  }
  // Only the private copy counts: a capability on a core other users can run is not ours.
  const GrantedCore granted = grantedCore();
  if (!granted.privacyProblem().empty()) co_return false;
  bool found = false;
  try {
    Argv cmd1{"getcap", granted.copyPath().string()};
    ProcessResult r = co_await launch(*runner_, std::move(cmd1));
    // When getcap cannot be started, found stays false, so authorizeCore goes on to ask for the
    // grant.
    found = r.succeeded() && hasNetAdminCapability(r.stdoutText);
  } catch (const process::ProcessStartError&) {
    commonPrint().log("getcap is not installed; the core's capabilities cannot be read",
                      LogLevel::warning);
  }
  co_return found;
}

async::Future<bool> System::isAdminGroupMember() {
  try {
    Argv cmd2{"id", "-Gn"};
    ProcessResult r = co_await launch(*runner_, std::move(cmd2));
    if (!r.succeeded()) co_return false;
    auto groups = splitBlanks(trimmed(r.stdoutText));
    // Whole names are compared, so a group such as "lpadmin" does not count as "admin".
    co_return std::find(groups.begin(), groups.end(), "admin") != groups.end();
  } catch (const process::ProcessStartError&) {
    co_return false;
  }
}

async::Future<AuthorizeCode> System::authorizeCore() {
  // Into a local first: GCC 12 resumes a freed frame when a call's answer is awaited in an if.
  const bool admin = co_await checkIsAdmin();
  if (admin) co_return AuthorizeCode::none;
  if (platform_ == DesktopPlatform::macOS) co_return co_await authorizeMacOS();
  co_return co_await authorizeLinux();
}

// Membership is checked before the prompt because the mode set below lets only root and the admin
// group execute the core. For anyone else the change could succeed and still leave them unable to
// start it.
async::Future<AuthorizeCode> System::authorizeMacOS() {
  auto answered = isAdminGroupMember();
  if (!co_await answered) {
    commonPrint().log(
        "TUN needs an administrator account: only the admin group may run the elevated Core",
        LogLevel::error);
    co_return AuthorizeCode::error;
  }
  std::string script = elevationAppleScript(macOSElevationShell(corePath_.string()));
  Argv cmd3{"osascript", "-e", script};
  ProcessResult r = co_await launch(*runner_, std::move(cmd3));
  co_return r.succeeded() ? AuthorizeCode::success : AuthorizeCode::error;
}

async::Future<AuthorizeCode> System::authorizeLinux() {
  // Checked right before the grant, so the file that gets the capability is the one checked.
  std::string refusal = coreCheck_(corePath_);
  // The grant goes to the user's own copy, which only they may run.
  const GrantedCore granted = grantedCore();
  // The copy is prepared only when the installed core passed its check; otherwise the first
  // refusal is kept and reported.
  if (refusal.empty()) refusal = granted.prepare();
  if (!refusal.empty()) {
    commonPrint().log("TUN cannot be granted to the Core: " + refusal, LogLevel::error);
    co_return AuthorizeCode::error;
  }
  // Separates a pkexec that could not be started from one that ran and failed, for instance
  // because the prompt was dismissed. Both answer error, but with different messages and log
  // levels.
  bool started = true;
  ProcessResult r;
  try {
    r = co_await launch(*runner_, linuxGrantArguments(granted.copyPath().string()));
  } catch (const process::ProcessStartError&) {
    started = false;
  }
  if (!started) {
    commonPrint().log("TUN cannot be granted to the Core: pkexec is not installed",
                      LogLevel::error);
    co_return AuthorizeCode::error;
  }
  if (!r.succeeded()) {
    commonPrint().log(
        "TUN grant exited with " + std::to_string(r.exitCode) + ": " + trimmed(r.stderrText),
        LogLevel::warning);
    co_return AuthorizeCode::error;
  }
  co_return AuthorizeCode::success;
}

}  // namespace tw::desktop
