#include "common/data_directory.h"

#include "base/file_ext.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QLocale>
#include <cerrno>
#include <system_error>

namespace tw {
namespace fs = std::filesystem;
namespace {

// Start-up checks the folder before it loads the chosen catalog: then the system's language.
std::string notOwnedText(const fs::path& path) {
  std::shared_ptr<const AppLocalizations> texts;
  try {
    texts = currentAppLocalizations();
  } catch (const std::exception&) {
    const auto system = l10n::getLocaleForString(QLocale::system().name().toStdString());
    texts = AppLocalizations::load(system.value_or(l10n::Locale{"en", {}, {}}));
  }
  // Isolated, so a path's slashes keep their places inside a right-to-left sentence.
  const QString isolated = QChar(0x2066) + QString::fromStdString(path.string()) + QChar(0x2069);
  return texts->dataFolderNotOwned(isolated).toStdString();
}

[[noreturn]] void throwErrno(const char* what, const fs::path& path) {
  throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

DataDirectoryNotOwnedError::DataDirectoryNotOwnedError(fs::path path)
    : std::runtime_error(notOwnedText(path)), path_(std::move(path)) {}

void secureDataDirectory(const fs::path& folder) {
  createPrivateDirectories(folder);
  const uid_t me = ::geteuid();
  // stat, not lstat: the user may point the data folder through a link of their own.
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) throwErrno("cannot inspect the data folder", folder);
  if (st.st_uid != me) throw DataDirectoryNotOwnedError(folder);
  // An older run, or a folder made by hand under a loose umask, left it open to the group.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), st.st_mode & 0700) != 0)
    throwErrno("cannot restrict the data folder", folder);

  std::error_code ec;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::none, ec);
  if (ec) throw fs::filesystem_error("cannot read the data folder", folder, ec);
  for (const fs::recursive_directory_iterator end; walk != end; walk.increment(ec)) {
    if (ec) throw fs::filesystem_error("cannot read the data folder", folder, ec);
    struct stat entry {};
    const fs::path& path = walk->path();
    if (::lstat(path.c_str(), &entry) != 0) {
      if (errno == ENOENT) continue;  // removed while we walked
      throwErrno("cannot inspect", path);
    }
    if (entry.st_uid != me) throw DataDirectoryNotOwnedError(path);
  }
  if (ec) throw fs::filesystem_error("cannot read the data folder", folder, ec);
}

}  // namespace tw
