// HomeBannersModel: the home page's banners (plan block, expiry soon, low traffic, home notice)
// and the plan block's poll of the session while it is blocked.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_content_records.h"
#include "platform/async/timer.h"
#include "viewkit/operation.h"
#include "views/home/home_account_watch.h"
#include "views/shared/home_block.h"

namespace tw::home {

class HomeBannersModel : public HomeAccountWatch {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Block planBlock READ planBlock NOTIFY changed FINAL)
  Q_PROPERTY(bool planBlockDanger READ planBlockDanger NOTIFY changed FINAL)
  Q_PROPERTY(bool showAddTraffic READ showAddTraffic NOTIFY changed FINAL)
  // The low-traffic banner's "Add traffic", offered once the shop's traffic packs are built.
  Q_PROPERTY(bool trafficAddOffered READ trafficAddOffered NOTIFY changed FINAL)
  Q_PROPERTY(bool showRenew READ showRenew NOTIFY changed FINAL)
  Q_PROPERTY(bool showUpdateNow READ showUpdateNow NOTIFY changed FINAL)
  // The plan block's "Refresh"; a poll refreshes quietly, outside it.
  Q_PROPERTY(tw::ui::Operation* refreshOperation READ refreshOperation CONSTANT FINAL)
  Q_PROPERTY(bool polling READ polling NOTIFY changed FINAL)
  // -1: no expiry-soon banner.
  Q_PROPERTY(int expiryDays READ expiryDays NOTIFY changed FINAL)
  Q_PROPERTY(bool expiryRenew READ expiryRenew NOTIFY changed FINAL)
  // -1: no low-traffic banner.
  Q_PROPERTY(int trafficLowPercent READ trafficLowPercent NOTIFY changed FINAL)
  Q_PROPERTY(bool noticeShown READ noticeShown NOTIFY changed FINAL)
  Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString noticeSummary READ noticeSummary NOTIFY changed FINAL)
  // Whether a tap on the notice opens it: not until the notice page is built.
  Q_PROPERTY(bool noticeOpens READ noticeOpens NOTIFY changed FINAL)

 public:
  // The plan block shown, if any.
  enum class Block { None, PlanExpired, QuotaExhausted, ClientTooOld };
  Q_ENUM(Block)

  explicit HomeBannersModel(QObject* parent = nullptr);
  explicit HomeBannersModel(state::Container* container, QObject* parent = nullptr);
  ~HomeBannersModel() override;

  Block planBlock() const;
  bool planBlockDanger() const { return plan_ && plan_->tone == BannerTone::danger; }
  bool showAddTraffic() const {
    return !busy() && plan_ && plan_->addTraffic && trafficAddOffered();
  }
  bool trafficAddOffered() const { return actions().openTrafficShop.built(); }
  bool showRenew() const { return !busy() && plan_ && plan_->renew && actions().openShop.built(); }
  bool showUpdateNow() const {
    return !busy() && plan_ && plan_->updateNow && actions().checkUpdate.built();
  }
  bool busy() const { return userRefresh_.running(); }
  ui::Operation* refreshOperation() { return &userRefresh_; }
  bool polling() const { return poll_.has_value(); }
  int expiryDays() const { return expiryDays_.value_or(-1); }
  bool expiryRenew() const { return expiryDays_ && !isTv() && actions().openShop.built(); }
  int trafficLowPercent() const { return trafficLow_.value_or(-1); }
  bool noticeShown() const { return notice_.has_value(); }
  bool noticeOpens() const { return actions().openNotice.built(); }
  QString noticeTitle() const;
  QString noticeSummary() const;

  // The plan block's "Refresh".
  Q_INVOKABLE void refresh() { refreshSession(false); }
  Q_INVOKABLE void addTraffic();
  Q_INVOKABLE void renew();
  Q_INVOKABLE void updateNow();
  Q_INVOKABLE void openNotice();
  Q_INVOKABLE void dismissNotice();

 signals:
  void changed();

 private:
  void recompute() override;
  void updatePoll();
  void refreshSession(bool quiet);
  template <class F>
  void runAction(F f);

  std::optional<PlanBlockBanner> plan_;
  std::optional<int> expiryDays_;
  std::optional<int> trafficLow_;
  std::optional<gateway::GatewayNotice> notice_;
  ui::Operation userRefresh_;
  bool refreshing_ = false;
  bool visible_ = true;
  std::optional<async::Timer> poll_;
};

}  // namespace tw::home
