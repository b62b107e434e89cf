// startClient: the host's entry into the App: the first half of start-up, then the root view or the
// start-up error screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class QQuickView;

namespace tw {

struct StartupHost {
  QQuickView* view = nullptr;  // created hidden by the host
  std::filesystem::path dataDir;
  std::vector<std::string> arguments;  // the command line after the program
};

// Returns at once; start-up goes on on the event loop. False only when nothing can be shown.
bool startClient(const StartupHost& host);

// SIGTERM and the host's quit request: the exit sequence (settings saved, core stopped, then the
// end).
void requestExit();

// The link the client was opened with: the first argument that reads as one.
std::string linkArgument(const std::vector<std::string>& arguments);

}  // namespace tw
