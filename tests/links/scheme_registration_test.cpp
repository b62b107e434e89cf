#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/file_ext.h"
#include "desktop/link/scheme_registration.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/process/fake_process_runner.h"

namespace tw {
namespace {

const process::Argv kXdgMime = {"xdg-mime", "default", "tarnwick.desktop",
                                "x-scheme-handler/tarnwick"};

TEST(SchemeRegistration, ExecQuotesAnyProgramPath) {
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/tarnwick/Tarnwick", "Exec=\"/opt/tarnwick/Tarnwick\" %u\n"},
      {"/home/a b/Tarnwick", "Exec=\"/home/a b/Tarnwick\" %u\n"},
      // Quote, dollar and backslash escaped for the shell-like quoting, then each backslash once
      // more for the entry format; a percent is doubled so it is no field code.
      {"/x/\"$`\\%u", "Exec=\"/x/\\\\\"\\\\$\\\\`\\\\\\\\%%u\" %u\n"},
  };
  for (const auto& [program, exec] : cases) {
    const std::string text = desktopEntryText(program);
    EXPECT_NE(text.find(exec), std::string::npos) << text;
    EXPECT_NE(text.find("MimeType=x-scheme-handler/tarnwick;\n"), std::string::npos);
  }
}

TEST(SchemeRegistration, WritesTheEntryOnceAndNamesItTheHandler) {
  async::VirtualScheduler scheduler;
  QTemporaryDir dir;
  const std::filesystem::path apps = dir.filePath("applications").toStdString();
  process::FakeProcessRunner runner;
  runner.answer(kXdgMime, "");

  auto first = registerLinkScheme(apps, "/opt/Tarnwick", runner);
  scheduler.runUntilIdle();
  ASSERT_TRUE(first.isReady());
  EXPECT_TRUE(first.value());
  EXPECT_EQ(readTextFile(apps / "tarnwick.desktop"), desktopEntryText("/opt/Tarnwick"));

  // Unchanged: nothing is run again.
  auto again = registerLinkScheme(apps, "/opt/Tarnwick", runner);
  scheduler.runUntilIdle();
  EXPECT_TRUE(again.value());
  EXPECT_EQ(runner.argvs(), std::vector<process::Argv>{kXdgMime});
}

TEST(SchemeRegistration, AMissingXdgMimeIsAReportedFailure) {
  async::VirtualScheduler scheduler;
  QTemporaryDir dir;
  process::FakeProcessRunner runner;
  runner.failToStart(kXdgMime);
  auto done =
      registerLinkScheme(dir.filePath("applications").toStdString(), "/opt/Tarnwick", runner);
  scheduler.runUntilIdle();
  ASSERT_TRUE(done.isReady());
  EXPECT_FALSE(done.value());
}

}  // namespace
}  // namespace tw
