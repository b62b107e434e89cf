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
  clipboard->setText(text);
  // A platform that refused the data keeps its old text.
  return clipboard->text() == text;
}

std::optional<QString> QtClipboard::text() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return std::nullopt;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return std::nullopt;
  return data->text();
}

}  // namespace tw::penwright
