// The editor-scoped holders: the one record an open editor sheet edits, overridden in the sheet's
// scope.
#pragma once

#include "models/clash/custom_proxy.h"
#include "models/clash/proxy_group.h"
#include "models/clash/proxy_provider_options.h"
#include "models/clash/rule.h"
#include "platform/state/notifier.h"

namespace tw {

// Read outside a sheet's override, each fails with "<name> must be overridden before it is
// read". A sheet overrides with its initial record (overrideWithValue) in a child container
// and replaces the value through setValue/update.
class ProxyGroupProvider : public state::Notifier<ProxyGroup> {
 public:
  ProxyGroup build(state::Ref& ref) override;
};
class CustomProxyProvider : public state::Notifier<CustomProxy> {
 public:
  CustomProxy build(state::Ref& ref) override;
};
class ProxyProviderOptionsProvider : public state::Notifier<ProxyProviderOptions> {
 public:
  ProxyProviderOptions build(state::Ref& ref) override;
};
class RuleProvider : public state::Notifier<Rule> {
 public:
  Rule build(state::Ref& ref) override;
};

extern const state::NotifierProvider<ProxyGroupProvider> proxyGroupProvider;
extern const state::NotifierProvider<CustomProxyProvider> customProxyProvider;
extern const state::NotifierProvider<ProxyProviderOptionsProvider> proxyProviderOptionsProvider;
extern const state::NotifierProvider<RuleProvider> ruleProvider;

}  // namespace tw
