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
// result leaves, and the pages they took go back to the system. `askQt` when the owner offers
// no UTF-8 text, for Qt to try its other forms.
struct X11Read {
  ClipboardText text;
  bool askQt = false;
};

X11Read readX11(std::size_t limitBytes) {
  X11Read out;
  {
    SelectionBytes read = readClipboardUtf8(nullptr, limitBytes);
    if (read.status == SelectionBytes::Status::tooLarge) {
      out.text.tooLarge = true;
    } else if (read.status == SelectionBytes::Status::empty) {
      out.askQt = true;
    } else if (read.status == SelectionBytes::Status::ok) {
      QString text =
          QString::fromUtf8(read.bytes.data(), static_cast<qsizetype>(read.bytes.size()));
      std::string().swap(read.bytes);
      out.text.text =
          text.contains(QLatin1Char('\r')) ? normalizeLineBreaks(text) : std::move(text);
    }
  }
  ::malloc_trim(0);
  return out;
}

}  // namespace

async::Future<ClipboardText> QtClipboard::readText(std::size_t limitBytes) {
  if (!onX11()) return ClipboardPort::readText(limitBytes);
  std::weak_ptr<bool> alive = alive_;
  return async::WorkerPool::shared()
      .run(readX11, limitBytes)
      .then([this, alive, limitBytes](const X11Read& read) {
        if (!read.askQt || alive.expired()) return async::makeReadyFuture(read.text);
        return ClipboardPort::readText(limitBytes);
      });
}

}  // namespace tw::penwright
