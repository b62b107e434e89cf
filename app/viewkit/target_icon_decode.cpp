#include "viewkit/target_icon_decode.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

namespace tw::ui {

QSize iconDrawSize(QSize size) {
  if (size.isEmpty()) return {};
  if (size.width() <= kIconMaxSide && size.height() <= kIconMaxSide) return size;
  return size.scaled(kIconMaxSide, kIconMaxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

namespace {

bool sourceSizeAllowed(QSize size) {
  return size.isValid() && !size.isEmpty() && size.width() <= kIconMaxSourceSide &&
         size.height() <= kIconMaxSourceSide;
}

constexpr std::size_t kSvgMaxDepth = 256;

// One element of the document: what it holds and, for a <use>, the id it draws again.
struct SvgNode {
  std::vector<int> children;
  QString use;
  long weight = 1;  // its own drawing: 1, and a path's or a polygon's segments
};

// About one segment for every six characters of path data ("L12 5 ").
long segmentsOf(const QXmlStreamAttributes& attributes) {
  return (attributes.value(QLatin1String("d")).size() +
          attributes.value(QLatin1String("points")).size()) /
         6;
}

QString hrefOf(const QXmlStreamAttributes& attributes) {
  for (const auto& a : attributes)
    if (a.name() == QLatin1String("href")) return a.value().toString();
  return {};
}

}  // namespace

bool svgWithinBounds(const QByteArray& bytes) {
  if (bytes.size() > kSvgMaxBytes) return false;
  QXmlStreamReader reader(bytes);
  std::vector<SvgNode> nodes;
  std::unordered_map<QString, int> ids;
  std::vector<int> open;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::DTD:
        if (!reader.entityDeclarations().isEmpty()) return false;
        break;
      case QXmlStreamReader::StartElement: {
        if (static_cast<long>(nodes.size()) >= kSvgMaxDrawnElements || open.size() >= kSvgMaxDepth)
          return false;
        const int index = static_cast<int>(nodes.size());
        nodes.emplace_back();
        const QXmlStreamAttributes attributes = reader.attributes();
        nodes.back().weight = 1 + segmentsOf(attributes);
        const QString href = hrefOf(attributes);
        if (reader.name() == QLatin1String("use")) {
          nodes.back().use = href.startsWith(QLatin1Char('#')) ? href.mid(1) : href;
        } else if (reader.name() == QLatin1String("image") && !href.isEmpty() &&
                   !href.startsWith(QLatin1String("data:"))) {
          return false;  // a file or an address: an icon never reads one
        }
        if (const QString id = attributes.value(QLatin1String("id")).toString(); !id.isEmpty())
          ids.emplace(id, index);
        if (!open.empty()) nodes[static_cast<size_t>(open.back())].children.push_back(index);
        open.push_back(index);
        break;
      }
      case QXmlStreamReader::EndElement:
        if (!open.empty()) open.pop_back();
        break;
      default:
        break;
    }
  }
  if (reader.hasError()) return false;
  // Elements and segments drawn, counted with every <use> expanded; a cycle draws nothing more.
  // Each count stops just past the bound, so a bomb's count never overflows.
  std::vector<long> drawn(nodes.size(), -1);
  std::vector<bool> visiting(nodes.size(), false);
  std::size_t depth = 0;
  std::function<long(int)> count = [&](int at) -> long {
    const auto i = static_cast<size_t>(at);
    if (drawn[i] >= 0) return drawn[i];
    if (visiting[i]) return 0;
    // A chain of <use>s deeper than any drawing needs, stopped before the stack is.
    if (depth >= kSvgMaxDepth) return kSvgMaxDrawnElements + 1;
    ++depth;
    visiting[i] = true;
    long total = std::min(nodes[i].weight, kSvgMaxDrawnElements + 1);
    for (const int child : nodes[i].children) {
      total = std::min(total + count(child), kSvgMaxDrawnElements + 1);
      if (total > kSvgMaxDrawnElements) break;
    }
    if (const auto target = ids.find(nodes[i].use);
        total <= kSvgMaxDrawnElements && !nodes[i].use.isEmpty() && target != ids.end())
      total = std::min(total + count(target->second), kSvgMaxDrawnElements + 1);
    visiting[i] = false;
    --depth;
    return drawn[i] = total;
  };
  return nodes.empty() || count(0) <= kSvgMaxDrawnElements;
}

namespace {

QImage decodeSvg(const QByteArray& bytes) {
  if (!svgWithinBounds(bytes)) return {};
  QSvgRenderer renderer(bytes);
  if (!renderer.isValid()) return {};
  QSize natural = renderer.defaultSize();
  if (natural.isEmpty()) natural = QSize(kIconMaxSide, kIconMaxSide);
  // A vector is drawn at the largest size an icon takes, whatever it claims.
  const QSize size = natural.scaled(kIconMaxSide, kIconMaxSide, Qt::KeepAspectRatio);
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

QImage decodeIconImage(const QByteArray& bytes, bool svg) {
  if (bytes.isEmpty()) return {};
  if (svg) return decodeSvg(bytes);
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // A vector text under a raster name is held to the vector bounds, not drawn by the plugin.
  if (const QByteArray format = reader.format(); format == "svg" || format == "svgz")
    return format == "svg" ? decodeSvg(bytes) : QImage();
  reader.setAllocationLimit(64);     // MiB, a second guard behind the header check
  const QSize size = reader.size();  // from the header only
  if (!sourceSizeAllowed(size)) return {};
  const QSize draw = iconDrawSize(size);
  if (draw != size) reader.setScaledSize(draw);
  QImage image = reader.read();
  if (image.isNull()) return {};
  if (image.size() != draw)
    image = image.scaled(draw, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}

}  // namespace tw::ui
