// PatchClashConfig: the global patch of general settings, TUN and DNS applied to every profile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "enum/core_enums.h"
#include "models/clash/clash_defaults.h"
#include "models/clash/dns.h"
#include "models/clash/geo_resource.h"
#include "models/clash/profile_tun.h"
#include "models/clash/tun.h"
#include "record/key_set.h"
#include "record/record.h"

namespace tw {

struct UpdateParams;

TW_ENUM(GeneralOverrideKey, testUrl, unifiedDelay, tcpConcurrent, ipv6, geodataLoader);
TW_ENUM_WIRE(GeneralOverrideKey, "test-url", "unified-delay", "tcp-concurrent", "ipv6",
             "geodata-loader");
using GeneralOverrideKeys = KeySet<GeneralOverrideKey>;

struct PatchClashConfig {
  int mixedPort = 7890;
  int socksPort = 0;
  int port = 0;
  int redirPort = 0;
  int tproxyPort = 0;
  Mode mode = Mode::rule;
  bool allowLan = false;
  LogLevel logLevel = LogLevel::error;
  bool ipv6 = false;
  FindProcessMode findProcessMode = FindProcessMode::off;
  InterfaceNameMode interfaceNameMode = InterfaceNameMode::clear;
  std::string interfaceName;
  int64_t keepAliveInterval = 30;
  int64_t keepAliveIdle = 15;
  bool disableKeepAlive = false;
  int routingMark = 0;
  bool unifiedDelay = true;
  bool tcpConcurrent = true;
  Tun tun;
  Dns dns;
  DnsOverrideKeys dnsOverrideKeys;
  ProfileTun tunOverride;
  TunOverrideKeys tunOverrideKeys;
  GeoXUrl geoXUrl = GeoXUrl::defaults();
  GeodataLoader geodataLoader = GeodataLoader::memconservative;
  std::optional<std::string> globalUa;
  ExternalControllerStatus externalController = ExternalControllerStatus::close;
  std::string secret;
  OrderedMap<std::string> hosts;
  bool geoAutoUpdate = false;
  int geoUpdateInterval = 24;
  std::string testUrl = kDefaultTestUrl;
  GeneralOverrideKeys generalOverrideKeys;

  TW_RECORD_SPECIAL_MEMBERS(PatchClashConfig);

  static constexpr std::string_view recordName = "PatchClashConfig";
  template <class Self = PatchClashConfig>
  static const auto& fields() {
    using P = Self;
    static const auto table = std::make_tuple(
        field("mixed-port", &P::mixedPort), field("socks-port", &P::socksPort),
        field("port", &P::port), field("redir-port", &P::redirPort),
        field("tproxy-port", &P::tproxyPort), field("mode", &P::mode),
        field("allow-lan", &P::allowLan),
        field("log-level", &P::logLevel).setting(setting::Choice{"logLevel"}),
        field("ipv6", &P::ipv6)
            .setting(setting::Toggle{.label = "IPv6", .description = "ipv6Desc"}),
        field("find-process-mode", &P::findProcessMode).fallback(FindProcessMode::off),
        field("interface-name-mode", &P::interfaceNameMode)
            .fallback(InterfaceNameMode::clear)
            .setting(setting::Choice{
                .label = "interfaceNameMode",
                .optionLabels = {"interfaceNameModeClear", "interfaceNameModeFollow",
                                 "interfaceNameModeCustom"}}),
        field("interface-name", &P::interfaceName)
            .setting(setting::Text{
                .label = "interfaceName", .maxLength = 64, .description = "interfaceNameDesc"}),
        field("keep-alive-interval", &P::keepAliveInterval)
            .setting(setting::Number{.label = "keepAliveIntervalDesc",
                                     .min = 0,
                                     .max = 4294967295LL,
                                     .maxLength = 10,
                                     .unit = "secondsCount",
                                     .unitSuffix = "seconds"}),
        field("keep-alive-idle", &P::keepAliveIdle)
            .setting(setting::Number{.label = "keepAliveIdle",
                                     .min = 0,
                                     .max = 4294967295LL,
                                     .maxLength = 10,
                                     .unit = "secondsCount",
                                     .unitSuffix = "seconds"}),
        field("disable-keep-alive", &P::disableKeepAlive)
            .setting(setting::Toggle{"disableKeepAlive"}),
        field("routing-mark", &P::routingMark),
        field("unified-delay", &P::unifiedDelay).setting(setting::Toggle{"unifiedDelay"}),
        field("tcp-concurrent", &P::tcpConcurrent).setting(setting::Toggle{"tcpConcurrent"}),
        field("tun", &P::tun).readWith(Tun::safeFromJson),
        field("dns", &P::dns).readWith(Dns::safeFromJson),
        field("dns-override-keys", &P::dnsOverrideKeys),
        field("tun-override", &P::tunOverride).readWith(ProfileTun::safeFromJson),
        field("tun-override-keys", &P::tunOverrideKeys),
        field("geox-url", &P::geoXUrl).named("geoXUrl"),
        // On is the low-memory loader.
        field("geodata-loader", &P::geodataLoader)
            .setting(setting::Switch{"geodataLoader", "memconservative", "standard"}),
        field("global-ua", &P::globalUa), field("external-controller", &P::externalController),
        field("secret", &P::secret)
            .setting(setting::Secret{.label = "externalControllerSecret", .maxLength = 512}),
        field("hosts", &P::hosts).setting(setting::Map{"Hosts", 512, 2048}),
        field("geo-auto-update", &P::geoAutoUpdate),
        field("geo-update-interval", &P::geoUpdateInterval),
        field("test-url", &P::testUrl)
            .setting(
                setting::Text{.label = "testUrl", .maxLength = 2048, .check = SettingCheck::url}),
        field("general-override-keys", &P::generalOverrideKeys));
    return table;
  }

  // Rewrites older stored layouts (DNS key list, TUN override, general key list), then reads.
  static PatchClashConfig fromJson(const Json& json);

  // A 32-character secret while the controller is open, none while it is closed; a secret the
  // user set is kept.
  PatchClashConfig ensureControllerSecret() const;
  // The chosen general settings except the test URL, for the profile's top-level keys.
  Json generalOverrideJson() const;
  // The part a running core takes without a new set-up; LAN access is never opened, and the
  // general settings travel only when their key is chosen.
  UpdateParams toUpdateParams(std::vector<std::string> authentication, bool skipCertVerify) const;
  // The patch with every field the update parameters carry reset to its default.
  PatchClashConfig setupOnly() const;
  // The value when its general key is chosen, else none.
  template <class V>
  std::optional<V> picked(GeneralOverrideKey key, V value) const {
    return generalOverrideKeys.contains(key) ? std::optional<V>(std::move(value)) : std::nullopt;
  }
};
TW_EXTERN_RECORD_CODEC(PatchClashConfig);

Json withLegacyTunOverride(const Json& patch);
Json withLegacyGeneralOverrideKeys(const Json& patch);

}  // namespace tw
