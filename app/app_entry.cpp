#include "app_entry.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>

namespace tarnwick {

bool appMain(HostContext& host)
{
    QQuickView* view = host.view;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setTitle(QStringLiteral("Tarnwick"));
    view->setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/qml/Main.qml")));
    if (view->status() != QQuickView::Ready)
        return false;
    view->show();
    return true;
}

}  // namespace tarnwick
