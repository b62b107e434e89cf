// TipDialog: a confirm-or-cancel question shown by the root view, answered through a future.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/async/promise.h"

namespace tw {

class TipDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY requested)
    Q_PROPERTY(QString text READ text NOTIFY requested)
    Q_PROPERTY(QString confirmText READ confirmText CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)

public:
    explicit TipDialog(QObject* parent = nullptr);
    ~TipDialog() override;

    // A second question while one is open answers the first with false.
    async::Future<bool> ask(QString title, QString text);
    // The view's answer: true only for the confirm button; dismissing answers false.
    Q_INVOKABLE void answer(bool confirmed);

    QString title() const { return title_; }
    QString text() const { return text_; }
    QString confirmText() const;
    QString cancelText() const;

signals:
    void requested();

private:
    QString title_, text_;
    std::optional<async::Promise<bool>> pending_;
};

}  // namespace tw
