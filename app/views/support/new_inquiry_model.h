// NewInquiryModel: the new-inquiry form: subject, message and the attach-diagnostics switch; a
// send that checks the input, gathers the diagnostics when asked, opens the ticket and hands it
// on, or keeps the input and shows why it could not.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "viewkit/operation.h"
#include "viewkit/view_model.h"
#include "views/support/support_list_model.h"

namespace tw::support {

class NewInquiryModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY subjectChanged FINAL)
  Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
  Q_PROPERTY(bool attach READ attach WRITE setAttach NOTIFY attachChanged FINAL)
  // The send; its failure shows in errorText with the input's own checks.
  Q_PROPERTY(tw::ui::Operation* sendOperation READ sendOperation CONSTANT FINAL)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged FINAL)
  Q_PROPERTY(int subjectCap READ subjectCap CONSTANT FINAL)
  Q_PROPERTY(int messageCap READ messageCap CONSTANT FINAL)
  // The list the sheet was opened from: a sent inquiry opens its thread there.
  Q_PROPERTY(tw::support::SupportListModel* list MEMBER list_ NOTIFY listChanged FINAL)

 public:
  explicit NewInquiryModel(QObject* parent = nullptr) : NewInquiryModel(nullptr, parent) {}
  explicit NewInquiryModel(state::Container* container, QObject* parent = nullptr);
  ~NewInquiryModel() override;

  QString subject() const { return subject_; }
  void setSubject(const QString& v) { assign(subject_, v, &NewInquiryModel::subjectChanged); }
  QString message() const { return message_; }
  void setMessage(const QString& v) { assign(message_, v, &NewInquiryModel::messageChanged); }
  bool attach() const { return attach_; }
  void setAttach(bool v);
  bool busy() const { return sending_.running(); }
  ui::Operation* sendOperation() { return &sending_; }
  QString errorText() const { return errorText_; }
  int subjectCap() const;
  int messageCap() const;

  // Ignored while a send runs.
  Q_INVOKABLE void send();

 signals:
  void subjectChanged();
  void messageChanged();
  void attachChanged();
  void errorTextChanged();
  void listChanged();
  // The ticket was opened (a GatewayTicket, as the thread page takes it).
  void sent(const QVariant& ticket);
  // After a send: the sheet goes.
  void closeRequested();

 private:
  void setError(const QString& text) {
    assign(errorText_, text, &NewInquiryModel::errorTextChanged);
  }

  QString subject_;
  QString message_;
  bool attach_ = true;
  ui::Operation sending_;
  QString errorText_;
  QPointer<SupportListModel> list_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::support
