/*
 * Connects the error screen's state object to QML. Calls from the view are passed on to state_,
 * and the operations given to it turn its requests into clipboard access and signals. A
 * confirmation runs through a promise: the state asks, confirmRequested goes out, and
 * answerConfirm fulfils it. pendingConfirm_ holds at most one open question.
 */
#include "pages/error/init_error_screen_model.h"

#include <QClipboard>
#include <QGuiApplication>

#include "l10n/app_localizations.h"

namespace tw {

InitErrorScreenModel::InitErrorScreenModel(std::string error, std::string stackTrace,
                                           std::function<async::Future<void>()> clearData,
                                           std::function<async::Future<void>()> exit,
                                           QObject* parent)
    : QObject(parent) {
  InitErrorScreenState::Operations operations;
  operations.setClipboard = [](const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    return async::makeReadyFuture();
  };
  operations.confirmClearData = [this] {
    // A new question first answers the old one with false, so its future is not left waiting.
    if (pendingConfirm_) pendingConfirm_->setValue(false);
    pendingConfirm_ = std::make_unique<async::Promise<bool>>();
    // Taken before the signal, because a directly connected view may answer at once and
    // answerConfirm then moves the promise away.
    auto answer = pendingConfirm_->future();
    emit confirmRequested();
    return answer;
  };
  operations.clearData = std::move(clearData);
  operations.exit = std::move(exit);
  operations.showSnackBar = [this](const std::string& text) {
    emit snackBar(QString::fromStdString(text));
  };
  state_ = std::make_unique<InitErrorScreenState>(std::move(error), std::move(stackTrace),
                                                  std::move(operations));
  state_->setOnBusyChanged([this](bool) { emit busyChanged(); });
}

InitErrorScreenModel::~InitErrorScreenModel() {
  // The operations capture this and use pendingConfirm_, so the state goes first; member order
  // alone would destroy the promise before it. An open question then ends as false.
  state_.reset();
  if (pendingConfirm_) pendingConfirm_->setValue(false);
}

QString InitErrorScreenModel::errorText() const { return QString::fromStdString(state_->error()); }
QString InitErrorScreenModel::stackTrace() const {
  return QString::fromStdString(state_->stackTrace());
}
bool InitErrorScreenModel::busy() const { return state_->busy(); }

InitErrorTexts InitErrorScreenModel::texts() const {
  const auto texts = InitErrorScreenState::texts();
  const AppLocalizations& l = *texts;
  // Filled by position: the order must match the members of InitErrorTexts, which are all strings,
  // so a swap would still compile.
  return {
      l.initFailed(),          l.initFailedTip(), l.errorDetails(), l.stackTrace(), l.clearData(),
      l.clearDataAndExitTip(), l.copy(),          l.exit(),         l.cancel(),     l.confirm()};
}

void InitErrorScreenModel::copyDetails() { state_->copyDetails(); }
void InitErrorScreenModel::clearData() { state_->clearData(); }
void InitErrorScreenModel::exit() { state_->exit(); }

void InitErrorScreenModel::answerConfirm(bool confirmed) {
  // Moved out before it is fulfilled, so a second answer finds null and does nothing, and code
  // resumed by the answer can ask anew.
  if (auto pending = std::move(pendingConfirm_)) pending->setValue(confirmed);
}

}  // namespace tw

#include "moc_init_error_screen_model.cpp"
