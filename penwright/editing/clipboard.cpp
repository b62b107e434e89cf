#include "penwright/editing/clipboard.h"

#include <functional>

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

// The write still waiting for its text, GUI thread only: later writes and reads queue behind it,
// so an older large copy never overwrites a newer one and a paste sees what was copied.
async::Future<bool>& pendingWrite() {
  static async::Future<bool> pending;
  return pending;
}

bool writePending() { return pendingWrite().isValid() && !pendingWrite().isReady(); }

async::Future<bool> pendingDone() {
  return pendingWrite().catchError([](std::exception_ptr) { return false; });
}

// Hands the text to `write` once it is built and every earlier write is done.
async::Future<bool> queueWrite(async::Future<QString> text,
                               std::function<bool(const QString&)> write) {
  async::Future<bool> result;
  if (!writePending() && text.isReady()) {
    result = async::makeReadyFuture(write(text.value()));
  } else {
    auto previous = writePending() ? pendingDone() : async::makeReadyFuture(true);
    result = previous.then([text](bool) { return text; }).then(std::move(write));
  }
  if (!result.isReady()) pendingWrite() = result;
  return result;
}

QString lineWithBreak(const PenwrightController& c, int line) {
  return c.getLineText(line) + QLatin1Char('\n');
}

bool insertPasted(PenwrightController& c, const ClipboardText& read) {
  if (c.disposed() || c.readOnly || c.applyingUndo()) return false;
  if (read.tooLarge) {
    if (c.onClipboardReadFailed) c.onClipboardReadFailed();
    return false;
  }
  if (!read.text || read.text->isEmpty()) return false;
  const QString& text = *read.text;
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
  return true;
}

// Reads the clipboard within the limit, off the GUI thread where the port can, and inserts what
// came if the controller is still there.
async::Future<bool> pasteNow(PenwrightController& c, std::shared_ptr<ClipboardPort> port) {
  if (c.disposed() || c.readOnly || c.applyingUndo()) return async::makeReadyFuture(false);
  auto read = port->readText(kPasteLimitBytes);
  // A port that answered at once pastes now, in the same turn as the key.
  if (read.hasValue()) return async::makeReadyFuture(insertPasted(c, read.value()));
  auto gone = c.goneFlag();
  PenwrightController* controller = &c;
  return read.then([gone, controller, port](const ClipboardText& text) {
    return !*gone && insertPasted(*controller, text);
  });
}

}  // namespace clipboard_impl
using namespace clipboard_impl;

std::size_t utf8Length(QStringView text) {
  std::size_t n = 0;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      n += 1;
    } else if (u < 0x800) {
      n += 2;
    } else if (QChar::isHighSurrogate(u) && i + 1 < size && text[i + 1].isLowSurrogate()) {
      n += 4;
      ++i;
    } else {
      n += 3;
    }
  }
  return n;
}

async::Future<ClipboardText> ClipboardPort::readText(std::size_t limitBytes) {
  std::optional<QString> read = text();
  if (read && utf8Length(*read) > limitBytes)
    return async::makeReadyFuture(ClipboardText{{}, true});
  if (read) *read = normalizeLineBreaks(*read);
  return async::makeReadyFuture(ClipboardText{std::move(read), false});
}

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
  const bool wholeLine = s.isCollapsed();
  auto text = wholeLine ? async::makeReadyFuture(lineWithBreak(c, c.getLineAtOffset(s.extent)))
                        : selectedTextForClipboard(c);
  auto gone = c.goneFlag();
  PenwrightController* controller = &c;
  return queueWrite(text, [gone, controller, port, wholeLine](const QString& t) {
    if (*gone) return false;
    return writeClipboard(*controller, *port, t, wholeLine);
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
    return queueWrite(async::makeReadyFuture(lineWithBreak(c, line)), [controller, port, unchanged,
                                                                       line](const QString& text) {
      if (!unchanged() || !writeClipboard(*controller, *port, text, true) || !unchanged())
        return false;
      PenwrightController& c = *controller;
      // The whole line goes; the last line takes the line break before it.
      int from = 0, to = c.length();
      if (line + 1 < c.lineCount()) {
        from = c.getLineStartOffset(line);
        to = c.getLineStartOffset(line + 1);
      } else if (line > 0) {
        from = c.getLineStartOffset(line) - 1;
      }
      removeRange(c, from, to, std::nullopt);
      const int target = std::min(line, c.lineCount() - 1);
      c.setSelection(TextSelection::collapsed(c.getLineStartOffset(target)));
      return true;
    });
  }
  return queueWrite(selectedTextForClipboard(c),
                    [controller, port, unchanged, s](const QString& text) {
                      if (!unchanged() || !writeClipboard(*controller, *port, text) || !unchanged())
                        return false;
                      removeRange(*controller, s.start(), s.end(), text);
                      return true;
                    });
}

async::Future<bool> paste(PenwrightController& c, std::shared_ptr<ClipboardPort> port) {
  if (c.readOnly) return async::makeReadyFuture(false);
  if (!writePending()) return pasteNow(c, port);
  // A copy still being written goes first: the paste then reads what was copied.
  auto gone = c.goneFlag();
  PenwrightController* controller = &c;
  return pendingDone().then([gone, controller, port](bool) {
    if (*gone) return async::makeReadyFuture(false);
    return pasteNow(*controller, port);
  });
}

}  // namespace tw::penwright
