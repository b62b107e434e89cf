// HomeAccountModel: the home page's account card (plan, data left, expiry, usage, reset line)
// and its renew button.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>

#include "viewkit/operation.h"
#include "views/home/account_figures.h"
#include "views/home/home_account_watch.h"

namespace tw::home {

class HomeAccountModel : public HomeAccountWatch {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString plan READ plan NOTIFY changed FINAL)
  Q_PROPERTY(QString dataLeft READ dataLeft NOTIFY changed FINAL)
  Q_PROPERTY(QString expires READ expires NOTIFY changed FINAL)
  Q_PROPERTY(bool footerShown READ footerShown NOTIFY changed FINAL)
  Q_PROPERTY(bool usageBarShown READ usageBarShown NOTIFY changed FINAL)
  // "Used 1.5GB / 10GB" without the label: the two amounts.
  Q_PROPERTY(QString usedAmount READ usedAmount NOTIFY changed FINAL)
  Q_PROPERTY(QString totalAmount READ totalAmount NOTIFY changed FINAL)
  Q_PROPERTY(double usedShare READ usedShare NOTIFY changed FINAL)
  Q_PROPERTY(bool exhausted READ exhausted NOTIFY changed FINAL)
  // The reset date already isolated left-to-right; empty: no reset line.
  Q_PROPERTY(QString resetDate READ resetDate NOTIFY changed FINAL)
  Q_PROPERTY(bool renewShown READ renewShown NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::Operation* renewOperation READ renewOperation CONSTANT FINAL)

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
  double usedShare() const { return card() ? card()->traffic.usedShare() : 0; }
  bool exhausted() const { return card() && card()->traffic.exhausted; }
  QString resetDate() const;
  bool renewShown() const { return figures_.renew && actions().openShop.built(); }
  bool renewBusy() const { return renewing_.running(); }
  ui::Operation* renewOperation() { return &renewing_; }

  Q_INVOKABLE void renew();

 signals:
  void changed();

 private:
  static QString orDash(const std::string& text);
  void recompute() override;

  AccountFigures figures_;
  // What the card showed last, so that a session change elsewhere announces nothing.
  std::optional<gateway::AccountCard> shownCard_;
  bool announced_ = false;
  ui::Operation renewing_;
};

}  // namespace tw::home
