// CompletionPopupModel: the completion popup's view model. It runs the completion of one
// editor's controller (the source chosen by the request's language and context) and gives the
// popup its rows, highlight and place beside the caret.
//
// For the page (EditorPage.qml) and the text area:
//   CompletionPopupModel {
//       controller: vm.controller; request: vm.request; readOnly: vm.readOnly
//       focused: editor.area.activeFocus
//       caretRect: editor.area.caretRect            // in the popup's parent's coordinates
//       areaSize: Qt.size(editor.width, editor.height); topInset: editor.topPadding
//       fontPixelSize: vm.fontPixelSize
//   }
//   CompletionPopup { model: completionModel }      // shows while `active`
// Keys, from the text area's own key handling (C++ may call completion() directly):
//   typed(text) after text input; moveSelection(-1 / +1) for Up / Down; accept(-1) for Enter
//   and Tab, which returns the edit it made ({start, end, text} and, for a snippet, "snippet"
//   with its body, applied through the snippet hook when one is set); close() for Escape.
// requestSuggestions() restarts the 200 ms pause by hand; every change of the controller does
// so already. Suggestions never come per key stroke.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "penwright/code_area/controller_handle.h"
#include "penwright/completion/controller_completion.h"
#include "record/record.h"
#include "ui/kit/typed_list_model.h"
#include "views/shared/editor_requests.h"

namespace tw::views {

// One row of the popup: the label and detail as shown, the label's measured width, and
// whether the detail fits beside it.
struct CompletionRow {
  std::string key;
  QString label;
  QString detail;
  double labelWidth = 0;
  bool showDetail = false;
  bool operator==(const CompletionRow&) const = default;

  static constexpr std::string_view recordName = "CompletionRow";
  template <class Self = CompletionRow>
  static const auto& fields() {
    static const auto table = std::make_tuple(
        field("key", &Self::key), field("label", &Self::label), field("detail", &Self::detail),
        field("labelWidth", &Self::labelWidth), field("showDetail", &Self::showDetail));
    return table;
  }
};

class CompletionPopupModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tw::penwright::ControllerHandle* controller READ controller WRITE setController NOTIFY
                 controllerChanged FINAL)
  Q_PROPERTY(
      tw::views::EditorRequest* request READ request WRITE setRequest NOTIFY requestChanged FINAL)
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY requestChanged FINAL)
  Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY focusedChanged FINAL)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT FINAL)
  Q_PROPERTY(bool active READ active NOTIFY suggestionsChanged FINAL)
  Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged FINAL)
  Q_PROPERTY(QRectF caretRect READ caretRect WRITE setCaretRect NOTIFY placeChanged FINAL)
  Q_PROPERTY(QSizeF areaSize READ areaSize WRITE setAreaSize NOTIFY placeChanged FINAL)
  Q_PROPERTY(double topInset READ topInset WRITE setTopInset NOTIFY placeChanged FINAL)
  Q_PROPERTY(int fontPixelSize READ fontPixelSize WRITE setFontPixelSize NOTIFY fontChanged FINAL)
  Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontChanged FINAL)
  Q_PROPERTY(double rowExtent READ rowExtent NOTIFY fontChanged FINAL)
  Q_PROPERTY(double detailPixelSize READ detailPixelSize NOTIFY fontChanged FINAL)
  Q_PROPERTY(double popupX READ popupX NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double popupY READ popupY NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double popupWidth READ popupWidth NOTIFY layoutChanged FINAL)
  Q_PROPERTY(double popupHeight READ popupHeight NOTIFY layoutChanged FINAL)

 public:
  explicit CompletionPopupModel(QObject* parent = nullptr);
  ~CompletionPopupModel() override;

  penwright::ControllerHandle* controller() const { return handle_; }
  void setController(penwright::ControllerHandle* handle);
  EditorRequest* request() const { return request_; }
  void setRequest(EditorRequest* request);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  bool focused() const { return focused_; }
  void setFocused(bool focused);
  QAbstractItemModel* rows() const { return rows_; }
  bool active() const { return active_; }
  int selectedIndex() const { return selectedIndex_; }
  QRectF caretRect() const { return caret_; }
  void setCaretRect(QRectF rect);
  QSizeF areaSize() const { return area_; }
  void setAreaSize(QSizeF size);
  double topInset() const { return topInset_; }
  void setTopInset(double inset);
  int fontPixelSize() const { return fontPixelSize_; }
  void setFontPixelSize(int size);
  QString fontFamily() const { return fontFamily_; }
  void setFontFamily(const QString& family);
  double rowExtent() const;
  double detailPixelSize() const;
  double popupX() const { return x_; }
  double popupY() const { return y_; }
  double popupWidth() const { return width_; }
  double popupHeight() const { return height_; }

  // The completion it runs; null without a controller.
  penwright::PenwrightControllerCompletion* completion() const { return completion_.get(); }

  Q_INVOKABLE void requestSuggestions();
  Q_INVOKABLE void typed(const QString& text);
  Q_INVOKABLE void moveSelection(int step);
  // -1: the highlighted row. An empty map when nothing was accepted.
  Q_INVOKABLE QVariantMap accept(int index);
  Q_INVOKABLE void close();
  // The list's content offset that keeps the highlighted row in view.
  Q_INVOKABLE double revealOffset(double current, double viewportHeight) const;

 signals:
  void controllerChanged();
  void requestChanged();
  void focusedChanged();
  void suggestionsChanged();
  void selectedIndexChanged();
  // The caret, the area or its inset moved.
  void placeChanged();
  void fontChanged();
  // The popup's place or size changed (only then).
  void layoutChanged();

 private:
  // Measures the rows again: only for a new list or a new font.
  void rebuild();
  void reconfigure();
  void refresh();
  // Places the popup; true when its width changed (the rows' details are then updated).
  bool relayout();
  void updateShownDetails();

  QPointer<penwright::ControllerHandle> handle_;
  QPointer<EditorRequest> request_;
  std::unique_ptr<penwright::PenwrightControllerCompletion> completion_;
  ui::TypedListModel<CompletionRow>* rows_;
  bool readOnly_ = false;
  bool focused_ = true;
  bool active_ = false;
  int selectedIndex_ = -1;
  QRectF caret_;
  QSizeF area_;
  double topInset_ = 0;
  int fontPixelSize_ = 16;
  QString fontFamily_ = QStringLiteral("JetBrainsMono");
  // The list last measured, and its rows' widths.
  std::vector<penwright::PenwrightSuggestion> measured_;
  std::vector<double> labelWidths_;
  std::vector<double> detailWidths_;
  double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace tw::views
