// HomeAccountModel: the home page's account card (plan, data left, expiry, usage, reset line)
// and its renew button.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "gateway/gateway_account_records.h"
#include "ui/kit/view_model.h"
#include "views/home/account_figures.h"

namespace tw::home {

class HomeAccountModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString plan READ plan NOTIFY changed)
  Q_PROPERTY(QString dataLeft READ dataLeft NOTIFY changed)
  Q_PROPERTY(QString expires READ expires NOTIFY changed)
  Q_PROPERTY(bool footerShown READ footerShown NOTIFY changed)
  Q_PROPERTY(bool usageBarShown READ usageBarShown NOTIFY changed)
  // "Used 1.5GB / 10GB" without the label: the two amounts.
  Q_PROPERTY(QString usedAmount READ usedAmount NOTIFY changed)
  Q_PROPERTY(QString totalAmount READ totalAmount NOTIFY changed)
  Q_PROPERTY(double usedShare READ usedShare NOTIFY changed)
  Q_PROPERTY(bool exhausted READ exhausted NOTIFY changed)
  // The reset date already isolated left-to-right; empty: no reset line.
  Q_PROPERTY(QString resetDate READ resetDate NOTIFY changed)
  Q_PROPERTY(bool renewShown READ renewShown NOTIFY changed)
  Q_PROPERTY(bool renewBusy READ renewBusy NOTIFY changed)

 public:
  explicit HomeAccountModel(QObject* parent = nullptr);
  explicit HomeAccountModel(state::Container* container, QObject* parent = nullptr);

  QString plan() const { return orDash(figures_.plan); }
  QString dataLeft() const;
  QString expires() const;
  bool footerShown() const { return figures_.footer(); }
  bool usageBarShown() const { return figures_.usageBar; }
  QString usedAmount() const;
  QString totalAmount() const;
  double usedShare() const { return card_ ? card_->traffic.usedShare() : 0; }
  bool exhausted() const { return card_ && card_->traffic.exhausted; }
  QString resetDate() const;
  bool renewShown() const { return figures_.renew; }
  bool renewBusy() const { return renewBusy_; }

  Q_INVOKABLE void renew();

 signals:
  void changed();

 private:
  static QString orDash(const std::string& text);
  void recompute();

  std::optional<gateway::AccountCard> card_;
  std::optional<gateway::GatewayAccount> account_;
  std::optional<SubscriptionInfo> usage_;
  AccountFigures figures_;
  bool isTv_ = false;
  bool renewBusy_ = false;
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tw::home
