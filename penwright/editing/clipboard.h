// Copy, cut and paste. The text of a large selection is built from a snapshot of the rope on a
// worker; the clipboard itself is QClipboard, which lives on the GUI thread, so the item hands
// in a ClipboardPort that calls it there. A copy without a selection copies the caret's line
// with its line break, and pasting exactly that text at a caret puts it above the caret's line.
#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/async/future.h"

namespace tw::penwright {

class PenwrightController;

// The user's text when a copy could not be written; the editor frame shows it.
inline constexpr char kClipboardWriteFailedText[] =
    "Couldn't copy to the clipboard. The selection may be too large";

// Selections of this many scalars and more are read out of the rope on a worker.
inline constexpr int kClipboardWorkerSize = 65536;
// A paste takes at most this many bytes of UTF-8; a larger clipboard text is refused whole
// (onClipboardReadFailed) before more than this is held.
inline constexpr std::size_t kPasteLimitBytes = std::size_t{64} << 20;

// What a read brought: the text with its line breaks normalised, nothing, or a refusal.
struct ClipboardText {
  std::optional<QString> text;
  bool tooLarge = false;
};

// The UTF-8 length of a text, without encoding it.
std::size_t utf8Length(QStringView text);

// The GUI thread's clipboard, as the item provides it.
class ClipboardPort {
 public:
  virtual ~ClipboardPort() = default;
  // False when the platform refused the text.
  virtual bool setText(const QString& text) = 0;
  // None when the clipboard holds no text or could not be read.
  virtual std::optional<QString> text() = 0;
  // The text within `limitBytes` of UTF-8, completing on the GUI thread. By default text(),
  // refused when longer than the limit; a platform port reads it off the GUI thread.
  virtual async::Future<ClipboardText> readText(std::size_t limitBytes);
};

// The selected text, built on a worker from a rope snapshot when it is large; the document may
// change meanwhile, the text is the selection as it was.
async::Future<QString> selectedTextForClipboard(PenwrightController& c);

// Writes text; on success lastCopiedLine becomes the text for a whole-line copy and none
// otherwise; on failure onClipboardWriteFailed is called and the result is false.
bool writeClipboard(PenwrightController& c, ClipboardPort& port, const QString& text,
                    bool wholeLine = false);

// Each completes when the clipboard work is done, true when it wrote or changed the document.
// The port is shared so a copy still in flight keeps it; a controller disposed meanwhile is
// left alone.
async::Future<bool> copy(PenwrightController& c, std::shared_ptr<ClipboardPort> port);
async::Future<bool> cut(PenwrightController& c, std::shared_ptr<ClipboardPort> port);
async::Future<bool> paste(PenwrightController& c, std::shared_ptr<ClipboardPort> port);

}  // namespace tw::penwright
