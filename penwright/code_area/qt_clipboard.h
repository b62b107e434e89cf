// QtClipboard: the editor's clipboard port over QClipboard, which lives on the GUI thread, so
// every write goes there (the text of a large selection is built on a worker first). A paste
// on X11 of another program's text reads the selection on a worker over a connection of its
// own, within its limit, so a gigabyte on the clipboard neither holds the GUI thread nor its
// memory; our own copy, and any clipboard elsewhere, is read from QClipboard and refused past
// the limit.
#pragma once

#include <QString>
#include <optional>

#include "penwright/editing/clipboard.h"

namespace tw::penwright {

class QtClipboard final : public ClipboardPort {
 public:
  bool setText(const QString& text) override;
  std::optional<QString> text() override;
  async::Future<ClipboardText> readText(std::size_t limitBytes) override;
};

}  // namespace tw::penwright
