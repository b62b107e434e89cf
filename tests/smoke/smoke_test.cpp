// Starts the real programs: the host shows its first frame, the stand-ins answer --version and
// SIGTERM.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <set>

namespace {

// TW_BIN_DIR must expand to a string literal, because it is joined to the slash by literal
// concatenation before the program name is added.
QString bin(const char* name) { return QStringLiteral(TW_BIN_DIR "/") + QString::fromUtf8(name); }

// QGuiApplication refers to argc and argv for its whole life, so both have static storage. The
// array ends in a null pointer, as main's argv does.
int argcStub = 1;
char arg0[] = "test_smoke";
char* argvStub[] = {arg0, nullptr};

TEST(Smoke, HostShowsItsFirstFrame) {
  QGuiApplication app(argcStub, argvStub);
  QTemporaryDir dataDir;
  ASSERT_TRUE(dataDir.isValid());
  const QString shot = dataDir.filePath(QStringLiteral("first-frame.png"));

  QProcess host;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TARNWICK_DATA_DIR"), dataDir.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("TARNWICK_SCREENSHOT"), shot);
  env.insert(QStringLiteral("XDG_DATA_HOME"), dataDir.filePath(QStringLiteral("xdg")));
  host.setProcessEnvironment(env);
  host.setProcessChannelMode(QProcess::ForwardedChannels);
  host.start(bin("Tarnwick"), {});
  ASSERT_TRUE(host.waitForStarted(10000));
  ASSERT_TRUE(host.waitForFinished(60000)) << "the host did not quit after its first frame";
  EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(host.exitCode(), 0);

  QImage image(shot);
  ASSERT_FALSE(image.isNull()) << "no screenshot at " << shot.toStdString();
  EXPECT_GT(image.width(), 100);
  std::set<QRgb> colours;
  // Reading every seventh pixel both ways keeps this quick. A frame with one or two sampled
  // colours still counts as blank.
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 2u) << "the first frame is blank";
}

class StandIn : public ::testing::TestWithParam<const char*> {};

TEST_P(StandIn, PrintsItsVersion) {
  QProcess version;
  version.start(bin(GetParam()), {QStringLiteral("--version")});
  // A program that could not be started also makes this return false, so no separate
  // waitForStarted is needed.
  ASSERT_TRUE(version.waitForFinished(10000));
  EXPECT_EQ(version.exitCode(), 0);
  EXPECT_FALSE(version.readAllStandardOutput().trimmed().isEmpty());
}

// The core needs the client's socket to run; its signal handling is covered by the core's
// end-to-end tests.
TEST(GatewayStandIn, StopsCleanlyOnSigterm) {
  QProcess running;
  running.start(bin("tarnwick_gateway_standin"), {});
  ASSERT_TRUE(running.waitForStarted(10000));
  // The result is ignored because this is only a pause: a running program lets the 300 ms pass.
  // One that quit early makes the wait after terminate() fail.
  running.waitForFinished(300);  // let it install its handlers
  running.terminate();
  ASSERT_TRUE(running.waitForFinished(10000));
  // An unhandled SIGTERM would give CrashExit, so NormalExit shows that the program caught the
  // signal and returned by itself.
  EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(running.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, StandIn,
                         ::testing::Values("TarnwickCore", "tarnwick_gateway_standin"));

}  // namespace
