// QtClipboard: the editor's clipboard port over QClipboard, which lives on the GUI thread, so
// every write goes there (the text of a large selection is built on a worker first). A paste
// on X11 reads the selection on a worker over a connection of its own, within its limit, so a
// gigabyte on the clipboard neither holds the GUI thread nor its memory; elsewhere it reads
// QClipboard and refuses a text past the limit.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "penwright/editing/clipboard.h"

namespace tw::penwright {

class QtClipboard final : public ClipboardPort {
 public:
  bool setText(const QString& text) override;
  std::optional<QString> text() override;
  async::Future<ClipboardText> readText(std::size_t limitBytes) override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tw::penwright
