/*
 * Runs log-in, activation, resume and sign-up through runSignIn(), which lets one action run at a
 * time and gives it the slot picker. The services come with the container; before that, an action
 * ends without sending anything. Session state flows in by itself: the sign-out reason becomes the
 * message, and a pending activation code fills its field and selects its tab. Coroutines that use
 * the model after an await hold it by QPointer and copy the services, because the screen may close
 * while a request is under way.
 */
#include "gateway_sign_in_model.h"

#include <QPointer>

#include "views/shared/gateway_failure_alert.h"
#include "views/shared/screen_notice.h"
#include "gateway/login_code.h"
#include "l10n/app_localizations.h"
#include "providers/app/runtime_providers.h"
#include "providers/gateway/gateway_session.h"

namespace tw::views {

namespace {

const QString kQr = QStringLiteral("qr");
const QString kAccount = QStringLiteral("account");
const QString kCode = QStringLiteral("code");
const QString kSignup = QStringLiteral("signup");

SignInTabRow tab(const QString& value, const QString& label) {
  return {value.toStdString(), label.toStdString()};
}

// A resume that fails reloads the resumable account first (a refused binding is forgotten by the
// client, so the button goes), then fails on.
async::Future<void> resumeOnce(std::shared_ptr<const GatewayScreenServices> services,
                               QPointer<GatewaySignInModel> model) {
  // The failure is stored because co_await is not allowed inside a catch handler, and the reload
  // below has to be awaited.
  std::exception_ptr failure;
  try {
    auto resuming = services->resume();
    co_await resuming;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // The model may have gone during the resume; then the reload is skipped, but the failure is
  // still passed on.
  if (model) {
    auto reloading = model->loadResume();
    co_await reloading;
  }
  std::rethrow_exception(failure);
}

}  // namespace

GatewaySignInModel::GatewaySignInModel(QObject* parent) : GatewaySignInModel(nullptr, parent) {}

GatewaySignInModel::GatewaySignInModel(state::Container* container, QObject* parent)
    : ui::ViewModel(container, parent), picker_(new SlotPickerPrompt(this)) {
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.reason; },
      [this](gateway::SignOutReason reason) {
        // Any other reason leaves the text empty, which also clears an earlier message.
        const auto l10n = currentAppLocalizations();
        QString text;
        if (reason == gateway::SignOutReason::revoked) text = l10n->gatewayDeviceRevoked();
        if (reason == gateway::SignOutReason::expired) text = l10n->gatewaySessionExpired();
        assign(message_, text, &GatewaySignInModel::messageChanged);
      });
  select(
      gatewaySessionProvider, [](const GatewaySessionState& s) { return s.pendingActivationCode; },
      [this](const std::optional<std::string>& code) { takeActivationCode(code); });
  // A new language relabels the tabs in place.
  watch(loadedLocaleProvider, [this](const std::optional<std::string>&) { updateTabs(); });
  // The services, the default method and the resumable account come with the container: until
  // then the screen shows the account form and offers no action.
  whenBound([this](state::Container& c) {
    services_ = c.read(gatewayScreenServicesProvider);
    // A method that is already set is kept, for instance when another container is bound later.
    if (method_.isEmpty()) method_ = services_->isTv ? kQr : kAccount;
    // The tabs come before the signal, because method() looks its answer up in them.
    updateTabs();
    emit methodChanged();
    detach(loadResume(), "load the resumable account");
  });
}

GatewaySignInModel::~GatewaySignInModel() = default;

bool GatewaySignInModel::isTv() const { return services_ && services_->isTv; }

bool GatewaySignInModel::tvLogin() const {
  // Without a flag function the QR log-in counts as on. The flag is read at each call, so the tabs
  // show its value as of the last updateTabs().
  return isTv() && (!services_->tvCodeLoginFlag || services_->tvCodeLoginFlag());
}

void GatewaySignInModel::updateTabs() {
  // Without services isTv() answers false, and a television would be given the sign-up tab.
  if (!services_) return;
  const auto l10n = currentAppLocalizations();
  std::vector<SignInTabRow> rows;
  if (tvLogin()) rows.push_back(tab(kQr, l10n->gatewayTabQr()));
  rows.push_back(tab(kAccount, l10n->gatewayTabAccount()));
  rows.push_back(tab(kCode, l10n->gatewayTabCode()));
  if (!isTv()) rows.push_back(tab(kSignup, l10n->signupTab()));
  tabs_.set(std::move(rows));
}

QString GatewaySignInModel::method() const {
  // The stored method can lack a tab: on a television with the QR flag off, method_ is "qr" but no
  // such row exists, so the account form shows.
  return tabs_.find(method_.toStdString()) ? method_ : kAccount;
}

QString GatewaySignInModel::resumableName() const {
  // The name is loaded on a television too and only withheld here.
  return resumable_ && !isTv() ? *resumable_ : QString();
}

void GatewaySignInModel::setIdentifier(const QString& text) {
  assign(identifier_, text, &GatewaySignInModel::identifierChanged);
  // Spaces alone do not clear the error, in line with login(), which trims. The password's error
  // is passed back unchanged.
  if (!identifier_.trimmed().isEmpty()) setFieldErrors(QString(), passwordError_);
}
void GatewaySignInModel::setPassword(const QString& text) {
  assign(password_, text, &GatewaySignInModel::passwordChanged);
  // The password is not trimmed: a single space counts as text here and in login().
  if (!password_.isEmpty()) setFieldErrors(identifierError_, QString());
}

void GatewaySignInModel::setFieldErrors(const QString& identifier, const QString& password) {
  // Both errors share one signal, so it is sent when either differs.
  if (identifier == identifierError_ && password == passwordError_) return;
  identifierError_ = identifier;
  passwordError_ = password;
  emit fieldErrorsChanged();
}
void GatewaySignInModel::setActivationCode(const QString& text) {
  assign(activationCode_, text, &GatewaySignInModel::activationCodeChanged);
}

bool GatewaySignInModel::wideLayout(double width, double height) {
  // 640 by 480 is wide; 800 by 800 is not, as the width has to exceed the height.
  return width >= 640 && width > height;
}

void GatewaySignInModel::selectMethod(const QString& method) {
  // The value is stored unchecked; method() falls back to the account form for one without a tab.
  assign(method_, method, &GatewaySignInModel::methodChanged);
}

void GatewaySignInModel::takeActivationCode(const std::optional<std::string>& code) {
  // A pending code that goes away leaves the field and the chosen tab as they are.
  if (!code) return;
  // The field shows the formatted code; activate() normalises it again before sending.
  setActivationCode(QString::fromStdString(gateway::formatCode(*code)));
  selectMethod(kCode);
}

namespace {

// The action shows its own failures: the operation only marks it running, and what it still
// throws goes on to the caller once it has ended.
async::Future<void> keepingFailure(async::Future<bool> running,
                                   std::shared_ptr<std::exception_ptr> failure) {
  try {
    co_await running;
  } catch (...) {
    *failure = std::current_exception();
  }
}

}  // namespace

async::Future<void> GatewaySignInModel::runSignIn(BindingAction action) {
  // A refused request completes normally, without an exception, so completion alone does not tell
  // a caller that the sign-in took place.
  if (signingIn_.running() || !services_) co_return;
  // Shared with the coroutine that the operation runs, so the slot lives until the later of the
  // two is done with it.
  auto failure = std::make_shared<std::exception_ptr>();
  // A success shows itself: the session turns signed in and the gate follows it.
  auto ran = signingIn_.run([action = std::move(action), picker = picker_->picker(), failure] {
    return keepingFailure(runWithReplacement(action, picker), failure);
  });
  // No member is touched after this await, so the model may be gone by the time it resumes.
  co_await ran;
  if (*failure) std::rethrow_exception(*failure);
}

void GatewaySignInModel::login() {
  // The identifier is sent trimmed, the password exactly as typed.
  const std::string identifier = identifier_.trimmed().toStdString();
  const std::string password = password_.toStdString();
  if (identifier.empty() || password.empty()) {
    // Nothing is sent; the empty rows say why, and the notice is what a screen reader hears.
    const auto l10n = currentAppLocalizations();
    setFieldErrors(identifier.empty() ? l10n->emptyTip(l10n->account()) : QString(),
                   password.empty() ? l10n->emptyTip(l10n->password()) : QString());
    // Reads the errors set just above; with both fields empty the identifier's is announced.
    showScreenNotice(identifier.empty() ? identifierError_ : passwordError_);
    return;
  }
  // The action owns copies of both values, so edits made while it runs do not reach the request.
  detach(runSignIn([services = services_, identifier, password](std::optional<std::string> r) {
           return services->login(identifier, password, std::move(r));
         }),
         "log in");
}

void GatewaySignInModel::activate(const QString& code) {
  // A code passed in wins over the field, whose text is then left alone.
  const auto normalized =
      gateway::normalizeCode((code.isEmpty() ? activationCode_ : code).toStdString());
  // Set on every attempt, so a valid code also clears the mark of an earlier invalid one.
  assign(codeInvalid_, !normalized, &GatewaySignInModel::codeInvalidChanged);
  if (!normalized) return;
  detach(runSignIn([services = services_, code = *normalized](std::optional<std::string> r) {
           return services->activate(code, std::move(r));
         }),
         "activate");
}

void GatewaySignInModel::resume() {
  QPointer<GatewaySignInModel> self(this);
  // The optional argument is left unused, since a resume takes none.
  detach(runSignIn([services = services_, self](std::optional<std::string>) {
           return resumeOnce(services, self);
         }),
         "resume");
}

async::Future<void> GatewaySignInModel::signUp(std::optional<std::string> code,
                                               std::string identifier,
                                               std::optional<std::string> invite,
                                               std::string password) {
  // Returned rather than detached: a failure reaches whoever awaits the sign-up.
  return runSignIn(
      [services = services_, code, identifier, invite, password](std::optional<std::string> r) {
        return services->registerAccount(code, identifier, invite, password, std::move(r));
      });
}

async::Future<std::optional<int>> GatewaySignInModel::sendSignupCode(std::string email) {
  QPointer<GatewaySignInModel> self(this);
  // The local copy keeps the services alive across the await even if the model is destroyed.
  auto services = services_;
  if (!services) co_return std::nullopt;
  std::exception_ptr failure;
  int seconds = 0;
  try {
    auto sending = services->sendSignupCode(std::move(email));
    seconds = co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The alert is shown even when the model has gone; the success notice below needs it alive.
    showGatewayError(failure);
    co_return std::nullopt;
  }
  if (self) showScreenNotice(currentAppLocalizations()->signupCodeSent());
  co_return seconds;
}

async::Future<void> GatewaySignInModel::loadResume() {
  QPointer<GatewaySignInModel> self(this);
  auto services = services_;
  if (!services) co_return;
  std::optional<std::string> name;
  try {
    auto loading = services->resumableAccount();
    name = co_await loading;
  } catch (const std::exception&) {
    // An account that cannot be loaded counts as none, so the resume button goes.
    name.reset();
  }
  if (!self) co_return;
  std::optional<QString> next;
  if (name) next = QString::fromStdString(*name);
  // Nothing is signalled when a reload finds the same account, or again finds none.
  if (next == resumable_) co_return;
  resumable_ = next;
  emit resumableNameChanged();
}

}  // namespace tw::views

#include "moc_gateway_sign_in_model.cpp"
