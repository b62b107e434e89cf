// HomeAccountWatch: the base of the home view models that follow the account: the gateway
// session, the gateway profile's usage and the account card.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

#include "gateway/gateway_account_records.h"
#include "providers/gateway/gateway_session.h"
#include "viewkit/view_model.h"
#include "views/shared/home_actions.h"

namespace tw::home {

class HomeAccountWatch : public ui::ViewModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  explicit HomeAccountWatch(state::Container* container = nullptr, QObject* parent = nullptr);

 protected:
  // Subscribes to the three inputs; each change, and the first values at once, end in
  // recompute(). Called last in a subclass's constructor, once it is ready to recompute.
  void watchAccount();
  virtual void recompute() = 0;

  const GatewaySessionState& session() const { return session_; }
  // The current profile's usage when it is the gateway profile.
  const std::optional<SubscriptionInfo>& usage() const { return usage_; }
  // None while the card loads or when it failed.
  const std::optional<gateway::AccountCard>& card() const { return card_; }
  bool isTv() const { return isTv_; }
  // The neighbours as bound when the view model was made: what is not built is not offered.
  const HomeActions& actions() const { return actions_; }
  // Held by continuations that may outlive the view model.
  std::weak_ptr<char> alive() const { return alive_; }

 private:
  GatewaySessionState session_;
  std::optional<SubscriptionInfo> usage_;
  std::optional<gateway::AccountCard> card_;
  bool isTv_ = false;
  HomeActions actions_;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tw::home
