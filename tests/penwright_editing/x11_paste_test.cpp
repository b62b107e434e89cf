// A paste against a hostile clipboard owner on the test's X display: the owner (a thread with a
// connection of its own) offers a text of any size in increments, made as they are asked for.
// The real port reads it on a worker: the GUI thread keeps answering, a text past the limit is
// refused with the failure callback holding no more than the limit, and one within it pastes.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <poll.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "editing_fixture.h"
#include "penwright/code_area/qt_clipboard.h"
#include "penwright/editing/clipboard.h"

namespace tw::penwright {
namespace {

using namespace std::chrono_literals;

std::size_t statusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string prefix = std::string(field) + ":";
  for (std::string line; std::getline(status, line);)
    if (line.rfind(prefix, 0) == 0) return std::stoull(line.substr(prefix.size())) * 1024;
  return 0;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  auto* reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = reply ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return a;
}

// Owns CLIPBOARD and answers requests for one form of text (UTF8_STRING, or only STRING as an
// older program does) with `size` bytes of "abc…\n" lines, sent in 256 KiB increments; the
// announced size may lie. STRING lines carry a Latin-1 "é".
class HostileOwner {
 public:
  HostileOwner(std::size_t size, std::uint32_t announced, bool latin1 = false)
      : size_(size), announced_(announced), latin1_(latin1) {
    c_ = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    window_ = xcb_generate_id(c_);
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    clipboard_ = atom(c_, "CLIPBOARD");
    utf8_ = latin1_ ? xcb_atom_t(XCB_ATOM_STRING) : atom(c_, "UTF8_STRING");
    incr_ = atom(c_, "INCR");
    xcb_set_selection_owner(c_, window_, clipboard_, XCB_CURRENT_TIME);
    xcb_flush(c_);
    thread_ = std::thread([this] { serve(); });
  }
  ~HostileOwner() {
    stop_ = true;
    thread_.join();
    xcb_disconnect(c_);
  }
  std::size_t sent() const { return sent_; }

 private:
  void serve() {
    while (!stop_) {
      pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
      ::poll(&fd, 1, 20);
      while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        const auto type = e->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST)
          start(*reinterpret_cast<xcb_selection_request_event_t*>(e));
        else if (type == XCB_PROPERTY_NOTIFY)
          more(*reinterpret_cast<xcb_property_notify_event_t*>(e));
        std::free(e);
      }
    }
  }
  void start(const xcb_selection_request_event_t& r) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.requestor = r.requestor;
    notify.selection = r.selection;
    notify.target = r.target;
    notify.time = r.time;
    notify.property = XCB_ATOM_NONE;
    if (r.target == utf8_) {
      requestor_ = r.requestor;
      property_ = r.property;
      offset_ = 0;
      const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(c_, requestor_, XCB_CW_EVENT_MASK, &events);
      xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor_, property_, incr_, 32, 1,
                          &announced_);
      notify.property = r.property;
    }
    xcb_send_event(c_, 0, r.requestor, 0, reinterpret_cast<const char*>(&notify));
    xcb_flush(c_);
  }
  void more(const xcb_property_notify_event_t& n) {
    if (n.window != requestor_ || n.atom != property_ || n.state != XCB_PROPERTY_DELETE) return;
    const auto made = [](char dot) {
      std::string line = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.,;\n";
      line[62] = dot;
      std::string out;
      while (out.size() < 256 * 1024) out += line;
      return out.substr(0, 256 * 1024);
    };
    static const std::string ascii = made('.'), latin1 = made('\xE9');
    const std::string& chunk = latin1_ ? latin1 : ascii;
    const std::size_t n2 = std::min(chunk.size(), size_ - offset_);
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, requestor_, property_, utf8_, 8,
                        static_cast<std::uint32_t>(n2), chunk.data());
    offset_ += n2;
    sent_ = offset_;
    xcb_flush(c_);
  }

  std::size_t size_;
  std::uint32_t announced_;
  bool latin1_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t window_ = 0, requestor_ = 0;
  xcb_atom_t clipboard_ = 0, utf8_ = 0, incr_ = 0, property_ = 0;
  std::size_t offset_ = 0;
  std::atomic<std::size_t> sent_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class X11PasteTest : public test::EditingTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs X11";
    controller.onClipboardReadFailed = [this] { ++refused; };
  }
  // Runs the GUI thread's loop until the future is done, timing the longest turn.
  template <class T>
  T settle(async::Future<T> f, std::chrono::milliseconds& longestTurn) {
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!f.isReady() && std::chrono::steady_clock::now() < until) {
      const auto turn = std::chrono::steady_clock::now();
      scheduler.runUntilIdle();
      std::this_thread::sleep_for(5ms);
      longestTurn = std::max(longestTurn, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - turn));
    }
    if (!f.isReady()) throw std::runtime_error("the paste did not end");
    return f.value();
  }
  int refused = 0;
  std::shared_ptr<QtClipboard> port = std::make_shared<QtClipboard>();
};

TEST_F(X11PasteTest, AHugeClipboardIsRefusedWithinTheLimitAndASmallOnePastes) {
  struct Case {
    const char* name;
    std::size_t size;
    std::uint32_t announced;
    bool pastes;
    bool latin1 = false;  // offered only as STRING
  };
  const Case cases[] = {
      {"a gigabyte announced", std::size_t{1} << 30, 1u << 30, false},
      {"200 MB announced as 1 KB", std::size_t{200} << 20, 1024, false},
      {"200 MB with no size announced", std::size_t{200} << 20, 0, false},
      {"a megabyte", std::size_t{1} << 20, 1u << 20, true},
      // Just under the limit: read, decoded and inserted with no whole extra copy of it.
      {"60 MB", std::size_t{60} << 20, 60u << 20, true},
      {"200 MB offered only as Latin-1", std::size_t{200} << 20, 0, false, true},
      {"a megabyte offered only as Latin-1", std::size_t{1} << 20, 1u << 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(QStringLiteral("start|"));
    refused = 0;
    HostileOwner owner(c.size, c.announced, c.latin1);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t before = statusBytes("VmRSS");
    std::chrono::milliseconds longestTurn{0};
    const auto began = std::chrono::steady_clock::now();
    const bool pasted = settle(paste(controller, port), longestTurn);
    EXPECT_LT(std::chrono::steady_clock::now() - began, 20s);
    EXPECT_LT(longestTurn, 2s);
    EXPECT_EQ(pasted, c.pastes);
    EXPECT_EQ(refused, c.pastes ? 0 : 1);
    const std::size_t grew = statusBytes("VmHWM") - before;
    std::printf("[ figures ] %s: grew by %zu MiB, longest turn %lld ms\n", c.name, grew >> 20,
                static_cast<long long>(longestTurn.count()));
    EXPECT_LT(grew, kPasteLimitBytes * 4);
    if (c.pastes) {
      EXPECT_EQ(controller.length(), 5 + static_cast<int>(c.size));
      EXPECT_TRUE(controller.getLineText(0).endsWith(c.latin1 ? u"\u00e9,;" : u".,;"));
    } else
      EXPECT_EQ(controller.text(), QStringLiteral("start"));
    // It stops asking at the limit: the owner has sent at most a chunk more by then.
    EXPECT_LE(owner.sent(), kPasteLimitBytes + (512u << 10));
  }
}

}  // namespace
}  // namespace tw::penwright
