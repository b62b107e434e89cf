#include "l10n/enum_labels.h"

namespace tw {

QString label(PageLabel page, const AppLocalizations& l10n) {
  switch (page) {
    case PageLabel::dashboard:
      return l10n.navHome();
    case PageLabel::proxies:
      return l10n.navLines();
    case PageLabel::profiles:
      return l10n.profiles();
    case PageLabel::tools:
      return l10n.navMine();
    case PageLabel::requests:
      return l10n.recentRequests();
    case PageLabel::resources:
      return l10n.resources();
    case PageLabel::connections:
      return l10n.liveConnections();
    case PageLabel::dns:
      return l10n.dnsQueries();
    case PageLabel::services:
      return l10n.serviceStatus();
  }
  return {};
}

QString label(HotAction action, const AppLocalizations& l10n) {
  switch (action) {
    case HotAction::start:
      return l10n.actionStart();
    case HotAction::view:
      return l10n.actionView();
    case HotAction::mode:
      return l10n.actionMode();
    case HotAction::proxy:
      return l10n.actionProxy();
    case HotAction::tun:
      return l10n.actionTun();
    case HotAction::ruleMode:
      return l10n.actionRuleMode();
    case HotAction::globalMode:
      return l10n.actionGlobalMode();
    case HotAction::directMode:
      return l10n.actionDirectMode();
    case HotAction::delayTest:
      return l10n.actionDelayTest();
    case HotAction::updateProfiles:
      return l10n.actionUpdateProfiles();
    case HotAction::copyEnv:
      return l10n.copyEnvVar();
    case HotAction::exit:
      return l10n.exit();
  }
  return {};
}

QString label(RestoreStrategy strategy, const AppLocalizations& l10n) {
  switch (strategy) {
    case RestoreStrategy::compatible:
      return l10n.restoreStrategyCompatible();
    case RestoreStrategy::override:
      return l10n.restoreStrategyOverride();
  }
  return {};
}

QString label(ColorStyle style, const AppLocalizations& l10n) {
  switch (style) {
    case ColorStyle::vivid:
      return l10n.vividStyle();
    case ColorStyle::tinted:
      return l10n.tintedStyle();
    case ColorStyle::soft:
      return l10n.softStyle();
    case ColorStyle::monochrome:
      return l10n.monochromeScheme();
  }
  return {};
}

QString label(DnsQueryInitiator initiator, const AppLocalizations& l10n) {
  switch (initiator) {
    case DnsQueryInitiator::app:
      return l10n.app();
    case DnsQueryInitiator::rule:
      return l10n.rule();
    case DnsQueryInitiator::direct:
      return l10n.direct();
    case DnsQueryInitiator::proxy:
      return l10n.proxies();
    case DnsQueryInitiator::other:
      return l10n.other();
  }
  return {};
}

}  // namespace tw
