// SchemeRegistration: makes the desktop open tarnwick:// links with this client (a desktop entry).
#pragma once

#include <filesystem>
#include <string>

#include "platform/async/future.h"
#include "platform/process/process_runner.h"

namespace tw {

inline constexpr char kLinkScheme[] = "tarnwick";
inline constexpr char kDesktopEntryName[] = "tarnwick.desktop";

// A program path as one quoted argument of a desktop entry's Exec key.
std::string desktopExecArgument(const std::string& path);

// The entry's text; the program path is quoted by the desktop-entry rules, so any path works.
std::string desktopEntryText(const std::filesystem::path& program);

// Writes <applicationsDir>/tarnwick.desktop when it differs and then names it the handler of the
// scheme through xdg-mime. Resolves to false, with the reason logged, when the desktop can't.
async::Future<bool> registerLinkScheme(const std::filesystem::path& applicationsDir,
                                       const std::filesystem::path& program,
                                       process::ProcessRunner& runner);

}  // namespace tw
