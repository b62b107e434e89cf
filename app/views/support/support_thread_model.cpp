/*
 * Shows the ticket it was given until the thread provider delivers one; shown() picks between the
 * two for the title, the open flag and the rows. Reply and close go to the same provider's
 * notifier through guard, which runs them in action_, and their callers test busy() first so that
 * the two never overlap.
 */
#include "views/support/support_thread_model.h"

#include <QPointer>

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_support_holders.h"
#include "views/shared/gateway_failure_alert.h"

namespace tw::support {

SupportThreadModel::SupportThreadModel(state::Container* c, QObject* parent)
    : ViewModel(c, parent) {}

SupportThreadModel::~SupportThreadModel() { *alive_ = false; }

void SupportThreadModel::setTicket(const QVariant& ticket) {
  // The first convertible ticket wins. The watch below is thus set up once, and opened_ keeps the
  // id that retry, reply and close use.
  if (given_.isValid() || !ticket.canConvert<gateway::GatewayTicket>()) return;
  given_ = ticket;
  opened_ = ticket.value<gateway::GatewayTicket>();
  showRows();
  emit changed();
  // Without an id there is nothing to load: the given messages show, and retry, reply and close do
  // nothing.
  if (opened_.id.empty()) return;
  watch(gatewayTicketThreadProvider(opened_.id), [this](const auto& value) {
    // loaded_ is never reset, so after one good load a failed reload still shows Messages, without
    // a failure text.
    if (const auto* t = value.valueOrNull()) loaded_ = *t;
    failureText_.clear();
    if (loaded_) {
      state_ = State::Messages;
    } else if (value.kind() == std::decay_t<decltype(value)>::Kind::error) {
      state_ = State::Failed;
      failureText_ = views::gatewayErrorText(value.error(), *currentAppLocalizations());
    } else {
      state_ = State::Loading;
    }
    showRows();
    emit changed();
  });
}

void SupportThreadModel::showRows() {
  rows_.set(bubbleRowsOf(shown(), *currentAppLocalizations()));
}

void SupportThreadModel::setReplyText(const QString& text) {
  if (text == replyText_) return;
  replyText_ = text;
  replyError_.clear();
  emit replyTextChanged();
}

void SupportThreadModel::retry() {
  if (!opened_.id.empty()) container().invalidate(gatewayTicketThreadProvider(opened_.id));
}

void SupportThreadModel::sendReply() {
  const QString text = replyText_.trimmed();
  if (text.isEmpty() || busy() || opened_.id.empty()) return;
  if (QString cap = messageCapText(text, *currentAppLocalizations()); !cap.isEmpty()) {
    replyError_ = cap;
    emit replyTextChanged();
    return;
  }
  state::Container* c = &container();
  const std::string id = opened_.id;
  std::weak_ptr<bool> alive = alive_;
  guard([this, c, id, alive, message = text.toStdString()] {
    return c->notifier(gatewayTicketThreadProvider(id))
        .reply(message)
        .then([this, alive](const gateway::GatewayTicket&) {
          // Not reached when the reply fails, so the typed text stays for another try.
          if (alive.lock() && *alive.lock()) setReplyText({});
        });
  });
}

void SupportThreadModel::askClose() {
  const auto l10n = currentAppLocalizations();
  if (busy() || opened_.id.empty() || !open() || !l10n) return;
  QPointer<SupportThreadModel> self(this);
  dialogs()
      ->ask({l10n->supportClose(), l10n->supportCloseConfirm(), l10n->supportClose()})
      .then([self](const bool& yes) {
        if (self && yes) self->close();
      })
      .ignore();
}

void SupportThreadModel::close() {
  // Checked again after askClose, because a reply may have started or the inquiry been closed
  // while the dialog was up.
  if (busy() || opened_.id.empty() || !open()) return;
  state::Container* c = &container();
  const std::string id = opened_.id;
  // Captures nothing of the model, so unlike the reply it needs no alive check.
  guard([c, id] {
    return c->notifier(gatewayTicketThreadProvider(id))
        .close()
        .then([](const gateway::GatewayTicket&) {});
  });
}

void SupportThreadModel::guard(std::function<async::Future<void>()> action) {
  // The holder stays while the answer is on its way, even when the page has gone.
  auto keep = std::make_shared<state::Subscription>(
      container().keepAlive(gatewayTicketThreadProvider(opened_.id)));
  action_
      .run([action = std::move(action), keep]() -> async::Future<void> {
        // The order matters: catchError turns a failure into a normal end, so the step that drops
        // the subscription runs after success and failure alike.
        return action()
            .catchError([](std::exception_ptr e) { views::showGatewayError(e); })
            .then([keep] { *keep = state::Subscription(); });
      })
      .ignore();
}

}  // namespace tw::support

#include "moc_support_thread_model.cpp"
