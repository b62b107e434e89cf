#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/desktop/system_privileges.h"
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

TEST_F(Fixture, LinuxGrantsTheCapabilityThroughPkexec) {
  const std::string core = "/opt/tarnwick/TarnwickCore";
  runner->answer({"getcap", core}, "");
  Argv grant{"pkexec", "/usr/sbin/setcap", "cap_net_admin+ep", core};
  runner->answer(grant, "");
  auto s = linux();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::success);
  EXPECT_EQ(runner->argvs().back(), grant);
}

TEST_F(Fixture, LinuxAlreadyCapableIsNone) {
  const std::string core = "/opt/tarnwick/TarnwickCore";
  runner->answer({"getcap", core}, core + " cap_net_admin=ep\n");
  auto s = linux();
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::none);
}

TEST_F(Fixture, LinuxRefusesAnUnsafeCoreWithoutPrompting) {
  const std::string core = "/opt/tarnwick/TarnwickCore";
  runner->answer({"getcap", core}, "");
  auto s = linux("the core program is not owned by root: " + core);
  EXPECT_EQ(await(s.authorizeCore()), AuthorizeCode::error);
  EXPECT_EQ(runner->calls().size(), 1u);
  EXPECT_TRUE(log.has("not owned by root"));
}

TEST_F(Fixture, LinuxPromptCancelledIsError) {
  const std::string core = "/opt/tarnwick/TarnwickCore";
  runner->answer({"getcap", core}, "");
  runner->answer(System::linuxGrantArguments(core), ProcessResult{126, "", "dismissed", false});
  auto s = linux();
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
