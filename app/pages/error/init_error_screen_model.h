// InitErrorScreenModel: the start-up error screen's state as QML sees it.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "pages/error/init_error_screen_state.h"

namespace tw {

// The screen's labels in the current language.
struct InitErrorTexts {
  Q_GADGET
  QML_VALUE_TYPE(initErrorTexts)
  Q_PROPERTY(QString initFailed MEMBER initFailed CONSTANT FINAL)
  Q_PROPERTY(QString initFailedTip MEMBER initFailedTip CONSTANT FINAL)
  Q_PROPERTY(QString errorDetails MEMBER errorDetails CONSTANT FINAL)
  Q_PROPERTY(QString stackTrace MEMBER stackTrace CONSTANT FINAL)
  Q_PROPERTY(QString clearData MEMBER clearData CONSTANT FINAL)
  Q_PROPERTY(QString clearDataAndExitTip MEMBER clearDataAndExitTip CONSTANT FINAL)
  Q_PROPERTY(QString copy MEMBER copy CONSTANT FINAL)
  Q_PROPERTY(QString exit MEMBER exit CONSTANT FINAL)
  Q_PROPERTY(QString cancel MEMBER cancel CONSTANT FINAL)
  Q_PROPERTY(QString confirm MEMBER confirm CONSTANT FINAL)

 public:
  QString initFailed, initFailedTip, errorDetails, stackTrace, clearData, clearDataAndExitTip, copy,
      exit, cancel, confirm;
};

class InitErrorScreenModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the run")
  Q_PROPERTY(QString errorText READ errorText CONSTANT FINAL)
  Q_PROPERTY(QString stackTrace READ stackTrace CONSTANT FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY busyChanged FINAL)
  Q_PROPERTY(tw::InitErrorTexts texts READ texts CONSTANT FINAL)

 public:
  // clearData and exit come from the start-up; the clipboard, the dialog and the snack bar
  // from this model and its view.
  InitErrorScreenModel(std::string error, std::string stackTrace,
                       std::function<async::Future<void>()> clearData,
                       std::function<async::Future<void>()> exit, QObject* parent = nullptr);
  ~InitErrorScreenModel() override;

  QString errorText() const;
  QString stackTrace() const;
  bool busy() const;
  InitErrorTexts texts() const;

  Q_INVOKABLE void copyDetails();
  Q_INVOKABLE void clearData();
  Q_INVOKABLE void exit();
  // The view's answer to confirmRequested: true only for "Confirm".
  Q_INVOKABLE void answerConfirm(bool confirmed);

 signals:
  void busyChanged();
  void confirmRequested();
  void snackBar(const QString& text);

 private:
  std::unique_ptr<InitErrorScreenState> state_;
  std::unique_ptr<async::Promise<bool>> pendingConfirm_;
};

}  // namespace tw
