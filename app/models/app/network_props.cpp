#include "models/app/network_props.h"

namespace tw {

const std::vector<std::string>& defaultBypassDomain() {
  static const std::vector<std::string> list{
      // System services that must keep working while the proxy is down or misrouted.
      "*.apple.com",
      "*.icloud.com",
      "*.mzstatic.com",
      "*.cdn-apple.com",
      "captive.apple.com",
      "localhost",
      "*.local",
      "127.*",
      "10.*",
      "172.16.*",
      "172.17.*",
      "172.18.*",
      "172.19.*",
      "172.2*",
      "172.30.*",
      "172.31.*",
      "192.168.*",
  };
  return list;
}

}  // namespace tw
