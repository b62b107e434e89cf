// QtClipboard: the editor's clipboard port over QClipboard, which lives on the GUI thread, so
// every call goes there (the text of a large selection is built on a worker first).
#pragma once

#include <QString>
#include <optional>

#include "penwright/editing/clipboard.h"

namespace tw::penwright {

class QtClipboard final : public ClipboardPort {
 public:
  bool setText(const QString& text) override;
  std::optional<QString> text() override;
};

}  // namespace tw::penwright
