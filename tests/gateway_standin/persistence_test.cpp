// Sessions, refresh tokens and device bindings outlive a restart of the gateway on the same state
// folder (as every `make run` restarts it), in an owner-only file without any password in it.

#include "../support/port_holder.h"
#include "standin_harness.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace gwtest;

namespace {

class Persistence : public ::testing::Test {
 protected:
  Response post(TestDevice& d, const std::string& path, const Json& body, Headers extra = {}) {
    TestDevice::Call c;
    c.method = "POST";
    c.path = path;
    c.body = body;
    c.extra = std::move(extra);
    return d.call(gw, c);
  }
  Response account(TestDevice& d) {
    TestDevice::Call c;
    c.path = "/v1/account";
    c.authorized = true;
    return d.call(gw, c);
  }
  std::string stateFile() const { return gw.statePath() + "/state.json"; }
  std::string stateText() const {
    std::ifstream in(stateFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  Standin gw;
};

TEST_F(Persistence, SessionsTokensAndBindingsSurviveARestart) {
  TestDevice phone("phone"), pc;
  ASSERT_EQ(phone.login(gw).status, 200);
  const Response refreshed =
      post(phone, "/v1/auth/refresh", {{"refresh_token", phone.refreshToken}},
           {{"X-TW-Device", phone.deviceId}});
  ASSERT_EQ(refreshed.status, 200) << refreshed.body;
  phone.adopt(refreshed.json());
  const Response activated =
      post(pc, "/v1/auth/activate", {{"code", "NEWA2345"}, {"device", pc.registration()}});
  ASSERT_EQ(activated.status, 200) << activated.body;
  pc.adopt(activated.json());

  gw.restart();

  EXPECT_EQ(account(phone).status, 200) << "the access token still works";
  EXPECT_EQ(account(pc).status, 200) << "so does the account the activation code opened";
  const Response again = post(phone, "/v1/auth/refresh", {{"refresh_token", phone.refreshToken}},
                              {{"X-TW-Device", phone.deviceId}});
  EXPECT_EQ(again.status, 200) << again.body;
  const Response resumed =
      post(pc, "/v1/auth/resume", Json::object(), {{"X-TW-Device", pc.deviceId}});
  EXPECT_EQ(resumed.status, 200) << "the binding is still held: " << resumed.body;
  TestDevice other;
  EXPECT_EQ(
      post(other, "/v1/auth/activate", {{"code", "NEWA2345"}, {"device", other.registration()}})
          .json()["code"],
      "CODE_USED");
  EXPECT_EQ(other.login(gw).status, 200) << "the demo password of this run signs in";
}

TEST_F(Persistence, TheStateFileIsOwnerOnlyWholeAndHoldsNoPassword) {
  TestDevice d;
  ASSERT_EQ(d.login(gw).status, 200);
  struct stat st {};
  ASSERT_EQ(::stat(stateFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(stateFile() + ".tmp"));
  const Json saved = Json::parse(stateText(), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(stateText().find(gw.info()["demo"]["password"].get<std::string>()), std::string::npos);
}

TEST_F(Persistence, ADamagedStateFileStartsFromTheSeededState) {
  TestDevice d;
  ASSERT_EQ(d.login(gw).status, 200);
  std::ofstream(stateFile(), std::ios::trunc) << "{\"version\":1,\"accounts\":[{\"id\":";
  gw.restart();
  EXPECT_EQ(account(d).status, 401) << "the lost session is gone";
  TestDevice fresh;
  EXPECT_EQ(fresh.login(gw).status, 200);
}

}  // namespace

namespace {

Json linePorts(const Standin& gw) {
  std::ifstream in(gw.statePath() + "/lines.json");
  return Json::parse(in, nullptr, false);
}

using tw::test::PortHolder;

}  // namespace

// The lines' far ends keep their ports across a restart, so a client's stored profile still
// reaches them; a port another program took meanwhile is given up for a free one.
TEST_F(Persistence, TheLinesKeepTheirPortsAcrossARestartWhereTheyAreFree) {
  const Json first = linePorts(gw);
  ASSERT_TRUE(first.is_object());
  gw.restart();
  EXPECT_EQ(linePorts(gw), first);

  // The SOCKS port the last run wrote down is another program's by the next start.
  PortHolder taken;
  ASSERT_GE(taken.fd, 0);
  Json moved = first;
  moved["socks5"] = taken.port;
  std::ofstream(gw.statePath() + "/lines.json") << moved.dump();
  gw.restart();
  const Json second = linePorts(gw);
  EXPECT_NE(second["socks5"], taken.port);
  EXPECT_NE(second["socks5"], 0);
  EXPECT_EQ(second["http"], first["http"]);
  EXPECT_EQ(second["check"], first["check"]);
}
