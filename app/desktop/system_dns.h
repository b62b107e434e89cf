// SystemDnsCoordinator: one serial worker that adds our resolver to the default service's DNS and
// puts it back.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/dns_tools.h"

namespace tw {
class Preferences;
}

namespace tw::desktop {

struct SystemDnsRecord {
  std::string service;
  std::vector<std::string> servers;  // as they were before we changed them
  bool operator==(const SystemDnsRecord&) const = default;

  nlohmann::ordered_json toJson() const;
  // A non-empty string "service" and a list "servers" (non-string entries dropped); else none.
  static std::optional<SystemDnsRecord> fromJson(const nlohmann::ordered_json& json);
};

class SystemDnsStore {
 public:
  virtual ~SystemDnsStore() = default;
  virtual std::optional<SystemDnsRecord> read() = 0;
  virtual void write(const SystemDnsRecord& record) = 0;
  virtual void clear() = 0;
};

class PreferencesSystemDnsStore final : public SystemDnsStore {
 public:
  explicit PreferencesSystemDnsStore(std::shared_ptr<Preferences> prefs)
      : prefs_(std::move(prefs)) {}
  std::optional<SystemDnsRecord> read() override;
  void write(const SystemDnsRecord& record) override;
  void clear() override;

 private:
  std::shared_ptr<Preferences> prefs_;
};

class SystemDnsCoordinator {
 public:
  static constexpr const char* kResolver = "1.1.1.1";

  SystemDnsCoordinator(std::shared_ptr<DnsTools> tools, std::shared_ptr<SystemDnsStore> store,
                       std::string resolver = kResolver);

  async::Future<void> sync(bool wanted);
  async::Future<void> resync();
  // Final: releases, and later sync/resync queue nothing.
  async::Future<void> shutdown();

  const std::optional<SystemDnsRecord>& record() const { return record_; }

 private:
  async::Future<void> enqueue();
  async::Future<void> converge();
  async::Future<void> release();
  async::Future<void> applyStep();
  async::Future<void> reapply(std::string service);
  bool contains(const std::vector<std::string>& servers) const;

  std::shared_ptr<DnsTools> tools_;
  std::shared_ptr<SystemDnsStore> store_;
  std::string resolver_;
  async::Future<void> tail_;
  std::optional<SystemDnsRecord> record_;
  bool desired_ = false;
  bool loaded_ = false;
  bool closed_ = false;
};

}  // namespace tw::desktop
