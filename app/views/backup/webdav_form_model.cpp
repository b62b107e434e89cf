/*
 * Holds the account form's fields, checks them on submit and writes the result to the WebDAV
 * setting. Issues stay hidden until a submit fails; from then on each edit checks the fields
 * again. Storing or removing the account ends by asking the sheet to close.
 */
#include "views/backup/webdav_form_model.h"

#include "common/dav_address.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_base.h"
#include "providers/config/settings_providers.h"

namespace tw::backup {

// Address problems come first, so a form with a refused address and no password reports the
// address. Plain http is refused even for a loopback address.
std::optional<DavIssue> davFormIssue(const QString& uri, const QString& user,
                                     const QString& password, const AppLocalizations& l10n) {
  const DavAddressKind kind = classifyDavAddress(uri.toStdString());
  if (uri.isEmpty() || kind == DavAddressKind::invalid)
    return DavIssue{DavFieldQml::Uri, l10n.addressTip()};
  if (kind == DavAddressKind::refusedScheme)
    return DavIssue{DavFieldQml::Uri, l10n.davSchemeRefused()};
  // No sign-in over http keeps the password off the wire: said here, before any request.
  if (kind == DavAddressKind::plainHttp || kind == DavAddressKind::loopbackHttp)
    return DavIssue{DavFieldQml::Uri, l10n.davHttpRefused()};
  if (user.isEmpty()) return DavIssue{DavFieldQml::User, l10n.emptyTip(l10n.account())};
  if (password.isEmpty()) return DavIssue{DavFieldQml::Password, l10n.emptyTip(l10n.password())};
  return std::nullopt;
}

WebDAVFormModel::WebDAVFormModel(QObject* parent) : WebDAVFormModel(nullptr, parent) {}

WebDAVFormModel::WebDAVFormModel(state::Container* c, QObject* parent) : ViewModel(c, parent) {
  // The sheet's binding asks for editing while the form is built: the account is read once the
  // form has its container.
  whenBound([this](state::Container& bound) {
    // Editing requested before the container was bound could not be filled in by setEditing, so it
    // is done here.
    if (editRequested_) fill(bound);
  });
}

void WebDAVFormModel::setEditing(bool editing) {
  if (editing == editRequested_) return;
  editRequested_ = editing;
  if (bound()) fill(container());
}

void WebDAVFormModel::fill(state::Container& c) {
  // Without a stored account an edit request falls back to an empty form, and editing_ stays false
  // although editRequested_ is true.
  const auto account = editRequested_ ? c.read(davSettingProvider) : std::nullopt;
  uri_ = account ? QString::fromStdString(account->uri) : QString();
  user_ = account ? QString::fromStdString(account->user) : QString();
  password_ = account ? QString::fromStdString(account->password) : QString();
  fileName_ = account ? account->fileName : std::string(kDefaultDavFileName);
  editing_ = account.has_value();
  emit changed();
}

void WebDAVFormModel::setUri(const QString& uri) {
  if (uri == uri_) return;
  // Text over the limit is cut, not rejected; the signal below lets the field show what was kept.
  // The user name is treated alike: of 130 characters, 128 stay.
  uri_ = uri.left(kUriLimit);
  refreshIssue();
  emit changed();
}

void WebDAVFormModel::setUser(const QString& user) {
  if (user == user_) return;
  user_ = user.left(kUserLimit);
  refreshIssue();
  emit changed();
}

void WebDAVFormModel::setPassword(const QString& password) {
  if (password == password_) return;
  password_ = password.left(kPasswordLimit);
  refreshIssue();
  emit changed();
}

void WebDAVFormModel::refreshIssue() {
  // Keeps a form that is still being filled in for the first time free of complaints.
  if (!showIssues_) return;
  const auto l10n = currentAppLocalizations();
  shown_ = l10n ? davFormIssue(uri_, user_, password_, *l10n) : std::nullopt;
}

void WebDAVFormModel::submit() {
  const auto l10n = currentAppLocalizations();
  if (!l10n) return;
  if (const auto issue = davFormIssue(uri_, user_, password_, *l10n)) {
    showIssues_ = true;
    shown_ = issue;
    emit changed();
    return;
  }
  store();
}

void WebDAVFormModel::store() {
  DAVProps props;
  props.uri = uri_.toStdString();
  props.user = user_.toStdString();
  props.password = password_.toStdString();
  // The form has no field for the file name, so an edit must carry over the stored one or saving a
  // new password would reset it.
  props.fileName = editing_ ? fileName_ : std::string(kDefaultDavFileName);
  container().notifier(davSettingProvider).setValue(props);
  emit closeRequested();
}

void WebDAVFormModel::remove() {
  container().notifier(davSettingProvider).setValue(std::nullopt);
  emit closeRequested();
}

}  // namespace tw::backup

#include "moc_webdav_form_model.cpp"
