// A file the user chooses for a profile: sized before it is read, never blocking on a FIFO, and
// refused in the catalog's words with no path beyond the file's own name.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "../actions/action_fixture.h"
#include "actions/chosen_profile_file.h"
#include "base/message_exception.h"
#include "l10n/app_localizations.h"

namespace tw::test {
namespace {

struct ChosenProfileFileTest : ActionTest {
  std::filesystem::path folder;
  ChosenProfileFileTest() {
    AppLocalizations::load(l10n::Locale{"en", "", ""});
    folder = home / "chosen by the user";
    std::filesystem::create_directories(folder);
  }
  // The bytes, or the text the user would read.
  std::string outcome(const std::filesystem::path& file, std::size_t cap) {
    auto reading = readChosenProfileFile(file.string(), cap);
    scheduler.runUntilIdle();
    EXPECT_TRUE(reading.isReady()) << file;
    if (!reading.isReady()) return "(still reading)";
    try {
      return "bytes: " + reading.value();
    } catch (const MessageException& e) {
      return e.message();
    }
  }
};

TEST_F(ChosenProfileFileTest, EachKindOfChosenFileGetsItsBytesOrTheCatalogsWords) {
  const auto& l10n = *currentAppLocalizations();
  const std::size_t cap = 64;
  const auto unreadable = [&](const char* name) {
    return l10n.chosenFileUnreadable(QString::fromUtf8(name)).toStdString();
  };
  std::ofstream(folder / "ok.yaml") << "proxies: []\n";
  std::ofstream(folder / "at-cap.yaml") << std::string(cap, '#');
  std::ofstream(folder / "large.yaml") << std::string(cap + 1, '#');
  std::filesystem::create_directory(folder / "a folder.yaml");
  ASSERT_EQ(::mkfifo((folder / "pipe.yaml").c_str(), 0600), 0);
  std::ofstream(folder / "locked.yaml") << "proxies: []\n";
  std::filesystem::permissions(folder / "locked.yaml", std::filesystem::perms::none);
  std::filesystem::create_symlink(folder / "ok.yaml", folder / "link.yaml");

  struct Case {
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"ok.yaml", "bytes: proxies: []\n"},
      {"link.yaml", "bytes: proxies: []\n"},  // a link to a plain file is that file
      {"at-cap.yaml", "bytes: " + std::string(cap, '#')},
      {"large.yaml", l10n.downloadTooLarge(static_cast<qint64>(cap >> 20)).toStdString()},
      {"a folder.yaml", unreadable("a folder.yaml")},
      {"pipe.yaml", unreadable("pipe.yaml")},  // nobody writes to it: a read would wait forever
      {"gone.yaml", unreadable("gone.yaml")},
      {"locked.yaml", unreadable("locked.yaml")},
  };
  for (const auto& c : cases) {
    // Permissions do not hold for root, who reads a mode-000 file anyway.
    if (std::string(c.name) == "locked.yaml" && ::geteuid() == 0) continue;
    const std::string shown = outcome(folder / c.name, cap);
    EXPECT_EQ(shown, c.expected) << c.name;
    EXPECT_EQ(shown.find(folder.string()), std::string::npos) << "the folder is not named";
  }
  std::filesystem::permissions(folder / "locked.yaml", std::filesystem::perms::owner_all);
}

// Files of the system that look plain or endless: a device reports no size and a read of it never
// ends, so it is refused from its kind alone; a plain file whose read fails (even for root) is
// unreadable, not empty.
TEST_F(ChosenProfileFileTest, DevicesAndFailingReadsAreRefusedWithoutHanging) {
  const auto& l10n = *currentAppLocalizations();
  EXPECT_EQ(outcome("/dev/zero", 64), l10n.chosenFileUnreadable("zero").toStdString());
  EXPECT_EQ(outcome("/proc/self/mem", 64), l10n.chosenFileUnreadable("mem").toStdString());
}

}  // namespace
}  // namespace tw::test
