#include "views/support/new_inquiry_model.h"

#include "l10n/app_localizations.h"
#include "providers/gateway/gateway_support_holders.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/support/support_rows.h"

namespace tw::support {

NewInquiryModel::NewInquiryModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {}

NewInquiryModel::~NewInquiryModel() { *alive_ = false; }

void NewInquiryModel::setAttach(bool v) {
  if (busy_) return;
  assign(attach_, v, &NewInquiryModel::attachChanged);
}

int NewInquiryModel::subjectCap() const { return kSubjectCap; }
int NewInquiryModel::messageCap() const { return kMessageCap; }

void NewInquiryModel::send() {
  if (busy_) return;
  const auto l10n = currentAppLocalizations();
  const QString subject = subject_.trimmed();
  const QString message = message_.trimmed();
  if (subject.isEmpty() || message.isEmpty()) return setError(l10n->supportFillIn());
  if (QString cap = subjectCapText(subject, *l10n); !cap.isEmpty()) return setError(cap);
  if (QString cap = messageCapText(message, *l10n); !cap.isEmpty()) return setError(cap);
  assign(busy_, true, &NewInquiryModel::busyChanged);
  setError({});

  state::Container* c = &container();
  // The bundle is an auto-disposed holder: held for the whole send, so it is built once; the
  // list too, so the new ticket's reload reaches whoever watches it.
  auto keep = std::make_shared<std::vector<state::Subscription>>();
  keep->push_back(c->keepAlive(diagnosticBundleProvider));
  keep->push_back(c->keepAlive(gatewayTicketsProvider));
  async::Future<std::optional<gateway::DiagnosticAttachment>> attachment =
      async::makeReadyFuture(std::optional<gateway::DiagnosticAttachment>());
  if (attach_) {
    c->read(diagnosticBundleProvider);
    attachment = c->element(diagnosticBundleProvider).settled().then([](const DiagnosticBundle& b) {
      return std::optional<gateway::DiagnosticAttachment>(*b);
    });
  }
  std::weak_ptr<bool> alive = alive_;
  attachment
      .then([c, subject = subject.toStdString(), message = message.toStdString()](
                std::optional<gateway::DiagnosticAttachment> diagnostic) {
        return c->notifier(gatewayTicketsProvider).create(subject, message, std::move(diagnostic));
      })
      .onDone([this, alive, keep](const async::Future<gateway::GatewayTicket>& done) mutable {
        keep->clear();
        if (!alive.lock() || !*alive.lock()) return;
        assign(busy_, false, &NewInquiryModel::busyChanged);
        if (done.hasError()) {
          setError(views::gatewayErrorText(done.error(), *currentAppLocalizations()));
          return;
        }
        emit sent(QVariant::fromValue(done.value()));
      });
}

}  // namespace tw::support

#include "moc_new_inquiry_model.cpp"
