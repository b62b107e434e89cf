// EditorRequest: how a view asks for the configuration and script editor page without knowing
// it. A view fills a request (title, text or loader, language and completion context,
// callbacks) and opens it through the view requests (ViewRequests::open); the editor's host
// pushes the page for it.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "enum/view_enums.h"
#include "models/editor/editor_schema.h"
#include "platform/async/future.h"
#include "views/shared/view_requests.h"

namespace tw::penwright {
class PenwrightDocument;
}

namespace tw::ui {
class DialogPort;
}

namespace tw::views {

// Reads the document as the editor holds it, while the page exists.
struct EditorContent {
  std::function<async::Future<QString>()> readText;
  // The document as UTF-8 bytes, so a large file is saved without a UTF-16 copy of it.
  std::function<async::Future<std::vector<std::uint8_t>>()> readBytes;
  // Replaces the whole text as one undoable step (a repaired quick edit shown before it is
  // applied); does nothing once the page is gone.
  std::function<void(const QString&)> replaceText;
  // The page's own dialogs: a question or an alert about the text opens over its window.
  std::shared_ptr<ui::DialogPort> dialogs;
};

class EditorRequest : public ViewRequest {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using Loader = std::function<async::Future<std::shared_ptr<penwright::PenwrightDocument>>()>;
  // May return a future; the page is saving until it completes.
  using Save =
      std::function<std::optional<async::Future<void>>(const QString& title, EditorContent)>;
  using Pop = std::function<async::Future<bool>(const QString& title, EditorContent)>;

  explicit EditorRequest(QObject* parent = nullptr) : ViewRequest(PageId::Editor, {}, parent) {}

  QString title;
  std::optional<QString> text;
  Loader loadDocument;  // wins over text
  // The document's language (grammar and completion source) and where it is edited: a whole
  // configuration (also a script's input, with javaScript), or one section's quick edit.
  Language language = Language::yaml;
  EditorSchema schema = EditorSchema::config;
  bool titleEditable = false;
  Save onSave;
  Pop onPop;
  // When absent the page is read-only exactly when there is no onSave.
  std::optional<bool> readOnly;
  // Leaving a changed page asks whether to save first (a file the caller saves on Save).
  bool askSaveOnLeave = false;

 signals:
  // The caller is done with the page (it saved): the page closes.
  void finished();
};

}  // namespace tw::views
