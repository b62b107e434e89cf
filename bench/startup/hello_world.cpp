// A Qt Quick hello-world, the floor of the start-up benchmark: one view of the runner's size that
// writes the monotonic time of its first swapped frame and its resident memory to stdout and
// quits.
#include <QGuiApplication>
#include <QQuickView>
#include <QUrl>

#include <atomic>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(960, 640);
  // Timed as the runner times its frames: the first frame whose sync saw the root, at its swap
  // on the thread that swaps it.
  static std::atomic<bool> rootSynced{false}, told{false};
  QObject::connect(
      &view, &QQuickWindow::afterSynchronizing, &view,
      [&view] {
        if (view.rootObject()) rootSynced = true;
      },
      Qt::DirectConnection);
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [&view] {
        if (!rootSynced || told.exchange(true)) return;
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
        QMetaObject::invokeMethod(
            &view, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
      },
      Qt::DirectConnection);
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/BenchStartupHello/Hello.qml")));
  view.show();
  return app.exec();
}
