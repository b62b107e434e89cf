/*
 * Checks the form, then runs one asynchronous chain inside sending_: an optional diagnostics
 * future, the ticket's creation through the tickets notifier, and the hand-over to the list and
 * the sheet. Errors from that chain end in errorText_ through setError, as the input checks do.
 * Since the chain can outlive the form, its last steps test the shared alive_ flag before they
 * touch a member.
 */
#include "views/support/new_inquiry_model.h"

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_support_holders.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/support/support_rows.h"

namespace tw::support {

NewInquiryModel::NewInquiryModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {}

// Runs before the members go, so a chain still under way finds the flag false or its weak pointer
// expired.
NewInquiryModel::~NewInquiryModel() { *alive_ = false; }

void NewInquiryModel::setAttach(bool v) {
  if (busy()) return;
  assign(attach_, v, &NewInquiryModel::attachChanged);
}

int NewInquiryModel::subjectCap() const { return kSubjectCap; }
int NewInquiryModel::messageCap() const { return kMessageCap; }

void NewInquiryModel::send() {
  if (busy()) return;
  const auto l10n = currentAppLocalizations();
  const QString subject = subject_.trimmed();
  const QString message = message_.trimmed();
  if (subject.isEmpty() || message.isEmpty()) return setError(l10n->supportFillIn());
  // The caps are judged on trimmed text: 120 characters and a trailing space pass, and the field
  // keeps what was typed.
  if (QString cap = subjectCapText(subject, *l10n); !cap.isEmpty()) return setError(cap);
  if (QString cap = messageCapText(message, *l10n); !cap.isEmpty()) return setError(cap);
  setError({});

  state::Container* c = &container();
  // Copied here like the trimmed texts, so edits during the send do not change the ticket.
  const bool attach = attach_;
  std::weak_ptr<bool> alive = alive_;
  sending_
      .run([this, c, alive, attach, subject = subject.toStdString(),
            message = message.toStdString()]() -> async::Future<void> {
        // The bundle is an auto-disposed holder: held for the whole send, so it is built once;
        // the list too, so the new ticket's reload reaches whoever watches it.
        auto keep = std::make_shared<std::vector<state::Subscription>>();
        keep->push_back(c->keepAlive(diagnosticBundleProvider));
        keep->push_back(c->keepAlive(gatewayTicketsProvider));
        // Without the switch this ready, empty value stands in, so both cases share the chain
        // below.
        async::Future<std::optional<gateway::DiagnosticAttachment>> attachment =
            async::makeReadyFuture(std::optional<gateway::DiagnosticAttachment>());
        if (attach) {
          c->read(diagnosticBundleProvider);
          attachment =
              c->element(diagnosticBundleProvider).settled().then([](const DiagnosticBundle& b) {
                return std::optional<gateway::DiagnosticAttachment>(*b);
              });
        }
        // The failure is told in the form, not as an alert.
        return attachment
            .then([c, subject, message](std::optional<gateway::DiagnosticAttachment> diagnostic) {
              return c->notifier(gatewayTicketsProvider)
                  .create(subject, message, std::move(diagnostic));
            })
            .then([this, alive, keep](const gateway::GatewayTicket& ticket) {
              // Released ahead of the alive check, so the holders are let go even when the form
              // has gone.
              keep->clear();
              // The ticket exists by now even without the form; only the hand-over is skipped.
              if (!alive.lock() || !*alive.lock()) return;
              if (list_) list_->openThread(ticket);
              emit sent(QVariant::fromValue(ticket));
              emit closeRequested();
            })
            .catchError([this, alive, keep](std::exception_ptr e) {
              keep->clear();
              if (alive.lock() && *alive.lock())
                setError(views::gatewayErrorText(e, *currentAppLocalizations()));
            });
      })
      .ignore();
}

}  // namespace tw::support

#include "moc_new_inquiry_model.cpp"
