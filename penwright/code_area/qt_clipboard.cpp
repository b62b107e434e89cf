#include "penwright/code_area/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

namespace tw::penwright {

bool QtClipboard::setText(const QString& text) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return false;
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;
  data->setText(text);
  clipboard->setMimeData(data);
  // A platform that took the data hands the same object back while it owns the clipboard; one
  // that refused it answers with another. Comparing the objects reads no text back, which for
  // a large copy would be a second copy of it.
  return clipboard->mimeData() == data;
}

std::optional<QString> QtClipboard::text() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return std::nullopt;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text();
}

}  // namespace tw::penwright
