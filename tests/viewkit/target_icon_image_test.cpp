// The icon item's states: refused and empty texts fall back without any fetch, a data URI draws,
// a remote icon loads, bytes that do not draw fall back and are dropped from the store.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <deque>

#include "platform/async/installed.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/state/container.h"
#include "providers/icons/target_icons.h"
#include "viewkit/target_icon_image.h"

namespace tw::ui {
namespace {

QByteArray pngBytes(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return out;
}

struct TargetIconImageTest : ::testing::Test {
  static void SetUpTestSuite() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tw_tests_viewkit";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
  }

  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir temp;
  std::vector<std::string> fetched;
  std::deque<async::Promise<QByteArray>> answers;
  std::shared_ptr<TargetIconStore> store =
      std::make_shared<TargetIconStore>(std::make_shared<IconFileCache>(
          IconFileCache::Options{std::filesystem::path(temp.path().toStdString())},
          [this](const std::string& url) {
            fetched.push_back(url);
            answers.emplace_back();
            return answers.back().future();
          }));
  state::Container container{{targetIconStoreProvider.overrideWithValue(store)}};

  TargetIconImage::Status show(TargetIconImage& item, const QString& icon) {
    item.setIcon(icon);
    scheduler.runUntilIdle();
    return item.status();
  }
};

TEST_F(TargetIconImageTest, RefusedAndEmptyTextsFallBackWithoutAFetch) {
  TargetIconImage item;
  item.setContainer(&container);
  for (const char* text :
       {"", "file:///etc/passwd", "/etc/hosts", "qrc:/x.png", "hk", "data:image/png;base64,***"})
    EXPECT_EQ(show(item, text), TargetIconImage::Status::Fallback) << text;
  EXPECT_TRUE(fetched.empty());
}

TEST_F(TargetIconImageTest, DrawsEmbeddedAndRemoteIconsAndDropsBytesThatDoNotDraw) {
  TargetIconImage item;
  item.setContainer(&container);
  const QString data =
      "data:image/png;base64," + QString::fromLatin1(pngBytes(400, 100).toBase64());
  EXPECT_EQ(show(item, data), TargetIconImage::Status::Ready);
  EXPECT_EQ(item.image().size(), QSize(192, 48));

  EXPECT_EQ(show(item, "https://icons.example/a.png"), TargetIconImage::Status::Loading);
  ASSERT_EQ(fetched.size(), 1u);
  answers[0].setValue(pngBytes(32, 32));
  scheduler.runUntilIdle();
  EXPECT_EQ(item.status(), TargetIconImage::Status::Ready);
  EXPECT_EQ(item.image().size(), QSize(32, 32));

  EXPECT_EQ(show(item, "https://icons.example/broken.png"), TargetIconImage::Status::Loading);
  answers[1].setValue(QByteArray("<html>gone</html>"));
  scheduler.runUntilIdle();
  EXPECT_EQ(item.status(), TargetIconImage::Status::Fallback);
  EXPECT_FALSE(store->heldRemote("https://icons.example/broken.png"));

  EXPECT_EQ(show(item, "https://icons.example/missing.png"), TargetIconImage::Status::Loading);
  answers[2].setError(std::make_exception_ptr(std::runtime_error("404")));
  scheduler.runUntilIdle();
  EXPECT_EQ(item.status(), TargetIconImage::Status::Fallback);
}

TEST_F(TargetIconImageTest, MonogramFollowsTheName) {
  TargetIconImage item;
  item.setName(QStringLiteral("\U0001F680 auto"));
  EXPECT_EQ(item.monogram(), QStringLiteral("A"));
}

}  // namespace
}  // namespace tw::ui
