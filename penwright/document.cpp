/*
 * Turns a string, UTF-8 bytes or a file into a shared PenwrightDocument, delivered through a
 * future. A small string is normalised and made into a rope directly. A large one is encoded on
 * the worker pool and then joins the path that raw bytes take. Only the small-string path keeps
 * the text beside the rope; the other paths pass std::nullopt.
 */
#include "penwright/document.h"

#include "penwright/document_bytes.h"
#include "penwright/thresholds.h"
#include "platform/async/worker_pool.h"

namespace tw::penwright {

namespace {

template <class B>
async::Future<std::shared_ptr<PenwrightDocument>> documentFromBytes(B bytes) {
  auto built = Rope::fromUtf8(std::move(bytes));
  auto rope = co_await built;
  co_return std::make_shared<PenwrightDocument>(std::move(rope), std::nullopt);
}

}  // namespace

QString normalizeLineBreaks(const QString& text) {
  if (!text.contains(QLatin1Char('\r'))) return text;
  QString out = text;
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return out;
}

async::Future<std::shared_ptr<PenwrightDocument>> PenwrightDocument::fromText(QString text) {
  // The size is taken before normalising, so each "\r\n" still counts as two units here.
  if (text.size() >= kBackgroundTextSize) {
    // Only the string goes in and only the bytes come back, in pages of their own.
    auto encoded = async::WorkerPool::shared().run(
        [](const QString& t) { return DocumentBytes::encode(t); }, std::move(text));
    auto bytes = co_await encoded;
    auto doc = documentFromBytes(std::move(bytes));
    auto built = co_await doc;
    co_return built;
  }
  QString normalised = normalizeLineBreaks(text);
  // The rope must be created first: the next line moves normalised away.
  auto rope = Rope::create(normalised);
  co_return std::make_shared<PenwrightDocument>(std::move(rope), std::move(normalised));
}

async::Future<std::shared_ptr<PenwrightDocument>> PenwrightDocument::fromUtf8(Bytes bytes) {
  return documentFromBytes(std::move(bytes));
}

async::Future<std::shared_ptr<PenwrightDocument>> PenwrightDocument::openFile(QString path) {
  auto opened = Rope::openFile(path);
  auto rope = co_await opened;
  co_return std::make_shared<PenwrightDocument>(std::move(rope), std::nullopt);
}

}  // namespace tw::penwright
