// A controller with its history over the real native library on a virtual clock, and texts
// that carry their selection as marks: "|" is a caret, "«" the base and "»" the extent.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "../penwright/penwright_fixture.h"
#include "penwright/controller.h"
#include "penwright/text_offsets.h"
#include "penwright/undo_redo.h"

namespace tw::penwright::test {

using namespace std::chrono_literals;

// Splits the marks off a text; the selection in scalars.
inline std::pair<QString, TextSelection> unmark(const QString& marked) {
  QString text;
  int base = -1, extent = -1, caret = -1, at = 0;
  for (int i = 0; i < marked.size(); ++i) {
    const QChar ch = marked[i];
    if (ch == QLatin1Char('|')) {
      caret = at;
    } else if (ch == QChar(0x00AB)) {
      base = at;
    } else if (ch == QChar(0x00BB)) {
      extent = at;
    } else {
      // A low surrogate right after a high one ends the same scalar.
      if (!(ch.isLowSurrogate() && !text.isEmpty() && text.back().isHighSurrogate())) ++at;
      text += ch;
    }
  }
  if (caret >= 0) return {text, TextSelection::collapsed(caret)};
  if (base >= 0 && extent >= 0) return {text, {base, extent, false}};
  return {text, TextSelection::collapsed(at)};
}

// The text with its selection marked, as unmark reads it.
inline QString mark(const QString& text, const TextSelection& s) {
  auto at = [&](int scalar) { return TextOffsets::toUtf16Offset(text, scalar); };
  QString out = text;
  if (s.isCollapsed()) return out.insert(at(s.extent), QLatin1Char('|'));
  // Insert the later mark first so the earlier index stays valid.
  const bool forward = s.base < s.extent;
  const int first = forward ? s.base : s.extent, second = forward ? s.extent : s.base;
  out.insert(at(second), forward ? QChar(0x00BB) : QChar(0x00AB));
  out.insert(at(first), forward ? QChar(0x00AB) : QChar(0x00BB));
  return out;
}

using NativeBase = NativeTest;

class EditingTest : public NativeBase {
 protected:
  EditingTest() {
    controller.tabSize = 2;
    controller.useSpaces = true;
  }
  ~EditingTest() override { controller.dispose(); }

  // Loads a marked text; the history is attached after loading and starts empty.
  void open(const QString& marked, bool withUndo = true) {
    const auto [text, selection] = unmark(marked);
    auto doc = await(PenwrightDocument::fromText(text));
    controller.setUndoController(nullptr);
    controller.load(*doc);
    doc->dispose();
    controller.setSelection(selection);
    undo.clear();
    if (withUndo) controller.setUndoController(&undo);
  }
  QString state() { return mark(controller.text(), controller.selection()); }

  UndoRedoController undo;
  PenwrightController controller;  // after the history: it detaches from it when destroyed
};

}  // namespace tw::penwright::test
