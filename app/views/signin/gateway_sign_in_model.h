// GatewaySignInModel: the sign-in screen: its method tabs, the reason the last session ended, the
// account this device can resume, the form fields, and every sign-in action (busy-exclusive).
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "views/shared/device_slot_replacement.h"
#include "views/shared/gateway_screen_services.h"
#include "views/shared/slot_picker_prompt.h"
#include "viewkit/operation.h"
#include "viewkit/view_model.h"

namespace tw::views {

// One method tab of the sign-in card, keyed by its method.
struct SignInTabRow {
  std::string value;  // "qr", "account", "code" or "signup"
  std::string label;  // in the current language
  bool operator==(const SignInTabRow&) const = default;

  static constexpr std::string_view recordName = "SignInTabRow";
  template <class Self = SignInTabRow>
  static const auto& fields() {
    static const auto table =
        std::make_tuple(field("value", &Self::value), field("label", &Self::label));
    return table;
  }
};

class GatewaySignInModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // The method tabs in display order; roles as SignInTabRow's fields.
  Q_PROPERTY(QAbstractItemModel* tabs READ tabs CONSTANT FINAL)
  // The method whose form shows (always one of the tabs).
  Q_PROPERTY(QString method READ method NOTIFY methodChanged FINAL)
  // Why the last session ended; empty when there is nothing to say.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
  // The sign-in action running (a log-in, an activation, a resume, a sign-up); it shows its own
  // failures.
  Q_PROPERTY(tw::ui::Operation* signInOperation READ signInOperation CONSTANT FINAL)
  Q_PROPERTY(bool codeInvalid READ codeInvalid NOTIFY codeInvalidChanged FINAL)
  // The account to resume without a password; empty when none (or on a television).
  Q_PROPERTY(QString resumableName READ resumableName NOTIFY resumableNameChanged FINAL)
  Q_PROPERTY(QString identifier READ identifier WRITE setIdentifier NOTIFY identifierChanged FINAL)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)
  Q_PROPERTY(QString activationCode READ activationCode WRITE setActivationCode NOTIFY
                 activationCodeChanged FINAL)
  // Set by a log-in with the field empty (and announced); cleared once the field has text.
  Q_PROPERTY(QString identifierError READ identifierError NOTIFY fieldErrorsChanged FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY fieldErrorsChanged FINAL)
  Q_PROPERTY(tw::views::SlotPickerPrompt* picker READ picker CONSTANT FINAL)

 public:
  using TabModel = ui::TypedListModel<SignInTabRow>;

  explicit GatewaySignInModel(QObject* parent = nullptr);
  explicit GatewaySignInModel(state::Container* container, QObject* parent = nullptr);
  ~GatewaySignInModel() override;

  QAbstractItemModel* tabs() { return &tabs_; }
  const TabModel& tabModel() const { return tabs_; }
  QString method() const;
  QString message() const { return message_; }
  ui::Operation* signInOperation() { return &signingIn_; }
  bool busy() const { return signingIn_.running(); }
  bool codeInvalid() const { return codeInvalid_; }
  QString resumableName() const;
  QString identifier() const { return identifier_; }
  QString password() const { return password_; }
  QString activationCode() const { return activationCode_; }
  QString identifierError() const { return identifierError_; }
  QString passwordError() const { return passwordError_; }
  SlotPickerPrompt* picker() const { return picker_; }
  void setIdentifier(const QString& text);
  void setPassword(const QString& text);
  void setActivationCode(const QString& text);

  // The card's two-column layout: at least 640 wide and wider than high.
  Q_INVOKABLE static bool wideLayout(double width, double height);

  Q_INVOKABLE void selectMethod(const QString& method);
  Q_INVOKABLE void login();
  // Normalises the given code, else the field's; an invalid one sends nothing.
  Q_INVOKABLE void activate(const QString& code = QString());
  Q_INVOKABLE void resume();

  // For the sign-up form. Shows the "code sent" notice or the failure alert; yields the seconds
  // until another code may be asked for, or none after a failure.
  async::Future<std::optional<int>> sendSignupCode(std::string email);
  async::Future<void> signUp(std::optional<std::string> code, std::string identifier,
                             std::optional<std::string> invite, std::string password);

  // Ends when the sign-in action (or its refusal) is over; a request while busy is ignored.
  async::Future<void> runSignIn(BindingAction action);
  async::Future<void> loadResume();

 signals:
  void methodChanged();
  void messageChanged();
  void codeInvalidChanged();
  void resumableNameChanged();
  void identifierChanged();
  void passwordChanged();
  void activationCodeChanged();
  void fieldErrorsChanged();

 private:
  bool isTv() const;
  bool tvLogin() const;
  void updateTabs();
  void takeActivationCode(const std::optional<std::string>& code);
  void setFieldErrors(const QString& identifier, const QString& password);

  std::shared_ptr<const GatewayScreenServices> services_;
  TabModel tabs_{&SignInTabRow::value};
  SlotPickerPrompt* picker_;
  QString method_;
  QString message_;
  ui::Operation signingIn_;
  bool codeInvalid_ = false;
  std::optional<QString> resumable_;
  QString identifier_, password_, activationCode_;
  QString identifierError_, passwordError_;
};

}  // namespace tw::views
