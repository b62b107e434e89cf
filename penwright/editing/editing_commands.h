// The commands that change the document on the user's behalf, over the controller's edit
// pipeline (so each is recorded for undo). Every command but the replacement entries does
// nothing while the controller is read-only; replaceRange and replaceText leave that test to
// their callers. Offsets count scalars.
//
// The item's shortcut table maps keys to EditCommand and calls runEditCommand; typed text that
// arrives as key events (no input method running) goes through typeText, the same insertion
// path the input method's commits take, so pairing, auto-indent and undo merging agree.
#pragma once

#include <QString>
#include <memory>

#include "platform/async/future.h"

namespace tw::penwright {

class PenwrightController;
class ClipboardPort;

// Replaces [start, end) by text ("\r\n" becomes "\n"); the caret ends after the text.
void replaceRange(PenwrightController& c, int start, int end, const QString& text);
// Makes the whole document equal to text with the smallest replacement.
void replaceText(PenwrightController& c, const QString& text);
// Inserts at the selection's extent, leaving any selected text in place.
void insertAtCurrentCursor(PenwrightController& c, const QString& text);
// Text typed by the user: over a selection it replaces the selection; at a caret it goes through
// the typing rules (closing pairs, stepping over a closer, auto-indent on "\n").
void typeText(PenwrightController& c, const QString& text);

void indent(PenwrightController& c);
void unindent(PenwrightController& c);
// One scalar before or after a caret, or the selection.
void backspace(PenwrightController& c);
void deleteForward(PenwrightController& c);
// [a, b) through the pipeline with the caret at a; nothing outside the document.
void deleteRange(PenwrightController& c, int a, int b);
void deleteWordBackward(PenwrightController& c);
void deleteWordForward(PenwrightController& c);
void deleteToLineStart(PenwrightController& c);
void duplicateLine(PenwrightController& c);
void moveLineUp(PenwrightController& c);
void moveLineDown(PenwrightController& c);

// What a shortcut row or a context-menu entry runs.
enum class EditCommand {
  duplicateLine,
  deleteWordBackward,
  deleteWordForward,
  deleteToLineStart,
  moveLineUp,
  moveLineDown,
  indent,
  unindent,
  backspace,
  deleteForward,
  copy,
  cut,
  paste,
  selectAll,
  undo,
  redo,
};

// True for the commands that change the document: in a read-only editor their key is consumed
// and nothing runs.
bool commandEdits(EditCommand command);
// Runs a command. Copy, cut and paste need the clipboard port (without one they do nothing)
// and finish later; the others are done when this returns. The future tells whether the
// command ran (false: read-only, nothing to undo, a failed clipboard write, …).
async::Future<bool> runEditCommand(PenwrightController& c, EditCommand command,
                                   std::shared_ptr<ClipboardPort> clipboard = nullptr);

}  // namespace tw::penwright
