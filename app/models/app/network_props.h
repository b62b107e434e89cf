// Network and VPN settings: system proxy and bypass list, local proxy credentials, access control.
#pragma once

#include <string>
#include <vector>

#include "enum/enum.h"
#include "record/record.h"

namespace tw {

// Login for the local proxy. It stays stored while `enable` is off, so switching it off and on
// again loses nothing; credentials() is where the switch takes effect.
struct AuthenticationProps {
  bool enable = false;
  std::string username;
  std::string password;  // stored as entered; never shown in a text form

  bool operator==(const AuthenticationProps&) const = default;
  static constexpr std::string_view recordName = "AuthenticationProps";
  template <class Self = AuthenticationProps>
  static const auto& fields() {
    // Built once, on the first call, and shared afterwards. Each entry ties a key to a member, so
    // a new member missing here still counts in operator== but is not part of the table.
    static const auto table =
        std::make_tuple(field("enable", &Self::enable), field("username", &Self::username),
                        field("password", &Self::password).masked());
    return table;
  }

  // "user:password" when enabled with a user name; what the core's inbounds, our own requests
  // through the local proxy and the VPN options use.
  std::vector<std::string> credentials() const {
    // A blank user name counts as no login even when enabled. A blank password does not: user
    // "ann" without a password gives "ann:".
    if (!enable || username.empty()) return {};
    return {username + ":" + password};
  }
};

// Hosts that bypass the system proxy: five web-service domains, then loopback and private ranges.
const std::vector<std::string>& defaultBypassDomain();

struct NetworkProps {
  bool systemProxy = true;
  // Each record starts with its own copy of the default list, so editing it leaves the shared
  // default unchanged.
  std::vector<std::string> bypassDomain = defaultBypassDomain();
  bool bypassPrivateRoute = true;
  bool autoSetSystemDns = true;
  bool appendSystemDns = false;
  AuthenticationProps authentication;

  // Compares the nested login too, so a changed password alone makes two records unequal.
  bool operator==(const NetworkProps&) const = default;
  static constexpr std::string_view recordName = "NetworkProps";
  template <class Self = NetworkProps>
  static const auto& fields() {
    // The key and the setting's label are separate strings, so renaming a member changes neither.
    // `authentication` is a nested record and has no setting attached.
    static const auto table = std::make_tuple(
        field("systemProxy", &Self::systemProxy).setting(setting::Toggle{"systemProxy"}),
        field("bypassDomain", &Self::bypassDomain)
            .setting(setting::List{.label = "bypassDomain", .maxLength = 512}),
        field("bypassPrivateRoute", &Self::bypassPrivateRoute)
            .setting(setting::Toggle{"bypassPrivateRoute"}),
        field("autoSetSystemDns", &Self::autoSetSystemDns)
            .setting(setting::Toggle{"autoSetSystemDns"}),
        field("appendSystemDns", &Self::appendSystemDns)
            .setting(setting::Toggle{"appendSystemDns"}),
        field("authentication", &Self::authentication));
    return table;
  }
};

// Both lists are kept side by side whatever `mode` says, so changing the mode discards neither.
struct AccessControlProps {
  bool enable = false;
  AccessControlMode mode = AccessControlMode::rejectSelected;
  std::vector<std::string> acceptList;
  std::vector<std::string> rejectList;
  AccessSortType sort = AccessSortType::none;
  bool isFilterSystemApp = true;
  bool isFilterNonInternetApp = true;

  bool operator==(const AccessControlProps&) const = default;
  static constexpr std::string_view recordName = "AccessControlProps";
  template <class Self = AccessControlProps>
  static const auto& fields() {
    using A = Self;
    static const auto table =
        std::make_tuple(field("enable", &A::enable), field("mode", &A::mode),
                        field("acceptList", &A::acceptList), field("rejectList", &A::rejectList),
                        field("sort", &A::sort), field("isFilterSystemApp", &A::isFilterSystemApp),
                        field("isFilterNonInternetApp", &A::isFilterNonInternetApp));
    return table;
  }

  // Looks at both lists and ignores `enable` and `mode`: one entry in acceptList gives true even
  // under rejectSelected.
  bool hasPackages() const { return !acceptList.empty() || !rejectList.empty(); }
};

// `systemProxy` here is separate from NetworkProps::systemProxy, though the key is the same;
// setting one does not change the other. Likewise `enable` is independent of the `enable` inside
// accessControlProps.
struct VpnProps {
  bool enable = true;
  bool systemProxy = true;
  bool ipv6 = false;
  bool allowBypass = true;
  bool dnsHijacking = false;
  AccessControlProps accessControlProps;

  bool operator==(const VpnProps&) const = default;
  static constexpr std::string_view recordName = "VpnProps";
  template <class Self = VpnProps>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("enable", &Self::enable), field("systemProxy", &Self::systemProxy),
                        field("ipv6", &Self::ipv6), field("allowBypass", &Self::allowBypass),
                        field("dnsHijacking", &Self::dnsHijacking),
                        field("accessControlProps", &Self::accessControlProps));
    return table;
  }
};

}  // namespace tw
