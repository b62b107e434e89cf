#include "desktop/local_network.h"

#include <algorithm>

#include <QNetworkInterface>

namespace tw::desktop {

bool NetworkInterfaceInfo::isWifi() const {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("wlan") != std::string::npos || lower.find("wi-fi") != std::string::npos ||
         lower == "en0" || lower.rfind("wl", 0) == 0 || lower == "eth0";
}

bool NetworkInterfaceInfo::includesIPv4() const {
  return std::any_of(addresses.begin(), addresses.end(),
                     [](const InterfaceAddress& a) { return a.ipv4; });
}

std::vector<NetworkInterfaceInfo> systemNetworkInterfaces(bool includeLoopback) {
  std::vector<NetworkInterfaceInfo> out;
  for (const auto& iface : QNetworkInterface::allInterfaces()) {
    if (!includeLoopback && (iface.flags() & QNetworkInterface::IsLoopBack)) continue;
    if (!(iface.flags() & QNetworkInterface::IsUp)) continue;
    NetworkInterfaceInfo info{iface.name().toStdString(), {}};
    for (const auto& entry : iface.addressEntries()) {
      const QHostAddress ip = entry.ip();
      QHostAddress plain(ip);
      plain.setScopeId(QString());
      info.addresses.push_back(
          {plain.toString().toStdString(), ip.protocol() == QAbstractSocket::IPv4Protocol});
    }
    out.push_back(std::move(info));
  }
  return out;
}

std::string pickLocalAddress(std::vector<NetworkInterfaceInfo> interfaces) {
  std::stable_sort(interfaces.begin(), interfaces.end(), [](const auto& a, const auto& b) {
    if (a.isWifi() != b.isWifi()) return a.isWifi();
    return a.includesIPv4() && !b.includesIPv4();
  });
  for (auto& iface : interfaces) {
    if (iface.addresses.empty()) continue;
    std::stable_sort(iface.addresses.begin(), iface.addresses.end(),
                     [](const auto& a, const auto& b) { return a.ipv4 && !b.ipv4; });
    return iface.addresses.front().text;
  }
  return {};
}

async::Future<std::string> getLocalIpAddress(const InterfaceLister& lister) {
  return async::makeReadyFuture(pickLocalAddress(lister(false)));
}

}  // namespace tw::desktop
