/*
 * Keeps the account page's data and runs its actions through AccountServices. When the container
 * is bound, the page takes over the session's state, shows the cached account if its id matches
 * and calls load, which fetches the overview and the devices together and stores both in the cache
 * and in the members. The texts are worked out from those members at each read, so one changed
 * signal renews them; the device rows are stored and need refreshDevices first. Refresh,
 * unbinding, TV approval, sign-out and export share the single slot of guard_. Asynchronous steps
 * test alive_ before they use the page, as it may be closed while they wait.
 */
#include "views/account/account_page_model.h"

#include "views/shared/home_actions.h"

#include <QSaveFile>
#include <QStringList>
#include <QUrl>

#include "base/display_format.h"
#include "base/text_ext.h"
#include "gateway/login_code.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/config/settings_providers.h"
#include "providers/gateway/gateway_support_holders.h"
#include "providers/gateway/gateway_link_handler.h"
#include "providers/gateway/gateway_link_route.h"
#include "providers/gateway/gateway_session.h"
#include "providers/global_state.h"
#include "views/account/account_services.h"
#include "views/shared/device_slot_replacement.h"
#include "views/shared/gateway_failure_alert.h"
#include "views/shared/gateway_screen_services.h"
#include "views/shared/screen_notice.h"
#include "views/shared/view_requests.h"

namespace tw::account {

namespace {

QString ltrText(const std::string& text) { return QString::fromStdString(ltr(text)); }

}  // namespace

AccountPageModel::AccountPageModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  // busy is read from guard_ but announces itself through changed, so the operation's start and
  // end have to be passed on.
  connect(&guard_, &ui::Operation::runningChanged, this, &AccountPageModel::changed);
  // Every text follows a change of language at once, the devices' too.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) {
    // Row titles are stored as finished text, so they are rebuilt in the new language. The other
    // texts are computed on reading and need only the signal.
    refreshDevices();
    emit changed();
  });
  whenBound([this](state::Container& c) {
    isTv_ = c.read(views::gatewayIsTvProvider);
    emit changed();
  });
  select(
      appSettingProvider, [](const AppSettingProps& p) { return p.developerMode; },
      [this](bool on) {
        developerMode_ = on;
        emit changed();
      });
  // The cached account shows at once and the load starts once the container is known.
  whenBound([this](state::Container& c) {
    const GatewaySessionState& session = c.read(gatewaySessionProvider);
    signedIn_ = session.signedIn;
    if (!signedIn_) return;
    accountId_ = session.account ? session.account->id : std::string();
    const auto& cache = c.read(accountCacheProvider);
    // The ids must match, or a user who switched accounts would briefly see the former one's data.
    // With a cache for "a1" and a session for "a2" the page stays in Loading until the load ends.
    // A session without an id matches nothing.
    if (cache && !accountId_.empty() && cache->accountId == accountId_) {
      overview_ = cache->overview;
      deviceList_ = cache->devices;
      refreshDevices();
    }
    load();
  });
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.signedIn; },
      [this](bool in) {
        // The binding step above has already taken the value, so a report of the same one is no
        // change and sends no signal.
        if (in == signedIn_) return;
        signedIn_ = in;
        emit changed();
      });
}

// Callbacks hold a weak_ptr to this flag. They find it false or expired from here on and leave the
// page's members alone.
AccountPageModel::~AccountPageModel() { *alive_ = false; }

// Clears the old error but keeps the old data. A page with data thus stays Loaded while it loads
// again, and a failed page without any goes back to Loading.
void AccountPageModel::load() {
  error_ = nullptr;
  emit changed();
  const auto services = container().read(accountServicesProvider);
  state::Container* c = &container();
  std::weak_ptr<bool> alive = alive_;
  auto account = services->fetchAccount();
  auto devices = services->fetchDevices();
  // Both ask at once; the account's failure is the one told when both fail.
  account.onDone([this, alive, c, devices](const async::Future<gateway::AccountOverview>& a) {
    // Nesting makes the body run once both requests have ended, whichever is first. If the devices
    // come after one second and the account after three, it runs after three.
    devices.onDone([this, alive, c, a](const async::Future<gateway::DeviceList>& d) {
      if (!a.hasError() && !d.hasError()) {
        // Stored before the alive test, so a page closed during the load still leaves fresh data
        // for its next opening. It goes through `c` because container() belongs to the page; the
        // container has to outlive the requests.
        c->notifier(accountCacheProvider)
            .setValue(AccountCache{a.value().account.id, a.value(), d.value()});
        if (!alive.lock() || !*alive.lock()) return;
        overview_ = a.value();
        deviceList_ = d.value();
        refreshDevices();
        emit changed();
        return;
      }
      // A failed reload over data already shown is dropped: the page goes on showing the old
      // account, and error_ is set only while there is no overview.
      if (!alive.lock() || !*alive.lock() || overview_) return;
      error_ = a.hasError() ? a.error() : d.error();
      emit changed();
    });
  });
}

void AccountPageModel::guard(std::function<async::Future<void>()> task) {
  guard_.run(std::move(task)).ignore();
}

void AccountPageModel::refresh() {
  if (!signedIn_) return;
  const auto services = container().read(accountServicesProvider);
  std::weak_ptr<bool> alive = alive_;
  // The reload follows whichever bool safeRunVoid delivers. load() returns no future, so the
  // guarded task ends when the load starts and busy may turn false before the new data arrive.
  guard([this, services, alive] {
    return globalState()
        .safeRunVoid([services] { return services->refresh(); })
        .then([this, alive](bool) {
          if (alive.lock() && *alive.lock()) load();
        });
  });
}

// An id that is not in the list, such as a device removed by a reload in the meantime, gives an
// empty text.
QString AccountPageModel::unbindQuestion(const QString& deviceId) const {
  const auto l10n = currentAppLocalizations();
  if (deviceList_)
    for (const auto& d : deviceList_->devices)
      if (d.id == deviceId.toStdString())
        return l10n->gatewayUnbindConfirm(views::deviceName(*l10n, d));
  return {};
}

void AccountPageModel::unbind(const QString& deviceId) {
  const auto services = container().read(accountServicesProvider);
  std::weak_ptr<bool> alive = alive_;
  const std::string id = deviceId.toStdString();
  // A failure is shown and ends in catchError, so the guarded task completes normally. No load
  // follows it and the rows stay as they were.
  guard([this, services, alive, id] {
    return services->unbind(id)
        .then([this, alive](const gateway::UnbindResult& r) {
          // Unbinding this device ended the session; the gate shows the sign-in screen.
          if (!r.self && alive.lock() && *alive.lock()) load();
        })
        .catchError([](std::exception_ptr e) { views::showGatewayError(e); });
  });
}

void AccountPageModel::approveTv() {
  // busy() is tested before the dialog opens because guard() is entered only after the code was
  // typed. Without the test a user could type a code that is then turned away by a running
  // operation.
  if (isTv_ || !signedIn_ || busy()) return;
  const auto l10n = currentAppLocalizations();
  ui::InputRequest request;
  request.title = l10n->gatewayApproveTv();
  request.hint = l10n->gatewayTvCode();
  request.maxLength = 16;  // room for a code typed in groups
  request.inputMethodHints = Qt::ImhPreferUppercase | Qt::ImhNoPredictiveText;
  // An empty text means the code is accepted. The localizations are fetched at each call, not
  // captured, so the message follows a change of language while the dialog is open.
  request.validator = [](const QString& text) {
    return gateway::normalizeCode(text.toStdString())
               ? QString()
               : currentAppLocalizations()->gatewayInvalidCode();
  };
  // The callbacks below share this port, which keeps it alive through the approval's later
  // questions and alerts, even if the page closes.
  auto port = dialogs();
  state::Container* c = &container();
  std::weak_ptr<bool> alive = alive_;
  port->input(request)
      .then([this, alive, c, port](const std::optional<QString>& answer) {
        if (!answer || !alive.lock() || !*alive.lock()) return;
        // The validator only judges the text and its normalized form is not kept, so the code is
        // worked out again from the answer.
        const auto code = gateway::normalizeCode(answer->toStdString());
        if (!code) return;
        // The slot is taken only now, so the page is not busy while the user is still typing.
        guard([this, alive, c, port, code = *code] {
          GatewayLinkUi linkUi;
          linkUi.showInfo = [](const std::string& text) {
            views::showScreenNotice(QString::fromStdString(text));
          };
          linkUi.showAlert = [port](const std::string& title, const std::string& text) {
            port->alert(QString::fromStdString(title), QString::fromStdString(text)).ignore();
          };
          linkUi.confirm = [port](const std::string& title, const std::string& text) {
            return port->ask(ui::Question{QString::fromStdString(title),
                                          QString::fromStdString(text), QString(), false});
          };
          // The gate's approval offers a device to replace when the plan is full.
          auto approving =
              c->read(gatewayLinkRoutesProvider)->tvApproval()
                  ? (*c->read(gatewayLinkRoutesProvider)->tvApproval())(code, std::move(linkUi))
                  : tw::approveTvWithCode(*c, code, std::move(linkUi));
          // The new TV is listed among the devices afterwards.
          return approving.then([this, alive] {
            if (alive.lock() && *alive.lock()) load();
          });
        });
      })
      .ignore();
}

// Only the services are captured, so sign-out can finish without the page. No load follows: the
// end of the session reaches the page through the signedIn selection in the constructor.
void AccountPageModel::logout() {
  const auto services = container().read(accountServicesProvider);
  guard([services] { return services->signOut(); });
}

// Replaces the whole list, and without a device list leaves it empty. A current device named
// "Tablet" gets the title "Tablet" followed by the localized note in brackets.
void AccountPageModel::refreshDevices() {
  std::vector<DeviceRow> rows;
  if (deviceList_) {
    const auto l10n = currentAppLocalizations();
    for (const auto& d : deviceList_->devices) {
      QString title = views::deviceName(*l10n, d);
      if (d.current)
        title += QStringLiteral(" (") + l10n->gatewayThisDevice() + QStringLiteral(")");
      const QString subtitle = views::deviceCategoryLabel(*l10n, d.category) +
                               QStringLiteral(" · ") + views::gatewayDeviceDetails(d);
      rows.push_back({d.id, title.toStdString(), subtitle.toStdString(), d.current});
    }
  }
  devices_.set(std::move(rows));
}

// An error counts only while there is no overview. Error and no overview is Failed, overview and
// devices together are Loaded even if an error is set, and anything else is Loading.
AccountPageModel::State AccountPageModel::state() const {
  if (error_ && !overview_) return State::Failed;
  return overview_ && deviceList_ ? State::Loaded : State::Loading;
}

QString AccountPageModel::failureText() const {
  return error_ ? views::gatewayErrorText(error_, *currentAppLocalizations()) : QString();
}

// Takes the first one present of user name, email, phone and id, so the id shows only when the
// account has none of the others.
QString AccountPageModel::accountTitle() const {
  if (!overview_) return {};
  const gateway::GatewayAccount& a = overview_->account;
  return QString::fromStdString(a.username ? *a.username
                                : a.email  ? *a.email
                                : a.phone  ? *a.phone
                                           : a.id);
}

QString AccountPageModel::accountSubtitle() const {
  if (!overview_) return {};
  const gateway::GatewayAccount& a = overview_->account;
  QStringList parts;
  if (a.email) parts << ltrText(*a.email);
  // Spaces in the phone number become no-break spaces, so "+1 555 0100" is not split over two
  // lines.
  if (a.phone)
    parts << ltrText(
        QString::fromStdString(*a.phone).replace(QLatin1Char(' '), QChar(0x00A0)).toStdString());
  return parts.join(QStringLiteral(" · "));
}

// A total of zero or less gives an empty text, which hides the row. Otherwise both amounts are
// formatted separately, each with its own unit, as used / total.
QString AccountPageModel::trafficText() const {
  if (!overview_ || !overview_->card || overview_->card->accountTraffic.totalBytes <= 0) return {};
  const gateway::GatewayTraffic& t = overview_->card->accountTraffic;
  return QString::fromStdString(traffic(static_cast<double>(t.usedBytes)).show() + " / " +
                                traffic(static_cast<double>(t.totalBytes)).show());
}

QString AccountPageModel::benefitsText() const {
  if (!overview_ || !overview_->card) return {};
  QStringList parts;
  for (const auto& b : overview_->card->benefits) parts << QString::fromStdString(b);
  return parts.join(QStringLiteral(" · "));
}

// The order matters: the property can be read before the page is bound, so bound() has to come
// before container(), and the card's presence before its expiry.
bool AccountPageModel::canBuyTraffic() const {
  return !isTv_ && overview_ && overview_->card && !overview_->card->expired && bound() &&
         container().read(home::homeActionsProvider).openTrafficShop.built();
}

// Tests again because a call can arrive after the state has changed, and the test also guarantees
// that the card exists. The card is copied, so a load that replaces overview_ does not reach the
// open shop. run() is used instead of guard(), so the shop does not take the guarded slot.
void AccountPageModel::buyTraffic() {
  if (!canBuyTraffic()) return;
  auto& c = container();
  auto open = c.read(home::homeActionsProvider).openTrafficShop;
  const gateway::AccountCard card = *overview_->card;
  run([open, card, &c] { return open(c, card); }).ignore();
}

// With 3 devices bound and a limit of 5 the title ends in "3 / 5". Without a card, or with a limit
// below 1, only the word for devices is shown.
QString AccountPageModel::devicesTitle() const {
  const auto l10n = currentAppLocalizations();
  if (!overview_ || !overview_->card || overview_->card->deviceLimit < 1)
    return l10n->gatewayDevices();
  return l10n->gatewayDevices() + QStringLiteral(" ") +
         QString::number(overview_->card->devicesBound) + QStringLiteral(" / ") +
         QString::number(overview_->card->deviceLimit);
}

QString AccountPageModel::cooldownFooter() const {
  if (!deviceList_ || !deviceList_->unbind.nextAllowedAt) return {};
  return currentAppLocalizations()->gatewayUnbindCooldownUntil(
      ltrText(showFull(*deviceList_->unbind.nextAllowedAt)));
}

void AccountPageModel::openPage(views::PageId page) {
  // A page this build lacks fails loudly in the log; its row is not offered.
  container().read(views::viewRequestsProvider)->open(page).ignore();
}

void AccountPageModel::openSupport() {
  if (!isTv_) openPage(views::PageId::Support);
}
void AccountPageModel::openInvite() { openPage(views::PageId::Invite); }
void AccountPageModel::openNotices() { openPage(views::PageId::Notices); }
void AccountPageModel::openTroubleshoot() { openPage(views::PageId::Troubleshoot); }
void AccountPageModel::openAbout() { openPage(views::PageId::About); }
void AccountPageModel::openAdvanced() {
  if (developerMode_) openPage(views::PageId::Advanced);
}

namespace {

// The bundle's bytes at the chosen place; a failure names the file, never its content.
void writeBundle(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit())
    throw std::runtime_error("cannot write the diagnostics to " + path.toStdString());
}

}  // namespace

void AccountPageModel::exportDiagnostic() {
  if (isTv_) return;
  state::Container* c = &container();
  std::weak_ptr<bool> alive = alive_;
  guard([this, c, alive]() -> async::Future<void> {
    // The bundle is an auto-disposed holder: held for the whole export, so it is built once and
    // may go afterwards.
    auto keep = std::make_shared<state::Subscription>(c->keepAlive(diagnosticBundleProvider));
    c->read(diagnosticBundleProvider);
    // The steps after settled() form one chain, so an error from the build, the dialog or the
    // write reaches the same catchError, and the subscription is released on success, failure and
    // cancellation alike.
    return c->element(diagnosticBundleProvider)
        .settled()
        .then([this, alive](const DiagnosticBundle& bundle) -> async::Future<void> {
          // saveDialog_ is a child of the page, so it must not be used once the page has gone.
          if (!alive.lock() || !*alive.lock()) return async::makeReadyFuture();
          return saveDialog_
              ->ask(true, currentAppLocalizations()->mineDiagnostic(),
                    QString::fromStdString(bundle->filename))
              .then([alive, bundle](const std::optional<std::string>& place) {
                // No place means the user cancelled: nothing is written and no notice appears.
                if (!place) return;
                // Runs even if the page closed after the place was chosen; only the notice depends
                // on the page.
                writeBundle(QString::fromStdString(*place), bundle->data);
                if (alive.lock() && *alive.lock())
                  views::showScreenNotice(currentAppLocalizations()->exportSuccess());
              });
        })
        .catchError([](std::exception_ptr e) { views::showGatewayError(e); })
        .whenComplete([keep] { keep->cancel(); });
  });
}

}  // namespace tw::account

#include "moc_account_page_model.cpp"
