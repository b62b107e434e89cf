// TargetIcon in QML: a data-URI icon and a downloaded one drawn, monograms for names without
// icons (an emoji stays whole), the placeholder for no name, and a local-file text refused
// without a fetch; review screenshots in light, dark, compact and mirrored.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include "platform/async/installed.h"
#include "platform/async/worker_pool.h"
#include "providers/icons/target_icons.h"
#include "support/view_fixture.h"
#include "viewkit/target_icon_image.h"

// Shows the icon item in QML in each of its states and takes a screenshot for four mixes of size,
// theme and direction. Each run has its own store, cache directory and view; it waits until the
// remote icons are drawn, then compares status and monogram item by item and checks what was
// fetched. The plugin imports link the QML modules in statically and stand outside the namespace,
// as the macro needs.
Q_IMPORT_QML_PLUGIN(TarnwickViewKitPlugin)
Q_IMPORT_QML_PLUGIN(TarnwickUiPlugin)

namespace tw::ui {
namespace {

// A disc 160 px wide, centred in a 256 px square by the margin of 48. It is larger than an icon
// may be drawn, so decoding has to scale it down.
QByteArray picture(QColor a, QColor b) {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(a);
  QPainter p(&image);
  p.setBrush(b);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRect(48, 48, 160, 160));
  // The painter is ended before the image is saved, so all drawing is in the image by then.
  p.end();
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

// The icon reaches the host's property through two parents, first the Flow and then the Rectangle.
// The remote item and the list's delegate share one address on purpose: the test expects a single
// fetch for both.
constexpr char kHost[] =
    "import QtQuick\n"
    "import Tarnwick.Ui\n"
    "import Tarnwick.ViewKit\n"
    "Rectangle {\n"
    "  property string pictureIcon\n"
    "  color: Theme.colors.surface\n"
    "  Flow {\n"
    "    anchors.fill: parent; anchors.margins: 16; spacing: 16\n"
    "    TargetIcon { objectName: 'data'; icon: parent.parent.pictureIcon; name: 'HK'; size: 48 }\n"
    "    TargetIcon { objectName: 'remote'; icon: 'https://icons.example/jp.png'; name: 'JP';"
    " size: 48 }\n"
    "    TargetIcon { objectName: 'monogram'; name: 'hong kong'; size: 48 }\n"
    "    TargetIcon { objectName: 'emoji'; name: '\U0001F680'; size: 48 }\n"
    "    TargetIcon { objectName: 'refused'; icon: 'file:///etc/passwd'; name: 'tokyo';"
    " size: 48 }\n"
    "    TargetIcon { objectName: 'placeholder'; size: 48 }\n"
    "    TargetIcon { objectName: 'small'; name: '\u00e9t\u00e9'; size: 24 }\n"
    "    ListView {\n"
    "      width: 48; height: 48; model: 1\n"
    "      delegate: TargetIcon { objectName: 'delegate'; icon: 'https://icons.example/jp.png';"
    " size: 48 }\n"
    "    }\n"
    "  }\n"
    "}\n";

// Looks at direct children only, so it relies on the image being placed right under the icon item.
// It gives null when there is none.
TargetIconImage* imageOf(QQuickItem* icon) {
  for (QQuickItem* child : icon->childItems())
    if (auto* image = qobject_cast<TargetIconImage*>(child)) return image;
  return nullptr;
}

TEST(TargetIconViews, ScreenshotsOfEveryState) {
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir temp;
  struct Shot {
    const char* name;
    QSize size;
    bool dark, rtl;
  };
  const std::vector<Shot> shots = {{"target-icons", {480, 160}, false, false},
                                   {"target-icons", {480, 160}, true, false},
                                   {"target-icons-compact", {220, 260}, false, false},
                                   {"target-icons", {480, 160}, false, true}};
  const QString data = QStringLiteral("data:image/png;base64,") +
                       QString::fromLatin1(picture(QColor("#1e88e5"), Qt::white).toBase64());
  int run = 0;
  for (const Shot& s : shots) {
    // Declared before the view and the store because the fetcher writes to it by reference, so it
    // has to outlive both.
    std::vector<std::string> fetched;
    // With a shared directory, a later run could find the picture on disk and fetch nothing, and
    // the check on the fetched addresses would fail.
    const std::string cacheDir = "cache-" + std::to_string(run++);
    auto store = std::make_shared<TargetIconStore>(std::make_shared<IconFileCache>(
        IconFileCache::Options{std::filesystem::path(temp.path().toStdString()) / cacheDir},
        [&fetched](const std::string& url) {
          fetched.push_back(url);
          return async::makeReadyFuture(picture(QColor("#e53935"), QColor("#fdd835")));
        }));
    tw::test::ViewFixture f({targetIconStoreProvider.overrideWithValue(store)}, s.size);
    ASSERT_TRUE(f.load(kHost, {{"pictureIcon", data}}));
    f.setDark(s.dark);
    f.setRightToLeft(s.rtl);
    // Decoding runs on real worker threads, so the wait is by condition, for up to 10 seconds. The
    // delegate is made by the list and may not exist yet, hence the check that it is there before
    // its status is read.
    ASSERT_TRUE(f.pumpUntil(
        [&] {
          return imageOf(f.find("remote"))->status() == TargetIconImage::Status::Ready &&
                 f.find("delegate") &&
                 imageOf(f.find("delegate"))->status() == TargetIconImage::Status::Ready;
        },
        std::chrono::seconds(10)));
    f.settle();
    struct Expect {
      const char* item;
      TargetIconImage::Status status;
      const char* monogram;
    };
    // The monogram follows the name even when a picture is drawn: "HK" gives H beside a ready
    // icon. Accented letters are put in upper case too, an emoji alone is kept whole, and an item
    // without a name has an empty monogram.
    const std::vector<Expect> expected = {
        {"data", TargetIconImage::Status::Ready, "H"},
        {"remote", TargetIconImage::Status::Ready, "J"},
        {"monogram", TargetIconImage::Status::Fallback, "H"},
        {"emoji", TargetIconImage::Status::Fallback, "\U0001F680"},
        {"refused", TargetIconImage::Status::Fallback, "T"},
        {"placeholder", TargetIconImage::Status::Fallback, ""},
        {"small", TargetIconImage::Status::Fallback, "\u00c9"},
        // A delegate completes before it lands under the scope, and loads once it does.
        {"delegate", TargetIconImage::Status::Ready, ""},
    };
    for (const auto& e : expected) {
      TargetIconImage* image = imageOf(f.find(e.item));
      ASSERT_NE(image, nullptr) << e.item;
      EXPECT_EQ(image->status(), e.status) << e.item;
      EXPECT_EQ(image->monogram(), QString::fromUtf8(e.monogram)) << e.item;
    }
    // The comparison is with the whole list, so it checks two things: the shared address was
    // fetched once, and the file address of the refused item never got to the fetcher.
    EXPECT_EQ(fetched, std::vector<std::string>{"https://icons.example/jp.png"});
    EXPECT_FALSE(f.screenshot(s.name).isEmpty());
  }
}

}  // namespace
}  // namespace tw::ui
