/*
 * Shows the toolkit's QML dialogs above the context item's window and gives their answers back as
 * typed futures. The asking methods build a property map and pass it to openFile, which makes a
 * component, shows it as a route and lets watch turn the route's end into a QVariant. A
 * continuation then converts that value. An invalid QVariant stands for a dismissal, and a dialog
 * that could not open ends the same way, so callers handle both alike. dialogPortFor chooses who
 * answers: the container's port, else a WindowDialogs over the item, else a port whose futures
 * fail.
 */
#include "viewkit/window_dialogs.h"

#include <QAbstractItemModel>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>
#include <stdexcept>

#include "base/compact_error.h"
#include "platform/async/promise.h"
#include "ui/form/list_entry_form.h"
#include "ui/dialog/alert_route.h"
#include "ui/dialog/popups.h"
#include "ui/popup/common_popup_route.h"
#include "ui/popup/popup_layer.h"
#include "viewkit/map_entry_form.h"

namespace tw::ui {

Q_LOGGING_CATEGORY(lcDialogs, "tarnwick.ui.dialogs")

namespace {

const char kQuestion[] = "qrc:/qt/qml/Tarnwick/ViewKit/QuestionDialog.qml";
const char kChoice[] = "qrc:/qt/qml/Tarnwick/ViewKit/ChoiceDialog.qml";
const char kInput[] = "qrc:/qt/qml/Tarnwick/Ui/InputDialog.qml";
const char kQrCode[] = "qrc:/qt/qml/Tarnwick/ViewKit/QrCodeDialog.qml";
const char kRowPick[] = "qrc:/qt/qml/Tarnwick/ViewKit/RowPickDialog.qml";
const char kEntry[] = "qrc:/qt/qml/Tarnwick/ViewKit/EntryDialog.qml";
const char kMapEntry[] = "qrc:/qt/qml/Tarnwick/ViewKit/MapEntryDialog.qml";

// Completes with the route's result; a dialog that could not open counts as dismissed.
async::Future<QVariant> watch(AlertRoute* route) {
  async::Promise<QVariant> promise;
  if (!route) {
    promise.setValue(QVariant());
    return promise.future();
  }
  QObject::connect(route, &AlertRoute::finished, route,
                   [promise](const QVariant& result) { promise.setValue(result); });
  // A route torn down with its window never finishes: the answer is a dismissal then.
  QObject::connect(route, &QObject::destroyed, [promise] { promise.setValue(QVariant()); });
  return promise.future();
}

}  // namespace

void InputSubmit::run(const QString& text) {
  // The check may end after the dialog is gone and the script engine has collected this object.
  // The QPointer is null then and the late answer is dropped.
  QPointer<InputSubmit> self(this);
  async::Future<QString> answer;
  // A check that throws before it returns a future becomes a failed future, so both kinds of
  // failure reach the one catchError below and the dialog still gets an answer.
  try {
    answer = submit_(text);
  } catch (...) {
    answer = async::makeFailedFuture<QString>(std::current_exception());
  }
  answer
      .then([self](const QString& problem) {
        if (self) emit self->answered(problem);
      })
      .catchError([self](std::exception_ptr e) {
        if (self) emit self->answered(QString::fromStdString(compactError(e)));
      })
      .ignore();
}

// The dialog gets only a raw pointer. The continuation's copy of `form` is what keeps the object
// alive until the dialog has answered, and explicit C++ ownership stops the engine from deleting
// an object the shared_ptr will delete.
async::Future<bool> WindowDialogs::openForm(const QString& url, std::shared_ptr<QObject> form) {
  QQmlEngine::setObjectOwnership(form.get(), QQmlEngine::CppOwnership);
  return openFile(url, {{QStringLiteral("form"), QVariant::fromValue(form.get())}})
      .then([form](const QVariant& r) { return confirmed(r); });
}

async::Future<bool> WindowDialogs::listEntry(std::shared_ptr<ListEntryForm> form) {
  return openForm(kEntry, std::move(form));
}

async::Future<bool> WindowDialogs::mapEntry(std::shared_ptr<MapEntryForm> form) {
  return openForm(kMapEntry, std::move(form));
}

async::Future<QVariant> WindowDialogs::openFile(const QString& url, QVariantMap properties) {
  // context_ turns null when the page is destroyed, so a port that outlives its page answers with
  // a dismissal instead of touching a dead item.
  QQmlEngine* engine = context_ ? qmlEngine(context_) : nullptr;
  if (!engine) {
    qCWarning(lcDialogs) << "The page has no QML engine, so no dialog is shown";
    return async::makeReadyFuture(QVariant());
  }
  // The page is the component's parent until a route takes it over. The failure paths below delete
  // it at once, or failed components would pile up for as long as the page lives.
  auto* component = new QQmlComponent(engine, QUrl(url), context_);
  if (component->isError()) {
    qCWarning(lcDialogs) << component->errorString();
    component->deleteLater();
    return async::makeReadyFuture(QVariant());
  }
  Popups popups;
  AlertRoute* route = popups.showFloatingDialog(context_, component, properties);
  if (!route) {
    component->deleteLater();
    return async::makeReadyFuture(QVariant());
  }
  // The component goes with its showing.
  component->setParent(route);
  return watch(route);
}

// Works on the lists findChildren returns, so a route that leaves the layer during the loop does
// not disturb the iteration. Routes already closing are passed over, so none is told to close
// twice.
void WindowDialogs::closeAll() {
  PopupLayer* layer = context_ ? PopupLayer::of(context_) : nullptr;
  if (!layer) return;
  // The layer owns its routes; each closes itself and leaves the layer when its closing ends.
  for (auto* dialog : layer->findChildren<AlertRoute*>(Qt::FindDirectChildrenOnly))
    if (!dialog->closing()) dialog->close();
  for (auto* popup : layer->findChildren<CommonPopupRoute*>(Qt::FindDirectChildrenOnly))
    if (!popup->closing()) popup->pop();
}

async::Future<bool> WindowDialogs::ask(const Question& q) {
  QVariantMap properties{
      {"title", q.title}, {"message", q.text}, {"question", true}, {"destructive", q.destructive}};
  // An empty label is left out of the map rather than passed on, so the dialog keeps its own value
  // for the property. input() treats its optional texts the same way.
  if (!q.confirm.isEmpty()) properties.insert("confirmText", q.confirm);
  return openFile(kQuestion, properties).then([](const QVariant& r) { return confirmed(r); });
}

async::Future<void> WindowDialogs::alert(const QString& title, const QString& text) {
  return openFile(kQuestion, {{"title", title}, {"message", text}, {"question", false}})
      .then([](const QVariant&) {});
}

async::Future<std::optional<QString>> WindowDialogs::input(const InputRequest& request) {
  QVariantMap properties{
      {"title", request.title},         {"value", request.value},
      {"labelText", request.label},     {"hintText", request.hint},
      {"maxLength", request.maxLength}, {"inputMethodHints", request.inputMethodHints}};
  if (request.resetValue) properties.insert("resetValue", *request.resetValue);
  properties.insert("minLines", request.minLines);
  properties.insert("cancelOffered", request.cancelOffered);
  properties.insert("secret", request.secret);
  if (!request.confirm.isEmpty()) properties.insert("confirmText", request.confirm);
  if (!request.suffix.isEmpty()) properties.insert("suffixText", request.suffix);
  // Both checks need an engine for their script side. Without one they are skipped, which loses
  // nothing: openFile makes the same test and shows no dialog.
  QQmlEngine* engine = context_ ? qmlEngine(context_) : nullptr;
  if (request.validator && engine) {
    // The dialog calls its validator as a script function; this one asks the C++ check.
    auto* check = new InputCheck(request.validator, nullptr);
    // The object has no parent, so the garbage collector frees it. The closure made below holds
    // it, and it therefore lives as long as the dialog can still call the validator. A call with
    // "ab" runs check("ab") and so request.validator("ab").
    QQmlEngine::setObjectOwnership(check, QQmlEngine::JavaScriptOwnership);
    const QJSValue wrap = engine->evaluate(QStringLiteral(
        "(function (check) { return function (text) { return check.check(text) } })"));
    properties.insert("validator", QVariant::fromValue(wrap.call({engine->newQObject(check)})));
  }
  if (request.submit && engine) {
    auto* submit = new InputSubmit(request.submit, nullptr);
    QQmlEngine::setObjectOwnership(submit, QQmlEngine::JavaScriptOwnership);
    // Handed over as an object and not as a function, because the answer comes later through a
    // signal and not as a return value.
    properties.insert("submitter", QVariant::fromValue<QObject*>(submit));
  }
  return openFile(kInput, properties).then([](const QVariant& r) -> std::optional<QString> {
    // The type is tested, not the text: an accepted empty input is a QString and comes back as "",
    // while a dismissal is an invalid QVariant and gives nullopt. toString() alone would make both
    // empty.
    if (r.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
    return r.toString();
  });
}

async::Future<std::optional<int>> WindowDialogs::choose(const Choice& choice) {
  // The count is copied into the continuation because `choice` is the caller's reference and may
  // be gone when the user answers. With three options, 0 to 2 are passed on, while 3, -1 or a
  // value that is no number gives nullopt.
  return openFile(kChoice, {{"title", choice.title}, {"options", choice.options}})
      .then([n = choice.options.size()](const QVariant& r) -> std::optional<int> {
        bool ok = false;
        const int index = r.toInt(&ok);
        if (!r.isValid() || !ok || index < 0 || index >= n) return std::nullopt;
        return index;
      });
}

async::Future<void> WindowDialogs::qrCode(const QrCode& code) {
  return openFile(kQrCode,
                  {{"title", code.title}, {"qrText", code.text}, {"footnote", code.footnote}})
      .then([](const QVariant&) {});
}

// The rows model goes over as a bare pointer and nothing here holds it, so the caller keeps it
// alive until the future completes.
async::Future<std::optional<QString>> WindowDialogs::pickRow(const RowPick& pick) {
  return openFile(kRowPick, {{"title", pick.title},
                             {"message", pick.text},
                             {"rows", QVariant::fromValue<QObject*>(pick.rows)},
                             {"rowAction", pick.rowAction}})
      .then([](const QVariant& r) -> std::optional<QString> {
        if (r.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
        return r.toString();
      });
}

namespace {

// Where no container and no page tell where a dialog goes: said, and answered as a failure.
class MissingDialogs final : public DialogPort {
 public:
  // Returns a future that has already failed instead of throwing, so a caller's usual catchError
  // sees the problem.
  template <class T>
  static async::Future<T> fail() {
    qCWarning(lcDialogs) << "A dialog was asked for where no page and no dialog port are";
    async::Promise<T> p;
    p.setException(std::logic_error("Dialogs are not available here"));
    return p.future();
  }
  async::Future<bool> ask(const Question&) override { return fail<bool>(); }
  async::Future<void> alert(const QString&, const QString&) override { return fail<void>(); }
  async::Future<std::optional<QString>> input(const InputRequest&) override {
    return fail<std::optional<QString>>();
  }
  async::Future<std::optional<int>> choose(const Choice&) override {
    return fail<std::optional<int>>();
  }
  async::Future<void> qrCode(const QrCode&) override { return fail<void>(); }
  async::Future<std::optional<QString>> pickRow(const RowPick&) override {
    return fail<std::optional<QString>>();
  }
  async::Future<bool> listEntry(std::shared_ptr<ListEntryForm>) override { return fail<bool>(); }
  async::Future<bool> mapEntry(std::shared_ptr<MapEntryForm>) override { return fail<bool>(); }
  void closeAll() override {}
};

}  // namespace

// Null by default, which dialogPortFor takes as "no port here" and moves on to the item.
const state::Provider<std::shared_ptr<DialogPort>> dialogPortProvider(
    "dialogPortProvider", state::Lifetime::keepAlive,
    [](state::Ref&) { return std::shared_ptr<DialogPort>(); });

// The container's port wins even when an item is given. The result is never null, so callers can
// use it without a test.
std::shared_ptr<DialogPort> dialogPortFor(state::Container* container, QQuickItem* item) {
  if (container)
    if (std::shared_ptr<DialogPort> port = container->read(dialogPortProvider)) return port;
  if (item) return std::make_shared<WindowDialogs>(item);
  return std::make_shared<MissingDialogs>();
}

}  // namespace tw::ui

#include "moc_window_dialogs.cpp"
