#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "desktop/granted_core.h"
#include "desktop/system_privileges.h"
#include "log_capture.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/process/fake_process_runner.h"

using namespace tw;
using namespace tw::desktop;
using process::Argv;
using process::FakeProcessRunner;
using process::ProcessResult;

namespace {

struct Fixture : ::testing::Test {
  async::VirtualScheduler scheduler;
  std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
  LogCapture log;

  System mac(std::optional<std::string> user = "alice",
             std::string core = "/Apps/T.app/TarnwickCore") {
    return System(runner, core, DesktopPlatform::macOS, [user] { return user; });
  }
  System linux(std::string refusal = {}, std::string core = "/opt/tarnwick/TarnwickCore") {
    return System(
        runner, core, DesktopPlatform::linux, [] { return std::optional<std::string>("alice"); },
        [refusal](const std::filesystem::path&) { return refusal; });
  }
  template <class T>
  T await(async::Future<T> f) {
    scheduler.runUntilIdle();
    return f.value();
  }
};

const std::string kCore = "/Apps/T.app/TarnwickCore";
const Argv kStat{"stat", "-f", "%Su:%Sg %Sp", kCore};

}  // namespace

TEST(SystemPure, StatOutputTable) {
  struct Case {
    const char* text;
    bool privileged;
  };
  const Case cases[] = {
      {"root:admin -rwsr-x---\n", true}, {"root:wheel -rwsr-x---", false},
      {"root:admin -rwxr-x---", false},  {"root:admin -rwsr-xr-x", false},
      {"root:admin -rwsr-x--t", false},  {"root:admin -rws", false},
      {"alice:admin -rwsr-x---", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(System::isPrivilegedStatOutput(c.text), c.privileged) << c.text;
}

TEST(SystemPure, ElevationQuotingHoldsTheWholePath) {
  EXPECT_EQ(System::macOSElevationShell("/A/it's/core"),
            "chown root:admin '/A/it'\\''s/core' && chmod 4750 '/A/it'\\''s/core'");
  // A double quote and a backslash cannot end the AppleScript literal early.
  EXPECT_EQ(
      System::elevationAppleScript(System::macOSElevationShell("/A/\"x\\/core")),
      "do shell script \"chown root:admin '/A/\\\"x\\\\/core' && chmod 4750 '/A/\\\"x\\\\/core'\" "
      "with administrator privileges");
}

TEST(SystemPure, GetcapOutputTable) {
  EXPECT_TRUE(System::hasNetAdminCapability("/opt/t/TarnwickCore cap_net_admin=ep\n"));
  EXPECT_TRUE(System::hasNetAdminCapability("/opt/t/TarnwickCore = cap_net_admin+ep"));
  EXPECT_TRUE(System::hasNetAdminCapability("/opt/t/TarnwickCore cap_net_admin,cap_net_raw=ep"));
  EXPECT_FALSE(System::hasNetAdminCapability("/opt/t/TarnwickCore cap_net_admin=p"));
  EXPECT_FALSE(System::hasNetAdminCapability("/opt/t/TarnwickCore cap_net_raw=ep"));
  EXPECT_FALSE(System::hasNetAdminCapability(""));
}

TEST_F(Fixture, GrantHomeDirAccessRunsChmodWithTheAclEntry) {
  Argv chmod{
      "chmod", "-R", "+a",
      "user:alice allow "
      "list,search,add_file,add_subdirectory,delete,delete_child,file_inherit,directory_inherit",
      "/data"};
  runner->answer(chmod, ProcessResult{1, "", " denied \n", false});
  auto s = mac();
  await(s.grantHomeDirAccess("/data"));
  ASSERT_EQ(runner->argvs(), std::vector<Argv>{chmod});
  EXPECT_TRUE(log.has("chmod +a exited with 1: denied"));
}

TEST_F(Fixture, GrantHomeDirAccessWithoutUserOrOnLinuxRunsNothing) {
  auto s = mac(std::nullopt);
  await(s.grantHomeDirAccess("/data"));
  auto l = linux();
  await(l.grantHomeDirAccess("/data"));
  EXPECT_TRUE(runner->calls().empty());
}

TEST_F(Fixture, GrantHomeDirAccessStartFailureIsLogged) {
  runner->failToStart(System::aclArguments("/data", "alice"));
  auto s = mac();
  await(s.grantHomeDirAccess("/data"));
  EXPECT_TRUE(log.has("chmod +a failed: "));
}

TEST_F(Fixture, AuthorizeAlreadyPrivilegedIsNone) {
  runner->answer(kStat, "root:admin -rwsr-x---");
  auto s = mac();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::none);
  EXPECT_EQ(runner->calls().size(), 1u);
}

TEST_F(Fixture, AuthorizeWaitsForALateAnswerOfTheCheck) {
  runner->hold(kStat);
  System s = mac();
  auto code = s.authorizeCore();
  scheduler.runUntilIdle();
  ASSERT_TRUE(runner->resolve(kStat, ProcessResult{0, "root:admin -rwsr-x---", {}, false}));
  EXPECT_EQ(await(code), AuthorizeCode::none);
}

TEST_F(Fixture, AuthorizeNeedsTheExactAdminGroup) {
  runner->answer(kStat, "alice:staff -rwxr-xr-x");
  runner->answer({"id", "-Gn"}, "staff administrators everyone\n");
  auto s = mac();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::error);
  EXPECT_TRUE(log.has("TUN needs an administrator account"));
  EXPECT_EQ(runner->calls().size(), 2u);
}

TEST_F(Fixture, AuthorizeRunsOsascriptAndReadsItsExitCode) {
  for (int code : {0, 1}) {
    runner = std::make_shared<FakeProcessRunner>();
    runner->answer(kStat, "alice:staff -rwxr-xr-x");
    runner->answer({"id", "-Gn"}, "staff everyone admin\n");
    Argv osa{"osascript", "-e",
             "do shell script \"chown root:admin '" + kCore + "' && chmod 4750 '" + kCore +
                 "'\" with administrator privileges"};
    runner->answer(osa, ProcessResult{code, "", "", false});
    auto s = mac();
    EXPECT_EQ(await(s.authorizeCore()), code == 0 ? AuthorizeCode::success : AuthorizeCode::error);
    EXPECT_EQ(runner->argvs().back(), osa);
  }
}

TEST_F(Fixture, AuthorizeIdMissingCountsAsNotAdmin) {
  runner->answer(kStat, "alice:staff -rwxr-xr-x");
  runner->failToStart({"id", "-Gn"});
  auto s = mac();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::error);
}

// The installed core and the private folder of its capable copy, in a scratch folder.
struct LinuxGrant : Fixture {
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw_grant_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "opt");
    source = root / "opt" / "TarnwickCore";
    std::ofstream(source) << "#!/bin/sh\necho core\n";
    ::chmod(source.c_str(), 0755);  // installed: every user may run it
    folder = root / "data" / "tun-core";
    copy = folder / "TarnwickCore";
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  System linuxGrant(std::string refusal = {}) {
    return System(
        runner, source, DesktopPlatform::linux, [] { return std::optional<std::string>("alice"); },
        [refusal](const std::filesystem::path&) { return refusal; }, folder);
  }
  static unsigned modeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
  }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path root, source, folder, copy;
};

TEST_F(LinuxGrant, TheCapabilityGoesToAnOwnerOnlyCopyNeverTheInstalledCore) {
  Argv grant{"pkexec", "/usr/sbin/setcap", "cap_net_admin+ep", copy.string()};
  runner->answer(grant, "");
  auto s = linuxGrant();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::success);
  EXPECT_EQ(runner->argvs().back(), grant);
  for (const auto& argv : runner->argvs())
    for (const auto& arg : argv) EXPECT_NE(arg, source.string()) << "the installed core was asked";
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(copy), 0700u);
  EXPECT_EQ(read(copy), read(source));
  // Without the capability on it yet, the installed core is still what runs.
  EXPECT_EQ(GrantedCore(source, folder).launchPath(), source);
}

TEST_F(LinuxGrant, OnlyTheCopysCapabilityCountsAsGranted) {
  auto s = linuxGrant();
  // A capability on the installed core alone is not the user's grant: nothing is asked of it.
  runner->answer({"getcap", source.string()}, source.string() + " cap_net_admin=ep\n");
  EXPECT_FALSE(await(s.checkIsAdmin()));
  EXPECT_TRUE(runner->calls().empty());

  ASSERT_EQ(GrantedCore(source, folder).prepare(), "");
  runner->answer({"getcap", copy.string()}, copy.string() + " cap_net_admin=ep\n");
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::none);
}

TEST_F(LinuxGrant, AStaleOrLooseCopyIsMadeAgainPrivately) {
  const GrantedCore granted(source, folder);
  ASSERT_EQ(granted.prepare(), "");
  ::chmod(folder.c_str(), 0755);
  ::chmod(copy.c_str(), 0755);
  EXPECT_NE(granted.privacyProblem(), "");
  std::ofstream(source) << "#!/bin/sh\necho a newer core\n";  // the client was updated
  EXPECT_EQ(granted.prepare(), "");
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(copy), 0700u);
  EXPECT_EQ(read(copy), read(source));
  EXPECT_FALSE(granted.usableCopy().has_value());  // made again: no capability on it
}

TEST_F(LinuxGrant, RefusalsSayWhyAndPromptNothing) {
  auto unsafe = linuxGrant("the core program is not owned by root: " + source.string());
  EXPECT_EQ(await(unsafe.authorizeCore()), AuthorizeCode::error);
  EXPECT_TRUE(runner->calls().empty());
  EXPECT_TRUE(log.has("not owned by root"));

  if (::geteuid() == 0) {
    // A folder someone else owns is never used for the grant.
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    auto s = linuxGrant();
    EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::error);
    EXPECT_TRUE(runner->calls().empty());
    EXPECT_TRUE(log.has("the folder of the granted core is not yours"));
  }
}

TEST_F(LinuxGrant, APromptCancelledIsError) {
  runner->answer(System::linuxGrantArguments(copy.string()),
                 ProcessResult{126, "", "dismissed", false});
  auto s = linuxGrant();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::error);
}

TEST(SystemInspect, RefusesALinkAndAUserOwnedFile) {
  auto dir =
      std::filesystem::temp_directory_path() / ("tw_core_check_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "core";
  { std::ofstream(file) << "x"; }
  auto link = dir / "link";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(file, link);
  EXPECT_NE(System::inspectCoreForGrant(link).find("symbolic link"), std::string::npos);
  if (::getuid() != 0) {
    EXPECT_NE(System::inspectCoreForGrant(file).find("not owned by root"), std::string::npos);
  }
  EXPECT_NE(System::inspectCoreForGrant(dir / "missing").find("missing"), std::string::npos);
  EXPECT_NE(System::inspectCoreForGrant(dir).find("not a regular file"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(SystemInspect, UserNameComesFromTheUid) {
  ::setenv("USER", "mallory", 1);
  auto name = System::currentUserName();
  ASSERT_TRUE(name.has_value());
  EXPECT_NE(*name, "mallory");
}

TEST(SystemPure, MajorVersionTable) {
  struct Case {
    const char* text;
    int major;
  };
  const Case cases[] = {
      {"6.1.0-18-amd64", 6}, {"14.2.1", 14}, {"15", 15}, {"v5.10", 5},
      {" 12.0", 12},         {"", 0},        {"n/a", 0}, {"99999999999.1", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(System::majorVersionOf(c.text), c.major) << c.text;
}

TEST_F(Fixture, InitReadsTheHostVersionAndExitAndBackDoNothing) {
  auto s = linux();
  const int version = await(s.init());
  EXPECT_EQ(version, System::majorVersionOf(System::hostVersionText()));
  EXPECT_GT(version, 0);
  EXPECT_FALSE(s.isTV());
  auto exited = s.exit();
  auto back = s.back();
  EXPECT_TRUE(exited.isReady() && !exited.hasError());
  EXPECT_TRUE(back.isReady() && !back.hasError());
  EXPECT_TRUE(runner->calls().empty());
}
