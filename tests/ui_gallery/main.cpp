// The toolkit gallery: one page of components in one window, light or dark, left-to-right or
// right-to-left, at a chosen width; optionally saved as a screenshot.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

#include "l10n/app_localizations.h"
#include "platform/async/qt_scheduler.h"
#include "viewkit/texts_locale_feed.h"

Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // The popups' and dialogs' timers run on the thread's scheduler, as under the run.
  tw::async::QtScheduler scheduler;
  // Pages show catalog texts; the gallery speaks English.
  tw::AppLocalizations::load(tw::l10n::Locale{"en", "", ""});
  tw::ui::feedTextsFromGlobalState();
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption dark("dark", "Dark schemes.");
  const QCommandLineOption rtl("rtl", "Right-to-left layout.");
  const QCommandLineOption width("width", "Window width.", "N", "1200");
  const QCommandLineOption screenshot("screenshot", "Save a screenshot and quit.", "out.png");
  const QCommandLineOption page("page", "Gallery page (a Gallery<Page>.qml file).", "name",
                                "Basics");
  parser.addOptions({dark, rtl, width, screenshot, page});
  parser.process(app);

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  // Any QML warning fails the run, so the screenshot tests catch broken pages.
  bool warned = false;
  QObject::connect(&engine, &QQmlApplicationEngine::warnings,
                   [&warned](const QList<QQmlError>& list) {
                     warned = true;
                     for (const auto& e : list)
                       std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
                   });
  engine.setInitialProperties({{"dark", parser.isSet(dark)},
                               {"rtl", parser.isSet(rtl)},
                               {"page", parser.value(page)},
                               {"galleryWidth", parser.value(width).toInt()}});
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/Gallery/GalleryWindow.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().front());
  if (!window) return 1;
  if (parser.isSet(screenshot)) {
    const QString out = parser.value(screenshot);
    // Time for entering rows and cross-fades to settle on a slow software renderer.
    QTimer::singleShot(2000, window, [window, out] {
      const QImage image = window->grabWindow();
      if (image.isNull() || !image.save(out)) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(out));
        QCoreApplication::exit(1);
        return;
      }
      std::printf("saved %s (%dx%d)\n", qPrintable(out), image.width(), image.height());
      QCoreApplication::quit();
    });
  }
  const int rc = app.exec();
  return warned ? 2 : rc;
}
