#include "penwright/editing/clipboard.h"

#include "penwright/controller.h"
#include "penwright/document.h"
#include "penwright/text_offsets.h"
#include "penwright/undo_redo.h"
#include "platform/async/worker_pool.h"

namespace tw::penwright {

namespace clipboard_impl {

void removeRange(PenwrightController& c, int start, int end, std::optional<QString> deleted) {
  if (c.applyingUndo()) return;
  c.closeCompletion();
  c.editRope(start, end, QString(), std::nullopt, std::move(deleted));
  c.notifyListeners();
}

// The caret's line and its line break, marked as a whole line.
bool copyLine(PenwrightController& c, ClipboardPort& port, int line) {
  return writeClipboard(c, port, c.getLineText(line) + QLatin1Char('\n'), true);
}

}  // namespace clipboard_impl
using namespace clipboard_impl;

async::Future<QString> selectedTextForClipboard(PenwrightController& c) {
  const TextSelection s = c.selection();
  if (s.isCollapsed()) return async::makeReadyFuture(QString());
  if (s.end() - s.start() < kClipboardWorkerSize)
    return async::makeReadyFuture(c.documentSubstring(s.start(), s.end()));
  // One native read of the bytes; decoding the megabytes happens on a worker.
  c.flushBuffer();
  auto bytes = std::make_shared<const std::string>(c.rope().substringUtf8(s.start(), s.end()));
  return async::WorkerPool::shared().run(
      [](const std::shared_ptr<const std::string>& b) {
        return QString::fromUtf8(b->data(), static_cast<qsizetype>(b->size()));
      },
      bytes);
}

bool writeClipboard(PenwrightController& c, ClipboardPort& port, const QString& text,
                    bool wholeLine) {
  if (!port.setText(text)) {
    if (c.onClipboardWriteFailed) c.onClipboardWriteFailed();
    return false;
  }
  c.lastCopiedLine = wholeLine ? std::optional<QString>(text) : std::nullopt;
  return true;
}

async::Future<bool> copy(PenwrightController& c, std::shared_ptr<ClipboardPort> port) {
  const TextSelection s = c.selection();
  if (s.isCollapsed())
    return async::makeReadyFuture(copyLine(c, *port, c.getLineAtOffset(s.extent)));
  auto gone = c.goneFlag();
  PenwrightController* controller = &c;
  return selectedTextForClipboard(c).then([gone, controller, port](const QString& text) {
    if (*gone) return false;
    return writeClipboard(*controller, *port, text);
  });
}

async::Future<bool> cut(PenwrightController& c, std::shared_ptr<ClipboardPort> port) {
  if (c.readOnly) return async::makeReadyFuture(false);
  const int version = c.version();
  const TextSelection s = c.selection();
  auto gone = c.goneFlag();
  PenwrightController* controller = &c;
  // Deletes only when the copy went through and nothing changed while it was written.
  auto unchanged = [gone, controller, version, s] {
    return !*gone && !controller->readOnly && controller->version() == version &&
           controller->selection() == s;
  };
  if (s.isCollapsed()) {
    const int line = c.getLineAtOffset(s.extent);
    if (!copyLine(c, *port, line) || !unchanged()) return async::makeReadyFuture(false);
    const int lines = c.lineCount();
    int from = 0, to = c.length();
    if (line + 1 < lines) {
      from = c.getLineStartOffset(line);
      to = c.getLineStartOffset(line + 1);
    } else if (line > 0) {
      from = c.getLineStartOffset(line) - 1;
    }
    removeRange(c, from, to, std::nullopt);
    const int target = std::min(line, c.lineCount() - 1);
    c.setSelection(TextSelection::collapsed(c.getLineStartOffset(target)));
    return async::makeReadyFuture(true);
  }
  return selectedTextForClipboard(c).then([controller, port, unchanged, s](const QString& text) {
    if (!unchanged()) return false;
    if (!writeClipboard(*controller, *port, text) || !unchanged()) return false;
    removeRange(*controller, s.start(), s.end(), text);
    return true;
  });
}

async::Future<bool> paste(PenwrightController& c, std::shared_ptr<ClipboardPort> port) {
  if (c.readOnly) return async::makeReadyFuture(false);
  const std::optional<QString> read = port->text();
  if (!read || read->isEmpty() || c.disposed() || c.readOnly) return async::makeReadyFuture(false);
  if (c.applyingUndo()) return async::makeReadyFuture(false);
  const QString text = normalizeLineBreaks(*read);
  const TextSelection s = c.selection();
  c.closeCompletion();
  if (s.isCollapsed() && c.lastCopiedLine && text == *c.lastCopiedLine) {
    // A copied line goes in above the caret's line; the caret stays on its character.
    const int lineStart = c.getLineStartOffset(c.getLineAtOffset(s.extent));
    const int n = TextOffsets::scalarLength(text);
    c.editRope(lineStart, lineStart, text, TextSelection::collapsed(s.extent + n));
  } else {
    c.editRope(s.start(), s.end(), text);
  }
  c.notifyListeners();
  return async::makeReadyFuture(true);
}

}  // namespace tw::penwright
