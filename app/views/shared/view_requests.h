// ViewRequest and ViewRequests: how C++ opens a page, a sheet or an entry flow by its id
// (page_ids.h) without knowing the view that shows it. A caller opens an id with its arguments
// and waits for the result; the newest host whose table names the id shows it, and the request
// finishes when that closes. With no host for the id the request fails loudly ("… is not
// available in this build").
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gateway/gateway_account_records.h"
#include "gateway/gateway_content_records.h"
#include "platform/async/promise.h"
#include "platform/state/provider.h"
#include "views/shared/page_ids.h"

namespace tw::views {

// What a view is opened with; the view reads it from its `request`.
struct ViewArgs {
  std::optional<gateway::AccountCard> card;
  bool renew = false;
  int mode = 0;
  // The profile the view is about, by its id.
  QString profileId;
  // The one record the view is about, by its key: a group, a probe, a ticket, a notice, a row.
  QString key;
  // The view's title, where the opener names it.
  QString title;
  // The inquiry a support thread opens on, as far as the opener knows it.
  std::optional<gateway::GatewayTicket> ticket;
  // The data the view shows (the shop data a sheet was opened with), owned by the request.
  QObject* subject = nullptr;
  // The view model the view works on (the one that opened it, or a part of it), owned by the
  // opener.
  QPointer<QObject> model;
  // A side sheet shown as a full page even on a wide window.
  bool forceFull = false;
  // The element the page grows out of on a compact window (an open container): its rectangle
  // in the window, its corners and its surface colour. None: the page slides in as usual.
  struct Source {
    QRectF rect;
    double radius = 0;
    std::optional<QColor> color;
    bool operator==(const Source&) const = default;
  };
  std::optional<Source> source;
};

// What a view answers as it closes by its work, a field for each page that answers something:
// the profiles' sort sheet its order, the custom colour sheet its colour, the renewal sheet the
// page the user goes on to. A page that only closes answers nothing.
struct ViewAnswer {
  // The ids in their new order.
  QStringList order;
  std::optional<QColor> color;
  std::optional<PageId> next;
  // A picker's: the value of the picked entry.
  std::optional<QString> picked;
  bool operator==(const ViewAnswer&) const = default;
};

// The answer a view closed with; none when it was dismissed (or closed without one).
using ViewResult = std::optional<ViewAnswer>;

// The view gets it as its `request` property.
class ViewRequest : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ViewRequests")
  Q_PROPERTY(int page READ pageValue CONSTANT FINAL)
  Q_PROPERTY(int mode READ mode CONSTANT FINAL)
  Q_PROPERTY(QObject* subject READ subject CONSTANT FINAL)
  Q_PROPERTY(bool forceFull READ forceFull CONSTANT FINAL)
  // The page's one bottom-sheet stop (PageInfo::sheetStop), 0 for the sheet's own.
  Q_PROPERTY(double sheetStop READ sheetStop CONSTANT FINAL)
  Q_PROPERTY(QString profileId READ profileId CONSTANT FINAL)
  Q_PROPERTY(QString key READ key CONSTANT FINAL)
  Q_PROPERTY(QString title READ title CONSTANT FINAL)
  Q_PROPERTY(QObject* model READ model CONSTANT FINAL)
  // A GatewayTicket, or invalid.
  Q_PROPERTY(QVariant ticket READ ticket CONSTANT FINAL)
  // The element the page grows out of: whether there is one, its rectangle in the window, its
  // corners and its surface colour (invalid when it gave none).
  Q_PROPERTY(bool hasSource READ hasSource CONSTANT FINAL)
  Q_PROPERTY(QRectF sourceRect READ sourceRect CONSTANT FINAL)
  Q_PROPERTY(double sourceRadius READ sourceRadius CONSTANT FINAL)
  Q_PROPERTY(QColor sourceColor READ sourceColor CONSTANT FINAL)

 public:
  ViewRequest(PageId page, ViewArgs args, QObject* parent = nullptr);
  ~ViewRequest() override;

  PageId page() const { return page_; }
  int pageValue() const { return static_cast<int>(page_); }
  const ViewArgs& args() const { return args_; }
  int mode() const { return args_.mode; }
  QObject* subject() const { return args_.subject; }
  bool forceFull() const { return args_.forceFull; }
  double sheetStop() const { return pageInfo(page_).sheetStop; }
  QString profileId() const { return args_.profileId; }
  QString key() const { return args_.key; }
  QString title() const { return args_.title; }
  QObject* model() const { return args_.model; }
  QVariant ticket() const { return args_.ticket ? QVariant::fromValue(*args_.ticket) : QVariant(); }
  bool hasSource() const { return args_.source && !args_.source->rect.isEmpty(); }
  QRectF sourceRect() const { return hasSource() ? args_.source->rect : QRectF(); }
  double sourceRadius() const { return hasSource() ? args_.source->radius : 0; }
  QColor sourceColor() const {
    return hasSource() ? args_.source->color.value_or(QColor()) : QColor();
  }
  bool isFinished() const { return finished_; }
  async::Future<ViewResult> result() const { return promise_.future(); }

  // The view's answer, given just before it closes by its work (then BaseNavigator.pop(view));
  // each sets its field of the answer.
  Q_INVOKABLE void answerOrder(const QStringList& ids);
  Q_INVOKABLE void answerColor(const QColor& color);
  Q_INVOKABLE void answerNext(tw::views::PageIdQml::Value next);
  Q_INVOKABLE void answerPicked(const QString& value);
  const std::optional<ViewAnswer>& answer() const { return answer_; }
  // The view closed, however (its host calls it): the request finishes with the answer given,
  // none when none was. Only the first call counts; the request then goes.
  Q_INVOKABLE void finish();
  // Nothing can show it.
  void fail(std::exception_ptr error);

 private:
  PageId page_;
  ViewArgs args_;
  bool finished_ = false;
  std::optional<ViewAnswer> answer_;
  async::Promise<ViewResult> promise_;
};

// What shows requests: the shell's host, or a page's own (the editor's). The host made last
// wins, whatever order the hosts find their containers in.
class ViewHost {
 public:
  ViewHost();
  virtual ~ViewHost() = default;
  std::uint64_t madeAt() const { return madeAt_; }
  virtual bool shows(PageId page) const = 0;
  // Takes the request over; it finishes the request when the view closes.
  virtual void take(ViewRequest* request) = 0;

 private:
  std::uint64_t madeAt_;
};

class ViewRequests : public QObject {
  Q_OBJECT

 public:
  // Hands a request to the host made last of those that show its page; fails it (with a line in the
  // log) when none does.
  async::Future<ViewResult> open(PageId page, ViewArgs args = {});
  // The same for a request the caller made (a request type of its own, as the editor's).
  async::Future<ViewResult> open(ViewRequest* request);

  void addHost(ViewHost* host);
  void removeHost(ViewHost* host);

 private:
  std::vector<ViewHost*> hosts_;
};

extern const state::Provider<std::shared_ptr<ViewRequests>> viewRequestsProvider;

// The failure of a page nothing shows.
std::exception_ptr notAvailable(PageId page);

}  // namespace tw::views
