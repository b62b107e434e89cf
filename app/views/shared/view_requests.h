// ViewRequest and ViewRequests: how C++ opens a page, a sheet or an entry flow by its kind
// without knowing the view that shows it. A caller opens a kind with its arguments and waits for
// the result; the host in the shell shows what its table names for the kind, and the request
// finishes when that closes. Without a host, or for a kind the table lacks, the request fails
// loudly ("… is not available in this build").
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "gateway/gateway_account_records.h"
#include "platform/async/promise.h"
#include "platform/state/provider.h"

namespace tw::views {

enum class ViewKind {
  shop,          // the shop's entry: the shop page, or the renewal sheet first
  trafficShop,   // the traffic packs' entry
  renewal,       // the renewal web page, through the gateway's one-time link
  shopPage,      // the shop page in a mode
  renewSheet,    // the renewal sheet; "shop" or "traffic" when closed by its links
  trafficSheet,  // the traffic sheet
  invitePage,
  supportPage,
};

// How the host shows a kind: pushed as a page, as a form sheet, or run as a flow that opens
// further requests itself.
enum class ViewShape { page, sheet, flow };
ViewShape shapeOf(ViewKind kind);
// For the log and the failure: "The shop page".
std::string nameOf(ViewKind kind);

struct ViewArgs {
  std::optional<gateway::AccountCard> card;
  bool renew = false;
  int mode = 0;
  // The data the view shows (the shop data a sheet was opened with), owned by the request.
  QObject* subject = nullptr;
};

// The result a view closes with; none when it was dismissed.
using ViewResult = std::optional<QString>;

class ViewRequest : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ViewRequests")
  Q_PROPERTY(int kind READ kindValue CONSTANT FINAL)
  Q_PROPERTY(int shape READ shapeValue CONSTANT FINAL)
  Q_PROPERTY(int mode READ mode CONSTANT FINAL)
  Q_PROPERTY(QObject* subject READ subject CONSTANT FINAL)

 public:
  ViewRequest(ViewKind kind, ViewArgs args, QObject* parent = nullptr);
  ~ViewRequest() override;

  ViewKind kind() const { return kind_; }
  int kindValue() const { return static_cast<int>(kind_); }
  int shapeValue() const { return static_cast<int>(shapeOf(kind_)); }
  const ViewArgs& args() const { return args_; }
  int mode() const { return args_.mode; }
  QObject* subject() const { return args_.subject; }
  bool finished() const { return finished_; }
  async::Future<ViewResult> result() const { return promise_.future(); }

  // The view closed: a text result, or anything else (undefined, null) for a dismissal. Only the
  // first call counts; the request then goes.
  Q_INVOKABLE void finish(const QVariant& result = QVariant());
  // Nothing can show it.
  void fail(std::exception_ptr error);

 private:
  ViewKind kind_;
  ViewArgs args_;
  bool finished_ = false;
  async::Promise<ViewResult> promise_;
};

class ViewRequests : public QObject {
  Q_OBJECT

 public:
  // Hands a request to the host; fails when no host is there to show it.
  async::Future<ViewResult> open(ViewKind kind, ViewArgs args = {});

 signals:
  void requested(tw::views::ViewRequest* request);
};

extern const state::Provider<std::shared_ptr<ViewRequests>> viewRequestsProvider;

// The failure of a kind nothing shows.
std::exception_ptr notAvailable(ViewKind kind);

}  // namespace tw::views
