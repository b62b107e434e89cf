// The icon item's states: refused and empty texts fall back without any fetch, a data URI draws,
// a remote icon loads, bytes that do not draw fall back and are dropped from the store.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <thread>

#include "platform/async/installed.h"
#include "platform/async/promise.h"
#include "platform/async/virtual_scheduler.h"
#include "platform/async/worker_pool.h"
#include "platform/state/container.h"
#include "providers/icons/target_icons.h"
#include "viewkit/target_icon_decode.h"
#include "viewkit/target_icon_image.h"

namespace tw::ui {
namespace {

// Drives the icon item from its text to a final state over a real file cache in a temporary
// directory, with a fetcher the tests control. The item takes its store from the container,
// decoding runs on worker threads, and the scheduler has to run for results to reach the item. A
// separate test decodes a page of heavy SVG icons and measures the peak memory of the process.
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
    // A process can have just one application object, so one made elsewhere is used as it is.
    if (QCoreApplication::instance()) return;
    // Qt reads the platform name while the application is being built, so it has to be set first.
    // Offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static like the application itself, which is never deleted.
    static int argc = 1;
    static char name[] = "tw_tests_viewkit";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
  }

  // Members are destroyed in reverse order: the container and the store go first, while the
  // workers, the directory, the lists used by the fetcher and the scheduler still exist. Keep the
  // store below what its fetcher captures.
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{2}};
  QTemporaryDir temp;
  std::vector<std::string> fetched;
  // There is one promise for each fetch, in order, so answers[1] belongs to the second address
  // fetched. Adding to the end of a deque doesn't move the earlier promises.
  std::deque<async::Promise<QByteArray>> answers;
  std::shared_ptr<TargetIconStore> store =
      std::make_shared<TargetIconStore>(std::make_shared<IconFileCache>(
          IconFileCache::Options{std::filesystem::path(temp.path().toStdString())},
          [this](const std::string& url) {
            // The fetch is noted and left open. The icon stays in Loading until a test fulfils or
            // fails the promise.
            fetched.push_back(url);
            answers.emplace_back();
            return answers.back().future();
          }));
  state::Container container{{targetIconStoreProvider.overrideWithValue(store)}};

  // Runs the queued work before reading the status. A remote icon is still Loading here, because
  // its fetch is answered by the test later.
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
  // Falling back isn't enough: no address may have reached the fetcher, not even for the file
  // paths.
  EXPECT_TRUE(fetched.empty());
}

TEST_F(TargetIconImageTest, DrawsEmbeddedAndRemoteIconsAndDropsBytesThatDoNotDraw) {
  TargetIconImage item;
  item.setContainer(&container);
  const QString data =
      "data:image/png;base64," + QString::fromLatin1(pngBytes(400, 100).toBase64());
  EXPECT_EQ(show(item, data), TargetIconImage::Status::Ready);
  // 400 × 100 is scaled by 192 / 400 = 0.48, which gives 192 × 48.
  EXPECT_EQ(item.image().size(), QSize(192, 48));

  EXPECT_EQ(show(item, "https://icons.example/a.png"), TargetIconImage::Status::Loading);
  ASSERT_EQ(fetched.size(), 1u);
  answers[0].setValue(pngBytes(32, 32));
  scheduler.runUntilIdle();
  EXPECT_EQ(item.status(), TargetIconImage::Status::Ready);
  EXPECT_EQ(item.image().size(), QSize(32, 32));

  EXPECT_EQ(show(item, "https://icons.example/broken.png"), TargetIconImage::Status::Loading);
  // The download itself succeeds, but an HTML page can't be decoded. The item falls back and the
  // store must not hold on to the bytes.
  answers[1].setValue(QByteArray("<html>gone</html>"));
  scheduler.runUntilIdle();
  EXPECT_EQ(item.status(), TargetIconImage::Status::Fallback);
  EXPECT_FALSE(store->heldRemote("https://icons.example/broken.png"));

  EXPECT_EQ(show(item, "https://icons.example/missing.png"), TargetIconImage::Status::Loading);
  // Here the fetch fails, so there are no bytes to decode; the item ends in the same fallback.
  answers[2].setError(std::make_exception_ptr(std::runtime_error("404")));
  scheduler.runUntilIdle();
  EXPECT_EQ(item.status(), TargetIconImage::Status::Fallback);
}

// Finds a line such as "VmRSS:  1234 kB" and turns it into bytes. The number parser skips the
// leading spaces and stops before the unit. The result is 0 when the file or the field isn't
// there.
std::size_t statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::stoull(line.substr(prefix.size())) * 1024;
  return 0;
}

// A vector icon near the edge of its bounds: paths drawn again through <use> fan-out, each icon
// different so none comes from the cache.
QByteArray heavySvg(int variant) {
  // A line through 40 points kept inside the 24 × 24 box by the remainders: for i = 5 it goes to
  // 5, 35 % 24 = 11.
  QByteArray path = "M0 0";
  for (int i = 1; i < 40; ++i)
    path += " L" + QByteArray::number(i % 24) + ' ' + QByteArray::number((i * 7) % 24);
  QByteArray svg =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
      "width='24' height='24'><!-- " +
      QByteArray::number(variant) + " --><defs><g id='l0'>";
  // Ten stroked and filled paths, used five times by the next group, make 50 paths to draw.
  for (int i = 0; i < 10; ++i)
    svg += "<path stroke='red' stroke-width='0.3' fill='blue' d='" + path + "'/>";
  svg += "</g><g id='l1'>";
  for (int i = 0; i < 5; ++i) svg += "<use xlink:href='#l0'/>";
  return svg + "</g></defs><use xlink:href='#l1'/></svg>";
}

// A page of vector icons, each within its bounds, decoded on as many workers as the machine
// has: they take their turns, so the page costs about one of them.
TEST(TargetIconMemory, APageOfHeavyVectorIconsStaysWithinItsBound) {
  // This test doesn't use the fixture class, so it has to ask for the application itself.
  TargetIconImageTest::SetUpTestSuite();
  async::VirtualScheduler scheduler;
  InstalledService<async::WorkerPool> workers{std::size_t{16}};
  QTemporaryDir temp;
  auto store = std::make_shared<TargetIconStore>(std::make_shared<IconFileCache>(
      IconFileCache::Options{std::filesystem::path(temp.path().toStdString())},
      [](const std::string&) { return async::makeReadyFuture(QByteArray()); }));
  state::Container container{{targetIconStoreProvider.overrideWithValue(store)}};
  ASSERT_TRUE(svgWithinBounds(heavySvg(0)));
  // Ten times the paths go past the bound: drawing them would hold a worker for many seconds.
  QByteArray heavier = heavySvg(0);
  // Each of the five uses becomes ten, which takes the drawing from 50 paths to 500.
  heavier.replace("<use xlink:href='#l0'/>", QByteArray("<use xlink:href='#l0'/>").repeated(10));
  EXPECT_FALSE(svgWithinBounds(heavier));
  std::vector<std::unique_ptr<TargetIconImage>> page;
  // On Linux, writing 5 here resets the peak VmHWM to the memory in use now, so earlier tests
  // don't count. The temporary stream closes at the end of the statement, so the reset is done
  // before the next line reads VmRSS.
  std::ofstream("/proc/self/clear_refs") << "5";
  const std::size_t before = statusBytes("VmRSS");
  const auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < 24; ++i) {
    page.push_back(std::make_unique<TargetIconImage>());
    page.back()->setContainer(&container);
    page.back()->setIcon("data:image/svg+xml;base64," +
                         QString::fromLatin1(heavySvg(i).toBase64()));
  }
  // Decoding happens on real threads, which virtual time can't move on. The loop therefore
  // delivers what is finished, sleeps 5 ms of real time and looks again. After 60 seconds it gives
  // up, and icons still loading fail the check below.
  while (std::any_of(
             page.begin(), page.end(),
             [](const auto& item) { return item->status() == TargetIconImage::Status::Loading; }) &&
         std::chrono::steady_clock::now() - began < std::chrono::seconds(60)) {
    scheduler.runUntilIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (const auto& item : page) EXPECT_EQ(item->status(), TargetIconImage::Status::Ready);
  // The limit is 200 MiB over the starting point: 200 shifted by 20 bits is 209,715,200 bytes for
  // all 24 icons together.
  EXPECT_LT(statusBytes("VmHWM") - before, std::size_t{200} << 20);
}

TEST_F(TargetIconImageTest, MonogramFollowsTheName) {
  TargetIconImage item;
  // The leading emoji and the space are passed over in favour of the first letter, which is put in
  // upper case.
  item.setName(QStringLiteral("\U0001F680 auto"));
  EXPECT_EQ(item.monogram(), QStringLiteral("A"));
}

}  // namespace
}  // namespace tw::ui
