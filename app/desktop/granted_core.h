// The copy of the core that holds the TUN capability: only its user may run it.
#pragma once

// cap_net_admin on the installed core would hand it to every local user who can run that
// file. The grant goes instead to a copy in a folder of the user's data folder that nobody
// else may enter, the copy itself owner-only (0700), made fresh from the installed core
// whenever that changes (same size and modification time, or it is made again and loses the
// capability). The core is launched from the copy only while it is current and capable.

#include <filesystem>
#include <optional>
#include <string>

namespace tw::desktop {

class GrantedCore {
 public:
  // `source` is the installed core; `folder` the private folder the copy lives in.
  GrantedCore(std::filesystem::path source, std::filesystem::path folder);

  const std::filesystem::path& source() const { return source_; }
  std::filesystem::path copyPath() const;

  // Makes (or refreshes) the owner-only copy and checks it; returns why it cannot be granted
  // (empty when the copy is ready for the capability).
  std::string prepare() const;
  // The copy's path when it is owner-only in the private folder, matches the source and
  // carries file capabilities; none otherwise.
  std::optional<std::filesystem::path> usableCopy() const;
  // What to launch: the usable copy, else the installed core.
  std::filesystem::path launchPath() const;

  // Why the folder or the copy is not private to this user (empty when it is).
  std::string privacyProblem() const;

 private:
  std::filesystem::path source_;
  std::filesystem::path folder_;
};

}  // namespace tw::desktop
