// EditorPageViewModel: the configuration and script editor page. It loads the request's
// document (the newest load wins; a load that ends after the page is gone disposes its
// document), keeps the bar state (dirty, undo, redo) in step, saves through the caller (a
// second Save while one runs is ignored) and asks before a changed page is left. The editor
// view's half lives here too: one controller for the page's life, every later document loaded
// into it, and "Editor unavailable" when the native library is missing.
#pragma once

#include <QJSValue>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

#include "penwright/code_area/controller_handle.h"
#include "viewkit/view_model.h"
#include "views/editor/owner_lookup.h"
#include "views/shared/editor_requests.h"

namespace tw::views {

// Whether the native library is ready; tests replace it.
std::function<bool()>& editorNativeReady();

class EditorPageAttached;

class EditorPageViewModel : public ui::ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // EditorPageViewModel.model: the page's view model, for its title field.
  QML_ATTACHED(tw::views::EditorPageAttached)
  Q_PROPERTY(
      tw::views::EditorRequest* request READ request WRITE setRequest NOTIFY requestChanged FINAL)
  Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY titleTextChanged FINAL)
  Q_PROPERTY(bool titleEditable READ titleEditable NOTIFY requestChanged FINAL)
  Q_PROPERTY(bool readOnly READ readOnly NOTIFY requestChanged FINAL)
  Q_PROPERTY(bool hasSave READ hasSave NOTIFY requestChanged FINAL)
  Q_PROPERTY(bool saving READ saving NOTIFY savingChanged FINAL)
  Q_PROPERTY(bool isDirty READ isDirty NOTIFY barChanged FINAL)
  Q_PROPERTY(bool canUndo READ canUndo NOTIFY barChanged FINAL)
  Q_PROPERTY(bool canRedo READ canRedo NOTIFY barChanged FINAL)
  Q_PROPERTY(bool documentShown READ documentShown NOTIFY documentChanged FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY documentChanged FINAL)
  Q_PROPERTY(QString unavailable READ unavailable NOTIFY requestChanged FINAL)
  Q_PROPERTY(
      tw::penwright::ControllerHandle* controller READ controller NOTIFY documentChanged FINAL)
  Q_PROPERTY(int fontPixelSize READ fontPixelSize NOTIFY settingsChanged FINAL)
  Q_PROPERTY(int fontSizeIndex READ fontSizeIndex NOTIFY settingsChanged FINAL)
  Q_PROPERTY(bool lineWrap READ lineWrap NOTIFY settingsChanged FINAL)
  // The grammar the text is coloured by: "yaml", "javaScript" or "json".
  Q_PROPERTY(QString language READ language NOTIFY requestChanged FINAL)

 public:
  explicit EditorPageViewModel(QObject* parent = nullptr);
  ~EditorPageViewModel() override;

  EditorRequest* request() const { return request_; }
  void setRequest(EditorRequest* request);
  QString titleText() const { return titleText_; }
  void setTitleText(const QString& text);
  bool titleEditable() const { return request_ && request_->titleEditable; }
  bool readOnly() const { return readOnly_; }
  bool hasSave() const { return request_ && request_->onSave; }
  bool saving() const { return saving_; }
  bool isDirty() const { return dirty_; }
  bool canUndo() const { return canUndo_; }
  bool canRedo() const { return canRedo_; }
  bool documentShown() const { return shown_ != nullptr; }
  bool loading() const { return settled_ && unavailable_.isEmpty() && !shown_; }
  QString unavailable() const { return unavailable_; }
  penwright::ControllerHandle* controller() const { return handle_; }
  int fontPixelSize() const { return fontPixelSize_; }
  int fontSizeIndex() const { return fontSizeIndex_; }
  bool lineWrap() const { return lineWrap_; }
  QString language() const;

  // The push transition has settled: a document that arrived meanwhile is shown now.
  Q_INVOKABLE void routeSettled();
  Q_INVOKABLE void save();
  // Back: true when the page may close now. A changed page asks the caller (its onPop) or the
  // user ("Save the changes?": yes saves first) and emits closeRequested once it may go.
  Q_INVOKABLE bool leave();
  Q_INVOKABLE void undo();
  Q_INVOKABLE void redo();
  Q_INVOKABLE void setFontSize(int index);
  Q_INVOKABLE void toggleLineWrap();

  // Loads a document built by `loader` (the newest load wins).
  void open(EditorRequest::Loader loader);

  static EditorPageAttached* qmlAttachedProperties(QObject* owner);

 signals:
  void requestChanged();
  void titleTextChanged();
  void savingChanged();
  void barChanged();
  void documentChanged();
  void settingsChanged();
  void closeRequested();
  // A save goes ahead: whatever is open over the page (a menu, a dialog) closes first.
  void closeOverlays();

 private:
  void show(std::shared_ptr<penwright::PenwrightDocument> document);
  void syncBar();
  EditorContent content();
  void setSaving(bool saving);
  void answerSave(bool save);
  void close();

  QPointer<EditorRequest> request_;
  QString titleText_;
  bool readOnly_ = true;
  bool saving_ = false;
  bool dirty_ = false, canUndo_ = false, canRedo_ = false;
  bool settled_ = false;
  bool leaving_ = false;
  int generation_ = 0;
  QString unavailable_;
  QPointer<penwright::ControllerHandle> handle_;
  std::shared_ptr<penwright::PenwrightDocument> shown_;
  std::shared_ptr<penwright::PenwrightDocument> pending_;
  int listenerId_ = 0, undoListenerId_ = 0;
  int fontPixelSize_ = 16, fontSizeIndex_ = 0;
  bool lineWrap_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class EditorPageAttached : public OwnerLookup {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tw::views::EditorPageViewModel* model READ pageModel NOTIFY modelChanged FINAL)

 public:
  explicit EditorPageAttached(QObject* owner)
      : OwnerLookup(owner, EditorPageViewModel::staticMetaObject) {}
  EditorPageViewModel* pageModel() const { return static_cast<EditorPageViewModel*>(model()); }
};

}  // namespace tw::views
