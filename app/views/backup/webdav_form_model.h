// WebDAVFormModel: the WebDAV account form: address, account and password, the first issue among
// them once a save was tried, the explicit go-ahead a plain-http address to another machine
// needs, and deleting the account.
#pragma once

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

#include "common/dav_address.h"
#include "models/app/dav_props.h"
#include "viewkit/view_model.h"

namespace tw {
class AppLocalizations;
}

namespace tw::backup {

namespace DavFieldQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(DavField)
enum Value { None, Uri, User, Password };
Q_ENUM_NS(Value)
}  // namespace DavFieldQml

struct DavIssue {
  DavFieldQml::Value field = DavFieldQml::None;
  QString text;
  bool operator==(const DavIssue&) const = default;
};

// The first issue, in the order address, account, password; texts are taken as they stand (a
// field of blanks is not empty).
std::optional<DavIssue> davFormIssue(const QString& uri, const QString& user,
                                     const QString& password, const AppLocalizations& l10n);

class WebDAVFormModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // True: the form edits the stored account (filled with it, and offering Delete).
  Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed FINAL)
  Q_PROPERTY(QString uri READ uri WRITE setUri NOTIFY changed FINAL)
  Q_PROPERTY(QString user READ user WRITE setUser NOTIFY changed FINAL)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed FINAL)
  Q_PROPERTY(int issueField READ issueField NOTIFY changed FINAL)
  Q_PROPERTY(QString issueText READ issueText NOTIFY changed FINAL)

 public:
  static constexpr int kUriLimit = 2048;
  static constexpr int kUserLimit = 128;
  static constexpr int kPasswordLimit = 512;

  explicit WebDAVFormModel(QObject* parent = nullptr);
  explicit WebDAVFormModel(state::Container* container, QObject* parent = nullptr);

  bool editing() const { return editing_; }
  void setEditing(bool editing);
  QString uri() const { return uri_; }
  void setUri(const QString& uri);
  QString user() const { return user_; }
  void setUser(const QString& user);
  QString password() const { return password_; }
  void setPassword(const QString& password);
  // The shown issue: none until a save was tried, then the first that remains.
  int issueField() const { return shown_ ? shown_->field : DavFieldQml::None; }
  QString issueText() const { return shown_ ? shown_->text : QString(); }

  // Stores the account and asks to close, or shows the first issue; a plain-http address to
  // another machine first asks for the go-ahead.
  Q_INVOKABLE void submit();
  Q_INVOKABLE void remove();

 signals:
  void changed();
  void closeRequested();

 private:
  void refreshIssue();
  // The fields from the stored account when editing one, else empty.
  void fill(state::Container& c);
  void store();

  bool editing_ = false;
  bool editRequested_ = false;
  QString uri_, user_, password_;
  std::string fileName_ = kDefaultDavFileName;
  bool showIssues_ = false;
  std::optional<DavIssue> shown_;
};

}  // namespace tw::backup
