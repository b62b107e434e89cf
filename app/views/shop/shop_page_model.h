// ShopPageModel: the shop page in one of its modes: the loaded shop data, the choice of plan,
// period and devices, the live quote (asked for 250 ms after the last change, only the newest
// answer applied), the pay bar, and the order that hands over to the checkout.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

#include "gateway/shop_records.h"
#include "platform/async/promise.h"
#include "viewkit/operation.h"
#include "viewkit/view_model.h"
#include "views/shop/requoter.h"
#include "views/shop/shop_choices.h"
#include "views/shop/shop_rows.h"

namespace tw::shop {

// This header holds CheckoutModel just as a pointer, so a declaration is enough here. The
// Q_MOC_INCLUDE below gives the generated meta-object code the full type, which it needs for the
// checkout property.
class CheckoutModel;
struct ShopServices;

// The value properties are read from one snapshot, view_, and share the changed signal, so a
// single emission makes QML read them together and a page does not mix old and new figures. The
// list models and the order operation are CONSTANT instead: their pointers stay the same while the
// objects behind them change and notify for themselves. The checkout has its own signal, so its
// bindings are not run again on each change of the figures.
class ShopPageModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_MOC_INCLUDE("views/shop/checkout_model.h")
  // 0 buy, 1 add devices, 2 upgrade; set once by the page.
  Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY changed FINAL)
  Q_PROPERTY(State state READ state NOTIFY changed FINAL)
  Q_PROPERTY(QString failureText READ failureText NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  Q_PROPERTY(QString modeNote READ modeNote NOTIFY changed FINAL)
  // "normal" or "premium".
  Q_PROPERTY(QString plan READ plan NOTIFY changed FINAL)
  Q_PROPERTY(bool planLocked READ planLocked NOTIFY changed FINAL)
  Q_PROPERTY(QStringList taglineParts READ taglineParts NOTIFY changed FINAL)
  Q_PROPERTY(QAbstractItemModel* periods READ periods CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* seats READ seats CONSTANT FINAL)
  Q_PROPERTY(QAbstractItemModel* summary READ summary CONSTANT FINAL)
  Q_PROPERTY(bool hasQuote READ hasQuote NOTIFY changed FINAL)
  Q_PROPERTY(QString discountHint READ discountHint NOTIFY changed FINAL)
  Q_PROPERTY(QString inviteeLine READ inviteeLine NOTIFY changed FINAL)
  Q_PROPERTY(QString quoteError READ quoteError NOTIFY changed FINAL)
  Q_PROPERTY(QString pendingOrder READ pendingOrder NOTIFY changed FINAL)
  Q_PROPERTY(bool showMyPlan READ showMyPlan NOTIFY changed FINAL)
  Q_PROPERTY(QString myPlanTitle READ myPlanTitle NOTIFY changed FINAL)
  Q_PROPERTY(QString mySeats READ mySeats NOTIFY changed FINAL)
  Q_PROPERTY(QString myExpires READ myExpires NOTIFY changed FINAL)
  Q_PROPERTY(bool myCanAddTraffic READ myCanAddTraffic NOTIFY changed FINAL)
  Q_PROPERTY(bool myCanUpgrade READ myCanUpgrade NOTIFY changed FINAL)
  Q_PROPERTY(QString payTitle READ payTitle NOTIFY changed FINAL)
  // "—" without a quote.
  Q_PROPERTY(QString payAmount READ payAmount NOTIFY changed FINAL)
  Q_PROPERTY(QString payLabel READ payLabel NOTIFY changed FINAL)
  Q_PROPERTY(bool payEnabled READ payEnabled NOTIFY changed FINAL)
  Q_PROPERTY(bool ordering READ ordering NOTIFY changed FINAL)
  Q_PROPERTY(tw::ui::Operation* orderOperation READ orderOperation CONSTANT FINAL)
  // The checkout of the order just placed, until its page is closed.
  Q_PROPERTY(tw::shop::CheckoutModel* checkout READ checkout NOTIFY checkoutChanged FINAL)

 public:
  // Registered with Q_ENUM below so that QML can compare against the names. Loading is what a new
  // View starts with, so a page has a defined state before anything has arrived.
  enum class State { Loading, Failed, Loaded };
  Q_ENUM(State)

  explicit ShopPageModel(QObject* parent = nullptr);
  ~ShopPageModel() override;

  // Hands QML the numeric value of ShopMode, so renumbering that enum would change what the pages
  // read here and pass to setMode.
  int mode() const { return static_cast<int>(mode_); }
  void setMode(int mode);
  State state() const { return view_.state; }
  QString failureText() const { return view_.failureText; }
  QString title() const { return view_.title; }
  QString modeNote() const { return view_.modeNote; }
  QString plan() const { return view_.plan; }
  bool planLocked() const { return view_.planLocked; }
  QStringList taglineParts() const { return view_.taglineParts; }
  // Addresses of members: they hold as long as this model does, which the CONSTANT properties rely
  // on, and the caller must not delete them.
  QAbstractItemModel* periods() { return &periods_; }
  QAbstractItemModel* seats() { return &seats_; }
  QAbstractItemModel* summary() { return &summary_; }
  // The same three lists under their concrete types, for C++ callers that need the typed rows and
  // not the generic item model.
  const PeriodRowsModel& periodRows() const { return periods_; }
  const SeatRowsModel& seatRows() const { return seats_; }
  const SummaryRowsModel& summaryRows() const { return summary_; }
  // Reads the snapshot's flag and not quote_ itself, so it changes in step with the amounts and
  // notes beside it.
  bool hasQuote() const { return view_.quoteShown; }
  QString discountHint() const { return view_.discountHint; }
  QString inviteeLine() const { return view_.inviteeLine; }
  QString quoteError() const { return view_.quoteError; }
  QString pendingOrder() const { return view_.pendingOrder; }
  bool showMyPlan() const { return view_.showMyPlan; }
  QString myPlanTitle() const { return view_.myPlanTitle; }
  QString mySeats() const { return view_.mySeats; }
  QString myExpires() const { return view_.myExpires; }
  bool myCanAddTraffic() const { return view_.myCanAddTraffic; }
  bool myCanUpgrade() const { return view_.myCanUpgrade; }
  QString payTitle() const { return view_.payTitle; }
  QString payAmount() const { return view_.payAmount; }
  QString payLabel() const { return view_.payLabel; }
  bool payEnabled() const { return view_.payEnabled; }
  // The snapshot's flag for the page. The similarly named ordering_ is the operation object,
  // handed out by orderOperation().
  bool ordering() const { return view_.ordering; }
  ui::Operation* orderOperation() { return &ordering_; }
  CheckoutModel* checkout() const { return checkout_; }

  Q_INVOKABLE void retry();
  // The shop page again in another mode (1 add devices, 2 upgrade).
  Q_INVOKABLE void openMode(int mode);
  Q_INVOKABLE void setPlan(const QString& plan);
  Q_INVOKABLE void setPeriod(const QString& period);
  Q_INVOKABLE void changeSeats(const QString& kind, int delta);
  Q_INVOKABLE void order();
  // The banner's "Continue": the unfinished order's checkout.
  Q_INVOKABLE void resumePending();
  // The page a tagline card shows: Standard's or Premium's parts.
  Q_INVOKABLE QStringList taglineOf(const QString& plan) const;

  // For tests: the choices as they stand.
  const std::optional<ShopChoices>& choices() const { return choices_; }
  const Requoter& requoter() const { return requoter_; }

 signals:
  // Shared by nearly all properties: one emission makes QML evaluate each binding on them again,
  // so it is best sent once per finished snapshot and not once per field.
  void changed();
  void checkoutChanged();
  // The checkout of a new order is ready to be pushed as a page.
  void checkoutReady();

 private:
  // Everything the value getters return, kept as one value so that it can be built whole, compared
  // and replaced. The defaults describe a page with nothing loaded: no quote shown and paying
  // disabled.
  struct View {
    State state = State::Loading;
    QString failureText, title, modeNote, plan;
    bool planLocked = false;
    QStringList taglineParts;
    QString discountHint, inviteeLine, quoteError, pendingOrder;
    bool showMyPlan = false;
    QString myPlanTitle, mySeats, myExpires;
    bool myCanAddTraffic = false, myCanUpgrade = false;
    QString payTitle, payAmount, payLabel;
    bool payEnabled = false;
    bool ordering = false, quoteShown = false;
    // Compares the fields member by member, so a field added to View takes part in the comparison
    // without further work.
    bool operator==(const View&) const = default;
  };

  void takeShop(const gateway::ShopInfo& shop);
  void requote();
  // One entry for both outcomes of a quote request: the pointer can be null and the exception
  // pointer can be empty, so both have to be tested before use.
  void applyQuote(const gateway::ShopQuote* quote, std::exception_ptr error);
  void openCheckout(const gateway::ShopOrder& order);
  void checkoutClosed();
  void refresh();

  ShopMode mode_ = ShopMode::buy;
  // The shop data, the choices and the quote are optional because the page exists before any of
  // them does; test them before reading. They are the sources, while view_ holds what is shown.
  std::optional<gateway::ShopInfo> shop_;
  std::optional<ShopChoices> choices_;
  std::optional<gateway::ShopQuote> quote_;
  // The failure itself; the text shown for it is the separate quoteError in view_.
  std::exception_ptr quoteError_;
  ui::Operation ordering_;
  std::exception_ptr loadError_;
  View view_;
  // Each list model is given the member that tells its rows apart: the period, the device kind or
  // the summary line's id. These values therefore have to be unique within one list.
  PeriodRowsModel periods_{&PeriodRow::period};
  SeatRowsModel seats_{&SeatRow::kind};
  SummaryRowsModel summary_{&SummaryRow::id};
  // Null while there is no checkout, which is also what QML then reads from the property.
  CheckoutModel* checkout_ = nullptr;
  async::Promise<void> checkoutClosed_;
  Requoter requoter_;
  // A shared flag can outlast the model, so a late asynchronous callback holding a weak pointer to
  // it can find out that the model is gone before touching it. Members are destroyed in reverse
  // order, so as the last one declared this is released first, before requoter_ and the promise; a
  // member added below it would change that.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::shop
