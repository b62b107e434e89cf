// PenwrightDocument: a text read or built and ready to be loaded into an editor. Whoever creates
// one owns it and disposes it; loading it into a controller takes a snapshot of its rope.
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "penwright/rope.h"
#include "platform/async/future.h"

namespace tw::penwright {

class PenwrightDocument {
 public:
  PenwrightDocument(std::shared_ptr<Rope> rope, std::optional<QString> text)
      : rope(std::move(rope)), text(std::move(text)) {}

  // A text under kBackgroundTextSize UTF-16 units keeps its line breaks normalised and stays
  // as `text`; a larger one is encoded on a worker and uploaded, with no `text`.
  static async::Future<std::shared_ptr<PenwrightDocument>> fromText(QString text);
  static async::Future<std::shared_ptr<PenwrightDocument>> fromUtf8(Bytes bytes);
  static async::Future<std::shared_ptr<PenwrightDocument>> openFile(QString path);

  void dispose() {
    if (rope) rope->dispose();
  }

  std::shared_ptr<Rope> rope;
  std::optional<QString> text;
};

// Every "\r\n" becomes "\n"; a lone "\r" stays. A text without "\r" comes back as it is.
QString normalizeLineBreaks(const QString& text);

}  // namespace tw::penwright
