/*
 * Checks a profile file by size, then by shape, then with the core's own validation, and stops at
 * the first refusal. The cheap tests come first, so an oversized file is never opened and a web
 * page never reaches the core. Each refusal is turned into text for the user.
 */
#include "actions/profile_check.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "base/common_print.h"
#include "common/profile/profile_shape.h"
#include "l10n/app_localizations.h"
#include "platform/async/worker_pool.h"

namespace tw {

std::string refusalReason(std::string error, const std::string& path) {
  // An empty path would match at each position and the loop below would never end.
  if (path.empty()) return error;
  for (size_t at = error.find(path); at != std::string::npos; at = error.find(path, at))
    error.replace(at, path.size(), "the file");
  return error;
}

std::string coreRefusalText(const std::string& coreError) {
  commonPrint().log("the core refused the configuration: " + coreError, LogLevel::warning);
  return currentAppLocalizations()->coreRefusedConfig().toStdString();
}

async::Future<std::string> checkProfileFile(CoreFacade& core, std::string path,
                                            std::string ageSecretKey, std::size_t maxBytes) {
  // A size that cannot be read is no refusal here; the later steps deal with such a file. The
  // limit is shown in whole mebibytes: 52428800 >> 20 gives 50.
  std::error_code ec;
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBytes)
    co_return currentAppLocalizations()
        ->downloadTooLarge(static_cast<qint64>(maxBytes >> 20))
        .toStdString();
  // Subscriptions run to many megabytes: the look at the keys happens on a worker.
  auto looking = async::WorkerPool::shared().run(
      [](std::string file) { return profileShapeOfFile(file); }, path);
  const ProfileShape shape = co_await looking;
  if (shape == ProfileShape::webPage)
    co_return currentAppLocalizations()->profileIsWebPage().toStdString();
  // The core would run it as a profile with nothing in it.
  if (shape == ProfileShape::ruleList)
    co_return currentAppLocalizations()->profileIsRuleList().toStdString();
  // The path is not moved, because refusalReason needs it afterwards to cut it out of the core's
  // error.
  auto checking = core.validateProfile(path, std::move(ageSecretKey));
  const std::string error = co_await checking;
  if (error.empty()) co_return error;
  co_return currentAppLocalizations()
      ->profileRejectedByCore(QString::fromStdString(refusalReason(error, path)))
      .toStdString();
}

}  // namespace tw
