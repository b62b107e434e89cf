/*
 * Requires "://" before asking isHandableLink, so a plain flag such as --silent never reaches that
 * check.
 */
#include "shell/link_argument.h"

#include "desktop/link/link_handoff.h"

namespace tw {

std::string linkArgument(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments)
    if (argument.find("://") != std::string::npos && isHandableLink(argument)) return argument;
  return {};
}

}  // namespace tw
