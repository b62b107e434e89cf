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
  template <class Self = SetupBase>
  static const auto& fields() {
    // Neither entry is marked required. An empty overlay is still a member of the record, unlike a
    // missing base in SetupParams, which drops out of the output.
    static const auto table =
        std::make_tuple(field("path", &Self::path), field("overlay", &Self::overlay));
    return table;
  }
};

// The JSON keys are hyphenated while the members are in camel case, so the strings in fields() are
// the contract with the core and must not follow a member rename.
struct SetupParams {
  OrderedMap<std::string> selectedMap;
  std::string testUrl;
  bool skipCertVerify = false;
  // No value and an empty SetupBase differ: the second still writes a "base" map with two empty
  // texts.
  std::optional<SetupBase> base;  // the key is left out when none

  bool operator==(const SetupParams&) const = default;
  static constexpr std::string_view recordName = "SetupParams";
  template <class Self = SetupParams>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("selected-map", &Self::selectedMap), field("test-url", &Self::testUrl),
        field("skip-cert-verify", &Self::skipCertVerify), field("base", &Self::base).omitNone());
    return table;
  }
};

// The core's reading of a profile file.
struct ProfileBase {
  // Starts as an empty map, not as JSON null, so a default record already has the type that the
  // reader asks for.
  Json config = Json::object();
  std::string digest;
  std::vector<std::string> matchRules;
  int64_t proxies = 0;
  int64_t proxyGroups = 0;
  int64_t rules = 0;

  bool operator==(const ProfileBase&) const = default;
  static constexpr std::string_view recordName = "ProfileBase";
  template <class Self = ProfileBase>
  static const auto& fields() {
    // config goes through readObject because Json by itself would accept a value of any type.
    // config and digest are marked required; matchRules and the three counts are not, and their
    // initialisers give an empty list and zeros.
    static const auto table =
        std::make_tuple(field("config", &Self::config).required().readWith(readObject),
                        field("digest", &Self::digest).required(),
                        field("match-rules", &Self::matchRules), field("proxies", &Self::proxies),
                        field("proxy-groups", &Self::proxyGroups), field("rules", &Self::rules));
    return table;
  }
};

// Both keys are optional to the reader, so a default record has an empty homeDir and version 0;
// the caller must fill them in before sending.
struct InitParams {
  std::string homeDir;
  int64_t version = 0;

  bool operator==(const InitParams&) const = default;
  static constexpr std::string_view recordName = "InitParams";
  template <class Self = InitParams>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("home-dir", &Self::homeDir), field("version", &Self::version));
    return table;
  }
};

// Both texts default to empty, and nothing in this record checks that the group or the proxy
// exists.
struct ChangeProxyParams {
  std::string groupName;
  std::string proxyName;

  bool operator==(const ChangeProxyParams&) const = default;
  static constexpr std::string_view recordName = "ChangeProxyParams";
  template <class Self = ChangeProxyParams>
  static const auto& fields() {
    static const auto table = std::make_tuple(field("group-name", &Self::groupName),
                                              field("proxy-name", &Self::proxyName));
    return table;
  }
};

// The two members are independent: an empty message with changed false describes a call that
// succeeded without altering the selection.
struct ChangeProxyResult {
  std::string message;  // empty on success
  bool changed = false;

  bool operator==(const ChangeProxyResult&) const = default;
  static constexpr std::string_view recordName = "ChangeProxyResult";
  template <class Self = ChangeProxyResult>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("message", &Self::message), field("changed", &Self::changed));
    return table;
  }
};

// One delay-test result; the delay state interprets `value`.
struct Delay {
  std::string name;
  std::string url;
  // No value is kept apart from 0, so code that reads it must test for presence before using the
  // number.
  std::optional<int64_t> value;

  bool operator==(const Delay&) const = default;
  static constexpr std::string_view recordName = "Delay";
  template <class Self = Delay>
  static const auto& fields() {
    // name and url together say which test a result belongs to, and both are marked required;
    // value is not, so a result without a number can still be read.
    static const auto table =
        std::make_tuple(field("name", &Self::name).required(), field("url", &Self::url).required(),
                        field("value", &Self::value));
    return table;
  }
};

// The core's proxies and groups by name, and all names in the core's order.
struct ProxiesData {
  // Kept as raw JSON, with an empty map as the default; entries are not decoded here.
  Json proxies = Json::object();
  std::vector<std::string> all;

  bool operator==(const ProxiesData&) const = default;
  static constexpr std::string_view recordName = "ProxiesData";
  template <class Self = ProxiesData>
  static const auto& fields() {
    // Both keys are marked required. The separate list carries the order, so take the sequence
    // from it and use the map for lookup by name.
    static const auto table =
        std::make_tuple(field("proxies", &Self::proxies).required().readWith(readObject),
                        field("all", &Self::all).required());
    return table;
  }
};

}  // namespace tw
