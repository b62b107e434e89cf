// BackupFileDialog: where the backup page lets the user choose a file when the desktop's
// file-chooser portal cannot (none answers, as under a bare X server): the page's own Qt file
// dialog, opened on `requested` with these properties and answered through `done`.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "platform/async/future.h"
#include "platform/async/promise.h"
#include "views/shared/file_picker.h"

namespace tw::backup {

class BackupFileDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the backup page's view model makes it")
  Q_PROPERTY(bool saves READ saves NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // The folder the dialog starts in, and the file it proposes there (saving only).
  Q_PROPERTY(QUrl folder READ folder NOTIFY changed FINAL)
  Q_PROPERTY(QUrl proposed READ proposed NOTIFY changed FINAL)

 public:
  using QObject::QObject;
  ~BackupFileDialog() override;

  bool saves() const { return saves_; }
  QString title() const { return title_; }
  QUrl folder() const;
  QUrl proposed() const;

  // The place to save `name` at: the portal's choice, else the page's dialog's.
  async::Future<std::optional<std::string>> save(const views::FilePicker& picker,
                                                 const QString& title, const QString& name);
  // The file to read: the portal's choice, else the page's dialog's.
  async::Future<std::optional<std::string>> open(const views::FilePicker& picker,
                                                 const QString& title);

  // The page's dialog closed: the chosen local file, or an empty URL for a cancel.
  Q_INVOKABLE void done(const QUrl& file);

 signals:
  void changed();
  // The page opens its dialog.
  void requested();

 private:
  async::Future<std::optional<std::string>> ask(bool saves, const QString& title,
                                                const QString& name);

  bool saves_ = false;
  QString title_;
  QString name_;
  std::optional<async::Promise<std::optional<std::string>>> pending_;
};

}  // namespace tw::backup
