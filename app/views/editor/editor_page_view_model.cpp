/*
 * Runs an editor page from the request it is given to the moment it may close. setRequest() starts
 * a load through open(), and show() puts the result into the controller, but not before
 * routeSettled(); until then the document waits in pending_. Listeners on the controller and its
 * undo history call syncBar(), and save() and leave() call it too before they decide by its flags.
 * Answers that arrive later check that the page still exists. Font and wrap changes go out to the
 * app's settings and come back through the watch in the constructor.
 */
#include "views/editor/editor_page_view_model.h"

#include "enum/settings_enums.h"
#include "enum/view_enums.h"
#include "l10n/app_localizations.h"
#include "penwright/document.h"
#include "penwright/editing/editing_commands.h"
#include "providers/config/settings_providers.h"
#include "providers/global_state.h"
#include "quor_api/binding/quor_lib.h"
#include "views/shared/screen_notice.h"

namespace tw::views {

using penwright::PenwrightDocument;
using DocumentPtr = std::shared_ptr<PenwrightDocument>;

// Hands out a reference, so assigning to the result replaces the check for the whole process.
// setRequest() asks it once, when the request arrives, so a replacement has to be in place before
// that.
std::function<bool()>& editorNativeReady() {
  static std::function<bool()> ready = [] { return quor::isQuorLibInitialized(); };
  return ready;
}

EditorPageViewModel::EditorPageViewModel(QObject* parent) : ui::ViewModel(nullptr, parent) {
  watch(appSettingProvider, [this](const AppSettingProps& p) {
    const int index = static_cast<int>(p.editorFontSize);
    const int size = editorFontSizeValue(p.editorFontSize);
    // Three properties share one signal, so a change to some other app setting must not emit it.
    if (index == fontSizeIndex_ && size == fontPixelSize_ && p.editorLineWrap == lineWrap_) return;
    fontSizeIndex_ = index;
    fontPixelSize_ = size;
    lineWrap_ = p.editorLineWrap;
    emit settingsChanged();
  });
}

// The shared flag falls before anything is torn down. Load callbacks hold their own copy of it,
// and it tells them the page is going while their QPointer still reads as non-null.
EditorPageViewModel::~EditorPageViewModel() {
  *alive_ = false;
  // Both listeners capture this page, so they are taken off while the controller and its history
  // still exist.
  if (handle_) {
    handle_->controller().removeListener(listenerId_);
    handle_->undo().removeListener(undoListenerId_);
  }
  // The controller goes before the documents it was loaded from.
  delete handle_.data();
  // At most one of these is set: pending_ is filled only before the route settles, shown_ only
  // after.
  if (shown_) shown_->dispose();
  if (pending_) pending_->dispose();
}

void EditorPageViewModel::setRequest(EditorRequest* request) {
  if (request == request_ || request_) return;  // fixed for the page's life
  request_ = request;
  // The page owns the request from here on.
  if (!request->parent()) request->setParent(this);
  titleText_ = request->title;
  // Without an explicit choice, a request that has no save callback is read-only.
  readOnly_ = request->readOnly.value_or(!request->onSave);
  // Setting leaving_ first lets a leave() that follows return true at once instead of asking about
  // changes.
  connect(request, &EditorRequest::finished, this, [this] {
    leaving_ = true;
    emit closeRequested();
  });
  // Without the native library nothing is loaded, and the message in unavailable_ also keeps
  // loading() false. Otherwise a loader takes precedence over plain text.
  if (!editorNativeReady()()) {
    unavailable_ = QStringLiteral("Bad state: QuorLib is not initialized");
  } else if (request->loadDocument) {
    open(request->loadDocument);
  } else if (request->text) {
    open([text = *request->text] { return PenwrightDocument::fromText(text); });
  }
  emit requestChanged();
  emit titleTextChanged();
}

QString EditorPageViewModel::language() const {
  const std::string_view name =
      Enum<Language>::name(request_ ? request_->language : Language::yaml);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

EditorPageAttached* EditorPageViewModel::qmlAttachedProperties(QObject* owner) {
  return new EditorPageAttached(owner);
}

void EditorPageViewModel::setTitleText(const QString& text) {
  // At most 64 characters: further input is refused.
  const QString limited = text.left(64);
  if (!titleEditable() || limited == titleText_) return;
  titleText_ = limited;
  emit titleTextChanged();
  syncBar();
}

// Each call takes the next number, and a result counts only while its number is still the latest.
// With loads 1 and 2 under way, generation_ is 2, so the document of load 1 is disposed whenever
// it arrives, even after that of load 2.
void EditorPageViewModel::open(EditorRequest::Loader loader) {
  const int generation = ++generation_;
  auto alive = alive_;
  // A failure after the page is gone is dropped without a message.
  std::function<async::Future<DocumentPtr>()> task = [loader, alive] {
    return loader().catchError([alive](std::exception_ptr e) -> DocumentPtr {
      if (!*alive) return nullptr;
      std::rethrow_exception(e);
    });
  };
  SafeRunOptions options;
  options.silence = false;
  QPointer<EditorPageViewModel> self(this);
  globalState()
      .safeRun<DocumentPtr>(std::move(task), std::move(options))
      .then([self, alive, generation](const std::optional<DocumentPtr>& result) {
        DocumentPtr doc = result ? *result : nullptr;
        if (!*alive || !self || generation != self->generation_) {
          if (doc) doc->dispose();
          return;
        }
        // A current load that brings no document closes the page, as there is nothing to edit.
        if (!doc) {
          emit self->closeRequested();
        } else if (self->settled_) {
          self->show(doc);
        } else {
          if (self->pending_) self->pending_->dispose();
          self->pending_ = doc;
        }
      })
      .ignore();
}

// Only the first call counts. With no document waiting, documentChanged is still emitted, because
// loading() depends on settled_ and may have just become true.
void EditorPageViewModel::routeSettled() {
  if (settled_) return;
  settled_ = true;
  if (pending_)
    show(std::exchange(pending_, nullptr));
  else
    emit documentChanged();
}

// Takes over the document and disposes the one shown before. The first call builds the handle, so
// controller() is null until then.
void EditorPageViewModel::show(DocumentPtr document) {
  if (!handle_) {
    handle_ = new penwright::ControllerHandle(this);
    auto& c = handle_->controller();
    c.readOnly = readOnly_;
    c.tabSize = 2;
    c.useSpaces = true;
    c.load(*document);
    c.setSelection(penwright::TextSelection::collapsed(0));
    // A copy or a paste the clipboard refused says so; the text stays as it was.
    c.onClipboardWriteFailed = [] {
      if (const auto l10n = currentAppLocalizations())
        showScreenNotice(l10n->clipboardWriteFailed());
    };
    c.onClipboardReadFailed = [] {
      if (const auto l10n = currentAppLocalizations())
        showScreenNotice(l10n->clipboardReadTooLarge());
    };
    listenerId_ = c.addListener([this] { syncBar(); });
    undoListenerId_ = handle_->undo().addListener([this] { syncBar(); });
  } else {
    // Every later document goes into the same controller, with no history of the last one.
    handle_->controller().load(*document);
    handle_->controller().setSelection(penwright::TextSelection::collapsed(0));
    handle_->undo().clear();
  }
  // The old document is kept until the controller holds the new one and the views have been told,
  // and is disposed last.
  DocumentPtr old = std::exchange(shown_, std::move(document));
  emit documentChanged();
  syncBar();
  if (old) old->dispose();
}

// A title that differs from the request's counts as a change, but only once a controller exists.
// Typing a new title while the document still loads therefore leaves dirty_ false until show()
// calls this again.
void EditorPageViewModel::syncBar() {
  const bool hasController = handle_ != nullptr;
  const bool dirty = hasController && (handle_->controller().isModified() ||
                                       titleText_ != (request_ ? request_->title : QString()));
  const bool canUndo = hasController && handle_->undo().canUndo();
  const bool canRedo = hasController && handle_->undo().canRedo();
  if (dirty == dirty_ && canUndo == canUndo_ && canRedo == canRedo_) return;
  dirty_ = dirty;
  canUndo_ = canUndo;
  canRedo_ = canRedo;
  emit barChanged();
}

// The callbacks hold the handle weakly, as the caller may keep them longer than the page lives.
// After that, reads fail with an error and replaceText does nothing.
EditorContent EditorPageViewModel::content() {
  QPointer<penwright::ControllerHandle> handle(handle_);
  EditorContent content;
  content.readText = [handle]() -> async::Future<QString> {
    if (!handle)
      return async::makeFailedFuture<QString>(std::runtime_error("the editor is closed"));
    return handle->controller().readText();
  };
  content.readBytes = [handle]() -> async::Future<std::vector<std::uint8_t>> {
    if (!handle)
      return async::makeFailedFuture<std::vector<std::uint8_t>>(
          std::runtime_error("the editor is closed"));
    return handle->controller().readBytes();
  };
  content.replaceText = [handle](const QString& text) {
    if (handle) penwright::replaceText(handle->controller(), text);
  };
  content.dialogs = dialogs();
  return content;
}

void EditorPageViewModel::setSaving(bool saving) {
  if (saving == saving_) return;
  saving_ = saving;
  emit savingChanged();
}

// The flags are refreshed first so that the dirty test sees the current text and title. If onSave
// returns nothing to wait for, saving_ stays false; otherwise it holds back further saves until
// the work completes, whether or not that succeeds.
void EditorPageViewModel::save() {
  if (!request_ || !request_->onSave || readOnly_ || saving_) return;
  syncBar();
  if (!dirty_) return;
  emit closeOverlays();
  auto done = request_->onSave(titleText_, content());
  if (!done) return;
  setSaving(true);
  QPointer<EditorPageViewModel> self(this);
  done->whenComplete([self] {
        if (self) self->setSaving(false);
      })
      .ignore();
}

// A false result means the answer comes later, through close() or a save. The caller's onPop takes
// precedence over the save question, and a changed page with neither may close at once.
bool EditorPageViewModel::leave() {
  syncBar();
  if (leaving_ || !dirty_ || !request_) return true;
  QPointer<EditorPageViewModel> self(this);
  if (request_->onPop) {
    request_->onPop(titleText_, content())
        .then([self](const bool& close) {
          if (self && close) self->close();
        })
        .ignore();
    return false;
  }
  if (request_->askSaveOnLeave) {
    const auto l10n = currentAppLocalizations();
    dialogs()
        ->ask({l10n ? l10n->tip() : QString(), l10n ? l10n->saveChanges() : QString()})
        .then([self](const bool& save) {
          if (self) self->answerSave(save);
        })
        .ignore();
    return false;
  }
  return true;
}

void EditorPageViewModel::close() {
  leaving_ = true;
  emit closeRequested();
}

void EditorPageViewModel::answerSave(bool save) {
  if (save) {
    this->save();  // the caller closes the page once it has the text
    return;
  }
  close();
}

void EditorPageViewModel::undo() {
  if (handle_) handle_->undo().undo();
}

void EditorPageViewModel::redo() {
  if (handle_) handle_->undo().redo();
}

// An index outside the range is pulled to the nearest end: 7 becomes 2 and -1 becomes 0. The
// fields here are not touched; the watch in the constructor updates them from the changed setting.
void EditorPageViewModel::setFontSize(int index) {
  const auto size = static_cast<EditorFontSize>(std::clamp(index, 0, 2));
  container().notifier(appSettingProvider).update([size](AppSettingProps p) {
    p.editorFontSize = size;
    return p;
  });
}

void EditorPageViewModel::toggleLineWrap() {
  container().notifier(appSettingProvider).update([](AppSettingProps p) {
    p.editorLineWrap = !p.editorLineWrap;
    return p;
  });
}

}  // namespace tw::views

#include "moc_editor_page_view_model.cpp"
