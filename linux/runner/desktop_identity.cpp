/*
 * Reads the bundled PNG icons as raw bytes, which then serve two ends: decoded, they become the
 * window icon; unchanged, they are copied into the user's icon theme. Reading, decoding and
 * copying can run on a worker thread, while iconOf() builds pixmaps and belongs on the GUI thread.
 */
#include "desktop_identity.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>

namespace tw::host {

namespace {

QString iconFile() { return QString::fromLatin1(kDesktopName) + QStringLiteral(".png"); }

// Missing, unreadable and empty files all give an empty array, which readBundledIcons() skips.
QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

std::vector<BundledIconFile> readBundledIcons(const QString& iconsDir) {
  std::vector<BundledIconFile> out;
  const QDir hicolor(iconsDir + QStringLiteral("/hicolor"));
  for (const QString& size : hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    const QString relative = size + QStringLiteral("/apps/") + iconFile();
    QByteArray bytes = contentOf(hicolor.filePath(relative));
    if (!bytes.isEmpty()) out.push_back({relative, std::move(bytes)});
  }
  return out;
}

QList<QImage> decodeIcons(const std::vector<BundledIconFile>& files) {
  QList<QImage> images;
  for (const BundledIconFile& file : files) {
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // The header says the size: a large one is never decoded.
    const QSize size = reader.size();
    // A 128x128 icon is kept and a 256x256 one skipped; when the header gives no size, read()
    // decides.
    if (size.isValid() && std::max(size.width(), size.height()) > kLargestWindowIcon) continue;
    QImage image = reader.read();
    if (!image.isNull()) images.push_back(std::move(image));
  }
  return images;
}

QIcon iconOf(const QList<QImage>& images) {
  // Pixmaps added directly: no icon engine or image plug-in is looked up on the GUI thread.
  QIcon icon;
  for (const QImage& image : images) icon.addPixmap(QPixmap::fromImage(image));
  return icon;
}

bool installThemeIcons(const std::vector<BundledIconFile>& files, const QString& dataHome) {
  bool ok = true;
  for (const BundledIconFile& file : files) {
    const QString target = dataHome + QStringLiteral("/icons/hicolor/") + file.relative;
    // An unchanged icon isn't rewritten. A missing target reads as empty and so differs from the
    // bundled bytes, which readBundledIcons() never returns empty.
    if (contentOf(target) == file.bytes) continue;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes to a temporary file and renames it at commit(), so a failed write leaves
    // the old icon in place.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
        !out.commit()) {
      std::fprintf(stderr, "[APP] the icon %s was not installed: %s\n", qPrintable(target),
                   qPrintable(out.errorString()));
      ok = false;
    }
  }
  return ok;
}

QString userDataHome() {
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative value such as "data" is ignored like an unset one.
  if (xdg.startsWith(QLatin1Char('/'))) return xdg;
  return QDir::homePath() + QStringLiteral("/.local/share");
}

}  // namespace tw::host
