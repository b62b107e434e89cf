// This machine's description for the gateway, read from a fake system root.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "providers/gateway/device_registration.h"

namespace tw {
namespace {

// `dir` must be declared before `root`: members are initialised in that order, and root is built
// from dir's path. The directory is deleted together with the fixture, so each test starts with an
// empty system.
class DeviceFactsTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::filesystem::path root{dir.path().toStdString()};
  // Paths are given without a leading slash, because joining an absolute path would discard root
  // and point at the real system.
  void put(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // read() runs.
    std::ofstream(root / relative) << text;
  }
};

TEST_F(DeviceFactsTest, ReadsModelReleaseAndAHashedMachineId) {
  // The trailing newlines must go: "LENOVO\n" and "21CB\n" become "LENOVO 21CB".
  put("sys/class/dmi/id/sys_vendor", "LENOVO\n");
  put("sys/class/dmi/id/product_name", "21CB\n");
  put("etc/os-release",
      "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  put("etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  const LinuxDeviceFacts facts = LinuxDeviceFacts::read(root);
  EXPECT_EQ(facts.model, "LENOVO 21CB");
  EXPECT_EQ(facts.osRelease, "Debian GNU/Linux 12 (bookworm)");

  const gateway::DeviceRegistration r = currentDeviceRegistration("1.2.3", facts);
  EXPECT_EQ(r.category, gateway::DeviceCategory::pc);
  EXPECT_EQ(r.platform, "linux") << "the device list says what this computer is";
  EXPECT_EQ(r.appVersion, "1.2.3");
  EXPECT_EQ(r.osVersion, "Debian GNU/Linux 12 (bookworm)");
  // The label inside the hash is "macos" although the platform sent is "linux". Changing it would
  // give machines that are already registered another hardware value.
  EXPECT_EQ(r.hardware, gateway::DeviceRegistration::hashHardware("macos", facts.machineId))
      << "the hash a machine registered with before stays the same";
  EXPECT_EQ(r.hardware.size(), 64u);
  EXPECT_EQ(r.hardware.find("0123456789abcdef"), std::string::npos) << "the raw id stays here";
}

TEST_F(DeviceFactsTest, FallsBackAndDropsFirmwarePlaceholders) {
  put("sys/class/dmi/id/sys_vendor", "To Be Filled By O.E.M.\n");
  put("sys/class/dmi/id/product_name", "Dell Inc. XPS 13\n");
  // With no etc/os-release present the second location is read, and single quotes are stripped
  // just like double ones.
  put("usr/lib/os-release", "PRETTY_NAME='Fedora Linux 40'\n");
  put("var/lib/dbus/machine-id", "fedcba9876543210\n");
  const LinuxDeviceFacts facts = LinuxDeviceFacts::read(root);
  EXPECT_EQ(facts.model, "Dell Inc. XPS 13");
  EXPECT_EQ(facts.osRelease, "Fedora Linux 40");
  EXPECT_EQ(facts.machineId, "fedcba9876543210");
}

TEST_F(DeviceFactsTest, AnEmptySystemGivesEmptyTextsAndNoHardware) {
  const gateway::DeviceRegistration r =
      currentDeviceRegistration("1.0.0", LinuxDeviceFacts::read(root));
  EXPECT_EQ(r.model, "");
  EXPECT_EQ(r.osVersion, "");
  // A missing id stays empty and is not hashed; otherwise machines without one would share a
  // single hardware value.
  EXPECT_EQ(r.hardware, "");
}

}  // namespace
}  // namespace tw
