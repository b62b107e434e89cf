// PageFileDialog: a page's own Qt file dialog, asked from its view model. The view model asks for
// a file to read or a place to save one; the page opens its FileDialog on `requested` with these
// properties and answers through `done`. Where the desktop's file-chooser portal comes first,
// save and open fall back to the page's dialog when no portal answers (as under a bare X server).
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

namespace tw::views {

class PageFileDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("a page's view model makes it")
  Q_PROPERTY(bool saves READ saves NOTIFY changed FINAL)
  Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
  // The folder the dialog starts in, and the file it proposes there (saving only).
  Q_PROPERTY(QUrl folder READ folder NOTIFY changed FINAL)
  Q_PROPERTY(QUrl proposed READ proposed NOTIFY changed FINAL)

 public:
  using QObject::QObject;
  ~PageFileDialog() override;

  bool saves() const { return saves_; }
  QString title() const { return title_; }
  QUrl folder() const;
  QUrl proposed() const;

  // The page's dialog: the chosen local file, none for a cancel. A second ask replaces a first the
  // page never answered, which reads as cancelled.
  async::Future<std::optional<std::string>> ask(bool saves, const QString& title,
                                                const QString& name = {});
  // The place to save `name` at: the portal's choice, else the page's dialog's.
  async::Future<std::optional<std::string>> save(const FilePicker& picker, const QString& title,
                                                 const QString& name);
  // The file to read: the portal's choice, else the page's dialog's.
  async::Future<std::optional<std::string>> open(const FilePicker& picker, const QString& title);

  // The page's dialog closed: the chosen local file, or an empty URL for a cancel.
  Q_INVOKABLE void done(const QUrl& file);

 signals:
  void changed();
  // The page opens its dialog.
  void requested();

 private:
  bool saves_ = false;
  QString title_;
  QString name_;
  std::optional<async::Promise<std::optional<std::string>>> pending_;
};

}  // namespace tw::views
