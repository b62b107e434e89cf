// RecordingDialogs: the dialog port's test double. Every dialog is recorded as shown; an alert
// closes at once, any other stays open until the test answers it (oldest first), or is answered
// at once from `queued` answers.
// Put it in a container (dialogPortProvider) and every view model of that container asks here.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/promise.h"
#include "platform/state/container.h"
#include "ui/form/list_entry_form.h"
#include "viewkit/dialog_port.h"
#include "viewkit/map_entry_form.h"

namespace tw::test {

class RecordingDialogs final : public ui::DialogPort {
 public:
  enum class Kind { ask, alert, input, choose, qrCode, pickRow, listEntry, mapEntry };
  struct Shown {
    Kind kind = Kind::ask;
    QString title;
    QString text;  // the message, the input's starting value, or the QR code's text
    QString confirm;
    bool destructive = false;
    QStringList options;
    // For a row pick: the rows and the row action's label.
    QAbstractItemModel* rows = nullptr;
    QString rowAction;
    // For an entry dialog: the editor's form, which the test fills as the dialog would.
    std::shared_ptr<QObject> form;
    std::function<QString(const QString&)> validator;
    // For an input: the value its Reset offers, and the unit after its field.
    std::optional<QString> resetValue;
    // For an input with a slow check: the check, and the hint inside its field.
    std::function<async::Future<QString>(const QString&)> submit;
    QString hint;
    QString suffix;
  };

  // A fresh double and the override that puts it in a container.
  static std::shared_ptr<RecordingDialogs> make() { return std::make_shared<RecordingDialogs>(); }
  static state::Override in(std::shared_ptr<RecordingDialogs> port) {
    return ui::dialogPortProvider.overrideWithValue(std::move(port));
  }

  std::vector<Shown> shown;
  // Answers taken in order by the next dialogs (as answer() takes them); empty: they stay open.
  std::deque<QVariant> queued;

  // Answers the oldest open dialog: for ask a bool, for input a string (invalid: cancelled), for
  // choose an index (invalid: dismissed), for an entry dialog true once its form accepted. False
  // when none is open.
  bool answer(const QVariant& result = QVariant()) {
    if (open_.empty()) return false;
    auto promise = open_.front();
    open_.pop_front();
    promise.setValue(result);
    return true;
  }
  // Dismisses every open dialog, as a window's closeAll does.
  void closeAll() override {
    ++closedAll;
    while (answer()) {
    }
  }
  int closedAll = 0;
  int openCount() const { return static_cast<int>(open_.size()); }
  // The texts of the dialogs of one kind shown so far; alerts as "title: text".
  QStringList texts(Kind kind = Kind::ask) const {
    QStringList out;
    for (const Shown& s : shown)
      if (s.kind == kind) out << (kind == Kind::alert ? s.title + ": " + s.text : s.text);
    return out;
  }
  QStringList alerts() const { return texts(Kind::alert); }
  // The double in a container, when one is there.
  static std::shared_ptr<RecordingDialogs> of(state::Container& c) {
    return std::dynamic_pointer_cast<RecordingDialogs>(c.read(ui::dialogPortProvider));
  }

  async::Future<bool> ask(const ui::Question& q) override {
    Shown s = made(Kind::ask, q.title, q.text);
    s.confirm = q.confirm;
    s.destructive = q.destructive;
    return show(std::move(s)).then([](const QVariant& r) { return ui::confirmed(r); });
  }
  // Alerts have nothing to answer: recorded, and closed at once.
  async::Future<void> alert(const QString& title, const QString& text) override {
    shown.push_back(made(Kind::alert, title, text));
    return async::makeReadyFuture();
  }
  async::Future<std::optional<QString>> input(const ui::InputRequest& r) override {
    Shown s = made(Kind::input, r.title, r.value);
    s.validator = r.validator;
    s.resetValue = r.resetValue;
    s.submit = r.submit;
    s.hint = r.hint;
    s.confirm = r.confirm;
    s.suffix = r.suffix;
    return show(std::move(s)).then([](const QVariant& v) -> std::optional<QString> {
      if (v.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
      return v.toString();
    });
  }
  async::Future<std::optional<int>> choose(const ui::Choice& c) override {
    Shown s = made(Kind::choose, c.title);
    s.options = c.options;
    return show(std::move(s)).then([n = c.options.size()](const QVariant& v) -> std::optional<int> {
      bool ok = false;
      const int i = v.toInt(&ok);
      if (!v.isValid() || !ok || i < 0 || i >= n) return std::nullopt;
      return i;
    });
  }
  // A QR code has nothing to answer: recorded, and closed at once.
  async::Future<void> qrCode(const ui::QrCode& code) override {
    shown.push_back(made(Kind::qrCode, code.title, code.text));
    return async::makeReadyFuture();
  }
  // Answered with a row's key (a string); anything else is a cancel.
  async::Future<std::optional<QString>> pickRow(const ui::RowPick& pick) override {
    Shown s = made(Kind::pickRow, pick.title, pick.text);
    s.rows = pick.rows;
    s.rowAction = pick.rowAction;
    return show(std::move(s)).then([](const QVariant& v) -> std::optional<QString> {
      if (v.metaType() != QMetaType::fromType<QString>()) return std::nullopt;
      return v.toString();
    });
  }
  async::Future<bool> listEntry(std::shared_ptr<ui::ListEntryForm> form) override {
    return showForm(Kind::listEntry, std::move(form));
  }
  async::Future<bool> mapEntry(std::shared_ptr<ui::MapEntryForm> form) override {
    return showForm(Kind::mapEntry, std::move(form));
  }
  // The form of the newest entry dialog of this kind, while it is the newest dialog shown.
  template <class Form>
  Form* lastForm(Kind kind) const {
    if (shown.empty() || shown.back().kind != kind) return nullptr;
    return qobject_cast<Form*>(shown.back().form.get());
  }

 private:
  static Shown made(Kind kind, QString title = {}, QString text = {}) {
    Shown s;
    s.kind = kind;
    s.title = std::move(title);
    s.text = std::move(text);
    return s;
  }
  async::Future<bool> showForm(Kind kind, std::shared_ptr<QObject> form) {
    Shown s = made(kind);
    s.form = std::move(form);
    return show(std::move(s)).then([](const QVariant& r) { return ui::confirmed(r); });
  }
  async::Future<QVariant> show(Shown s) {
    shown.push_back(std::move(s));
    async::Promise<QVariant> p;
    auto f = p.future();
    if (!queued.empty()) {
      p.setValue(queued.front());
      queued.pop_front();
    } else {
      open_.push_back(p);
    }
    return f;
  }

  std::deque<async::Promise<QVariant>> open_;
};

}  // namespace tw::test
