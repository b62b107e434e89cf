// A Qt Quick hello-world, the floor of the start-up benchmark: one view of the runner's size that
// writes the monotonic time of its first swapped frame and its resident memory to stdout and
// quits.
#include <QGuiApplication>
#include <QQuickView>
#include <QUrl>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(960, 640);
  QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [] {
    static bool told = false;
    if (told) return;
    told = true;
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    long kb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
      std::fclose(f);
    }
    std::printf("first-frame %lld Hello.qml %ld\n",
                static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec, kb);
    std::fflush(stdout);
    QCoreApplication::quit();
  });
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/BenchStartupHello/Hello.qml")));
  view.show();
  return app.exec();
}
