/*
 * Holds at most one unanswered file question in pending_ and settles it with a local path or with
 * none. ask() fills it and signals the page; done(), a newer ask() or the destructor settles it.
 * save() and open() try the picker first and reach ask() only when its future fails.
 */
#include "views/shared/page_file_dialog.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>

#include "base/common_print.h"

namespace tw::views {

PageFileDialog::~PageFileDialog() {
  // A page that goes with its dialog open reads as a cancel.
  if (pending_) pending_->setValue(std::nullopt);
}

QUrl PageFileDialog::folder() const {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::homePath();
  return QUrl::fromLocalFile(dir);
}

QUrl PageFileDialog::proposed() const {
  if (!saves_ || name_.isEmpty()) return {};
  return QUrl::fromLocalFile(QDir(folder().toLocalFile()).filePath(name_));
}

async::Future<std::optional<std::string>> PageFileDialog::ask(bool saves, const QString& title,
                                                              const QString& name) {
  if (pending_) pending_->setValue(std::nullopt);
  pending_.emplace();
  auto future = pending_->future();
  // The properties are set and announced before requested() goes out, so a page that opens its
  // dialog on that signal reads this question's values, not the last one's.
  saves_ = saves;
  title_ = title;
  name_ = name;
  emit changed();
  emit requested();
  return future;
}

async::Future<std::optional<std::string>> PageFileDialog::save(const FilePicker& picker,
                                                               const QString& title,
                                                               const QString& name) {
  // The picker may fail after the page is gone; the guarded pointer is then null and the answer is
  // none, as for a cancel.
  QPointer<PageFileDialog> self(this);
  return picker.save(title, name).catchError([self, title, name](std::exception_ptr) {
    commonPrint().log("No file-chooser portal answered: the page's own dialog chooses");
    return self ? self->ask(true, title, name)
                : async::makeReadyFuture(std::optional<std::string>());
  });
}

async::Future<std::optional<std::string>> PageFileDialog::open(const FilePicker& picker,
                                                               const QString& title) {
  QPointer<PageFileDialog> self(this);
  return picker.open(title).catchError([self, title](std::exception_ptr) {
    commonPrint().log("No file-chooser portal answered: the page's own dialog chooses");
    return self ? self->ask(false, title, {})
                : async::makeReadyFuture(std::optional<std::string>());
  });
}

void PageFileDialog::done(const QUrl& file) {
  if (!pending_) return;
  // The promise leaves pending_ before it is settled, so a second done() finds nothing to answer.
  auto promise = std::move(*pending_);
  pending_.reset();
  // A URL that is not a local file ends up as an empty path, hence as a cancel.
  const QString path = file.isLocalFile() ? file.toLocalFile() : QString();
  promise.setValue(path.isEmpty() ? std::nullopt : std::optional(path.toStdString()));
}

}  // namespace tw::views

#include "moc_page_file_dialog.cpp"
