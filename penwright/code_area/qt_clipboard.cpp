#include "penwright/code_area/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <malloc.h>

#include "penwright/code_area/x11_selection.h"
#include "penwright/document.h"
#include "platform/async/worker_pool.h"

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

namespace {

bool onX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Worker: the selection read, decoded and its line breaks normalised; the bytes go before the
// result leaves, and the pages they took go back to the system.
ClipboardText readX11(std::size_t limitBytes) {
  ClipboardText out;
  {
    SelectionBytes read = readClipboardText(nullptr, limitBytes);
    if (read.status == SelectionBytes::Status::tooLarge) {
      out.tooLarge = true;
    } else if (read.status == SelectionBytes::Status::ok) {
      const auto size = static_cast<qsizetype>(read.bytes.size());
      QString text = read.latin1 ? QString::fromLatin1(read.bytes.data(), size)
                                 : QString::fromUtf8(read.bytes.data(), size);
      std::string().swap(read.bytes);
      out.text = text.contains(QLatin1Char('\r')) ? normalizeLineBreaks(text) : std::move(text);
    }
  }
  ::malloc_trim(0);
  return out;
}

}  // namespace

async::Future<ClipboardText> QtClipboard::readText(std::size_t limitBytes) {
  // Our own copy is read where it is, with no transfer; another owner's text only on a worker,
  // in whichever form it offers, so no form of it is read whole on the GUI thread.
  if (!onX11() || QGuiApplication::clipboard()->ownsClipboard())
    return ClipboardPort::readText(limitBytes);
  return async::WorkerPool::shared().run(readX11, limitBytes);
}

}  // namespace tw::penwright
