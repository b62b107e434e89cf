// BackupViewModel: the backup and restore page: the WebDAV account's rows and whether its server
// answers, backups and restores through a local file or the server, and the restore strategy.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "enum/settings_enums.h"
#include "models/app/dav_props.h"
#include "platform/async/future.h"
#include "viewkit/view_model.h"
#include "views/backup/backup_file_dialog.h"
#include "views/backup/dav_connection_controller.h"

namespace tw::backup {

namespace DavConnectionQml {
Q_NAMESPACE
QML_NAMED_ELEMENT(DavConnection)
enum Value { Checking, Reachable, Unreachable };
Q_ENUM_NS(Value)
}  // namespace DavConnectionQml

// Copies the archive to the chosen place, replacing a file there.
async::Future<bool> copyArchiveTo(std::filesystem::path archive, std::filesystem::path target);

class BackupViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed FINAL)
  Q_PROPERTY(QString user READ user NOTIFY changed FINAL)
  Q_PROPERTY(QString fileName READ fileName NOTIFY changed FINAL)
  Q_PROPERTY(int connection READ connection NOTIFY changed FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  Q_PROPERTY(int restoreStrategy READ restoreStrategy NOTIFY changed FINAL)
  Q_PROPERTY(QStringList strategyLabels READ strategyLabels NOTIFY changed FINAL)
  Q_PROPERTY(QString suggestedFileName READ suggestedFileName CONSTANT FINAL)
  // The page's own file dialog, for a desktop without the file-chooser portal.
  Q_PROPERTY(tw::backup::BackupFileDialog* fileDialog READ fileDialog CONSTANT FINAL)

 public:
  explicit BackupViewModel(QObject* parent = nullptr);
  // The controller's client factory and ping are for tests.
  explicit BackupViewModel(state::Container* container,
                           DAVConnectionController::ClientFactory factory = {},
                           DAVConnectionController::Pinger pinger = {}, QObject* parent = nullptr);
  ~BackupViewModel() override;

  bool hasAccount() const { return account_.has_value(); }
  QString user() const;
  QString fileName() const;
  int connection() const;
  bool loading() const { return loading_; }
  int restoreStrategy() const { return static_cast<int>(strategy_); }
  QStringList strategyLabels() const;
  QString suggestedFileName() const;
  DAVConnectionController& controller() { return controller_; }
  BackupFileDialog* fileDialog() const { return fileDialog_; }

  // Through the desktop's file chooser (views/shared/file_picker.h), or the page's own dialog
  // where no portal answers: the archive goes to the place chosen under the suggested name; a
  // cancelled choice ends quietly.
  // The WebDAV account's sheet: to bind one, or to edit the bound one.
  Q_INVOKABLE void openAccountForm(bool editing);
  Q_INVOKABLE void backupLocal();
  Q_INVOKABLE void backupRemote();
  // Which data a restore brings back (profiles only, or everything) is asked first; a dismissed
  // choice restores nothing. A local restore reads the chosen archive where it lies.
  Q_INVOKABLE void askRestoreLocal();
  Q_INVOKABLE void askRestoreRemote();
  // The file name in a dialog with the name's check, "backup.zip" offered as the reset.
  Q_INVOKABLE void askFileName();
  // Stores the name as typed unless it is not one path segment; then the error says why.
  Q_INVOKABLE bool setFileName(const QString& name);
  Q_INVOKABLE QString fileNameError(const QString& name) const;
  Q_INVOKABLE void setRestoreStrategy(int index);

  // What the QML operations start, for tests: true when the success alert showed.
  async::Future<bool> backupToChosenPlace();
  async::Future<bool> restoreFromChosenFile(RestoreOption option);
  async::Future<bool> backupTo(std::filesystem::path place);
  async::Future<bool> restoreFrom(RestoreOption option, std::filesystem::path file);
  async::Future<bool> backupToServer();
  async::Future<bool> restoreFromServer(RestoreOption option);
  // The option the user picks, none when dismissed.
  async::Future<std::optional<RestoreOption>> askRestoreOption();

 signals:
  void changed();

 private:
  // Through loadingRun with the title; the success alert only for a true result.
  async::Future<bool> runWithAlert(std::function<async::Future<bool>()> task, std::string title,
                                   std::string success);

  DAVConnectionController controller_;
  std::optional<DAVProps> account_;
  bool loading_ = false;
  RestoreStrategy strategy_ = RestoreStrategy::compatible;
  BackupFileDialog* fileDialog_ = new BackupFileDialog(this);
};

}  // namespace tw::backup
