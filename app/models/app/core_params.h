// Arguments and results of the core's set-up, initialisation, proxy selection and delay methods.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/app/json_readers.h"

namespace tw {

// The profile file plus the generated overlay the core lays over it.
struct SetupBase {
  std::string path;
  std::string overlay;  // YAML text

  bool operator==(const SetupBase&) const = default;
  static constexpr std::string_view recordName = "SetupBase";
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("path", &SetupBase::path), field("overlay", &SetupBase::overlay));
    return table;
  }
};

struct SetupParams {
  OrderedMap<std::string> selectedMap;
  std::string testUrl;
  bool skipCertVerify = false;
  std::optional<SetupBase> base;  // the key is left out when none

  bool operator==(const SetupParams&) const = default;
  static constexpr std::string_view recordName = "SetupParams";
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("selected-map", &SetupParams::selectedMap), field("test-url", &SetupParams::testUrl),
        field("skip-cert-verify", &SetupParams::skipCertVerify),
        field("base", &SetupParams::base).omitNone());
    return table;
  }
};

// The core's reading of a profile file.
struct ProfileBase {
  Json config = Json::object();
  std::string digest;
  std::vector<std::string> matchRules;
  int64_t proxies = 0;
  int64_t proxyGroups = 0;
  int64_t rules = 0;

  bool operator==(const ProfileBase&) const = default;
  static constexpr std::string_view recordName = "ProfileBase";
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("config", &ProfileBase::config).required().readWith(readObject),
        field("digest", &ProfileBase::digest).required(),
        field("match-rules", &ProfileBase::matchRules), field("proxies", &ProfileBase::proxies),
        field("proxy-groups", &ProfileBase::proxyGroups), field("rules", &ProfileBase::rules));
    return table;
  }
};

struct InitParams {
  std::string homeDir;
  int64_t version = 0;

  bool operator==(const InitParams&) const = default;
  static constexpr std::string_view recordName = "InitParams";
  static const auto& fields() {
    static const auto table = std::make_tuple(field("home-dir", &InitParams::homeDir),
                                              field("version", &InitParams::version));
    return table;
  }
};

struct ChangeProxyParams {
  std::string groupName;
  std::string proxyName;

  bool operator==(const ChangeProxyParams&) const = default;
  static constexpr std::string_view recordName = "ChangeProxyParams";
  static const auto& fields() {
    static const auto table = std::make_tuple(field("group-name", &ChangeProxyParams::groupName),
                                              field("proxy-name", &ChangeProxyParams::proxyName));
    return table;
  }
};

struct ChangeProxyResult {
  std::string message;  // empty on success
  bool changed = false;

  bool operator==(const ChangeProxyResult&) const = default;
  static constexpr std::string_view recordName = "ChangeProxyResult";
  static const auto& fields() {
    static const auto table = std::make_tuple(field("message", &ChangeProxyResult::message),
                                              field("changed", &ChangeProxyResult::changed));
    return table;
  }
};

// One delay-test result; the delay state interprets `value`.
struct Delay {
  std::string name;
  std::string url;
  std::optional<int64_t> value;

  bool operator==(const Delay&) const = default;
  static constexpr std::string_view recordName = "Delay";
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("name", &Delay::name).required(),
                        field("url", &Delay::url).required(), field("value", &Delay::value));
    return table;
  }
};

// The core's proxies and groups by name, and all names in the core's order.
struct ProxiesData {
  Json proxies = Json::object();
  std::vector<std::string> all;

  bool operator==(const ProxiesData&) const = default;
  static constexpr std::string_view recordName = "ProxiesData";
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("proxies", &ProxiesData::proxies).required().readWith(readObject),
                        field("all", &ProxiesData::all).required());
    return table;
  }
};

}  // namespace tw
