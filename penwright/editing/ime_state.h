// The input-method state a controller keeps: the window of the document the input method sees,
// and the open composition. The composing text never enters the document: it is drawn over it
// at `start` and inserted only when the input method (or the editor, on its behalf) commits it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "penwright/selection.h"
#include "penwright/undo_redo.h"

namespace tw::penwright {

struct ImeComposition {
  int start = 0;        // scalar offset in the document where the composing text shows
  QString text;         // the composing (pre-edit) text
  int caretInText = 0;  // the input method's caret inside `text`, UTF-16 units
  QString commitText;   // what a commit by the editor inserts
  bool operator==(const ImeComposition&) const = default;
};

// What the item should pass on to Qt's input method.
enum class ImeRequest {
  update,  // the window or the selection changed: QInputMethod::update(Qt::ImQueryInput)
  reset,   // the editor committed or dropped the composition itself: QInputMethod::reset()
};

struct ImeState {
  static constexpr int kWindowScalars = 4096;
  static constexpr int kWindowLinesAround = 2;
  // A window the input method holds is kept while the selection stays this far inside it (or
  // its edge is the document's), so its text does not shift at every key in a long line.
  static constexpr int kHeldMargin = 256;
  static constexpr int kHeldMaxScalars = 6144;

  struct SentWindow {
    int start = 0;   // scalar offset in the document
    int length = 0;  // scalars
    bool operator==(const SentWindow&) const = default;
  };

  int windowStart = 0;
  QString windowText;
  TextSelection windowSelection;  // scalar offsets inside windowText
  bool projectionDirty = true;
  // The stretch the input method was last given, as far as its own edits have grown it.
  std::optional<SentWindow> lastSentWindow;
  bool applyingPlatformEdit = false;
  std::optional<ImeComposition> composition;
  CompoundHandle compositionGroup;
  QString typedKeys;
  QString lastComposingText;
  std::function<void(ImeRequest)> sink;
};

}  // namespace tw::penwright
