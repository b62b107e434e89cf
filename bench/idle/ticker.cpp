// A Qt Quick hello-world whose one text changes once a second, the floor of the idle benchmark:
// a window of the size given (width height) that runs until it is ended.
#include <QGuiApplication>
#include <QQuickView>
#include <QUrl>

#include <cstdlib>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(argc > 2 ? std::atoi(argv[1]) : 960, argc > 2 ? std::atoi(argv[2]) : 640);
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/BenchIdleTicker/Tick.qml")));
  view.show();
  return app.exec();
}
