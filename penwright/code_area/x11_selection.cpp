/*
 * Fetches clipboard text as raw bytes over a private xcb connection, with an unmapped input-only
 * window as the requestor. A Reader serves one call: its constructor connects, creates the window
 * and interns the atoms, and the public read() then offers the target types one after another. For
 * each target the private read() asks for a conversion and takes the answer either from one
 * property or piece by piece. Event waits go through waitFor, which is bounded both by the idle
 * time and by a deadline fixed at construction and shared by all targets.
 */
#include "penwright/code_area/x11_selection.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tw::penwright {

namespace {

using Status = SelectionBytes::Status;
using Clock = std::chrono::steady_clock;

// xcb hands out replies and events as malloc memory, so they must go back through free, not
// delete.
template <class T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

// Interns with only_if_exists at 0, so the server creates a name it does not know yet;
// XCB_ATOM_NONE therefore means the request itself failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  const Owned<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : XCB_ATOM_NONE;
}

class Reader {
 public:
  Reader(const char* display, std::size_t limit, std::chrono::milliseconds idle,
         std::chrono::milliseconds total)
      : limit_(limit), idle_(idle), end_(Clock::now() + total) {
    int screenNumber = 0;
    c_ = xcb_connect(display, &screenNumber);
    // xcb_connect returns an object even when it fails, and that object must still be
    // disconnected; the destructor does so while window_ stays 0.
    if (xcb_connection_has_error(c_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return;
    window_ = xcb_generate_id(c_);
    // Without this mask the server would not report the owner's property writes, and an
    // incremental transfer could not be followed.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, it.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, it.data->root_visual, XCB_CW_EVENT_MASK,
                      &events);
    clipboard_ = atom(c_, "CLIPBOARD");
    utf8_ = atom(c_, "UTF8_STRING");
    plainUtf8_ = atom(c_, "text/plain;charset=utf-8");
    plain_ = atom(c_, "text/plain");
    incr_ = atom(c_, "INCR");
    property_ = atom(c_, "TW_PASTE");
    ready_ = clipboard_ && utf8_ && plainUtf8_ && plain_ && incr_ && property_;
  }
  ~Reader() {
    if (window_) xcb_destroy_window(c_, window_);
    xcb_disconnect(c_);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  SelectionBytes read() {
    if (!ready_) return {};
    // The forms in the order of preference; an owner that refuses one is asked for the next.
    for (const xcb_atom_t target : {utf8_, plainUtf8_, xcb_atom_t(XCB_ATOM_STRING), plain_}) {
      bool refused = false;
      SelectionBytes out = read(target, refused);
      // Only an explicit refusal moves on to the next form. A timeout, a broken connection or a
      // text over the limit ends the read at once.
      if (refused) continue;
      out.latin1 = out.status == Status::ok && target == XCB_ATOM_STRING;
      return out;
    }
    return {Status::empty, {}};
  }

 private:
  SelectionBytes read(xcb_atom_t target, bool& refused) {
    xcb_convert_selection(c_, window_, clipboard_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(c_);
    const Owned<xcb_generic_event_t> notify = waitFor(XCB_SELECTION_NOTIFY);
    if (!notify) return {};
    // The notification carries no property when the owner cannot convert to this target, and also
    // when the selection has no owner.
    if (reinterpret_cast<xcb_selection_notify_event_t*>(notify.get())->property == XCB_ATOM_NONE) {
      refused = true;
      return {Status::empty, {}};
    }
    // Read and deleted at once: for an increment, the deletion asks the owner for the first one.
    const std::uint32_t words = static_cast<std::uint32_t>(limit_ / 4 + 1);
    // One word more than the limit needs makes an excess visible: for a limit of 10 this asks for
    // 3 words, 12 bytes. A text of 11 or 12 bytes then shows in the length, a longer one in
    // bytes_after.
    Owned<xcb_get_property_reply_t> first = property(words);
    if (!first) return {};
    SelectionBytes out{Status::ok, {}};
    if (first->type != incr_) {
      if (first->bytes_after > 0 || valueLength(*first) > limit_) return {Status::tooLarge, {}};
      out.bytes.assign(value(*first), valueLength(*first));
      return finish(std::move(out));
    }
    // An announced size past the limit is refused before a byte of it is sent.
    if (valueLength(*first) >= 4) {
      std::uint32_t announced = 0;
      std::memcpy(&announced, value(*first), 4);
      if (announced > limit_) return {Status::tooLarge, {}};
      out.bytes.reserve(announced);
    }
    first.reset();
    for (;;) {
      // An owner still sending at the deadline sends too much to wait for.
      if (!waitForNewValue()) return {out.bytes.empty() ? Status::failed : Status::tooLarge, {}};
      // The server deletes a property only when it has been read to its end, and that deletion is
      // what asks the owner for the next piece. A short read here would stall the transfer.
      const Owned<xcb_get_property_reply_t> part = property(UINT32_MAX / 4);
      if (!part) return {};
      const std::size_t length = valueLength(*part);
      // A zero-length piece is the owner's end mark.
      if (length == 0) return finish(std::move(out));
      if (out.bytes.size() + length > limit_) return {Status::tooLarge, {}};
      out.bytes.append(value(*part), length);
    }
  }

  static const char* value(const xcb_get_property_reply_t& r) {
    return static_cast<const char*>(xcb_get_property_value(&r));
  }
  static std::size_t valueLength(const xcb_get_property_reply_t& r) {
    return static_cast<std::size_t>(xcb_get_property_value_length(&r));
  }
  // Turns a successful transfer of zero bytes into Status::empty, so ok always comes with text.
  static SelectionBytes finish(SelectionBytes out) {
    if (out.bytes.empty()) out.status = Status::empty;
    return out;
  }

  Owned<xcb_get_property_reply_t> property(std::uint32_t words) {
    return Owned<xcb_get_property_reply_t>(
        xcb_get_property_reply(
            c_, xcb_get_property(c_, 1, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, words),
            nullptr),
        &std::free);
  }

  // The next event of a type, within the idle time; none when the owner is silent or the
  // connection broke.
  Owned<xcb_generic_event_t> waitFor(std::uint8_t type) {
    // With the default times, a wait that begins 3 seconds after construction gets 1 second, not
    // 2.
    const Clock::time_point deadline = std::min(Clock::now() + idle_, end_);
    for (;;) {
      // The queue is drained before polling: xcb may have read events off the socket while it
      // fetched a reply, and poll would not wake for those.
      while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
        Owned<xcb_generic_event_t> owned(event, &std::free);
        // The top bit marks events sent by another client, as the owner's selection notification
        // is, so it is masked out. Events of other types are dropped, including the property
        // change an owner causes by writing its answer before notifying.
        if ((event->response_type & 0x7f) == type) return owned;
      }
      if (xcb_connection_has_error(c_)) return {nullptr, &std::free};
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // Less than a millisecond left truncates to 0 and counts as expired, so the loop does not
      // spin on zero timeouts.
      if (left <= 0) return {nullptr, &std::free};
      pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left));
    }
  }

  // Deleting the property raises a notification for the same atom too, so the state has to be
  // checked; otherwise this reader's own deletion would pass for a new piece.
  bool waitForNewValue() {
    for (;;) {
      const Owned<xcb_generic_event_t> event = waitFor(XCB_PROPERTY_NOTIFY);
      if (!event) return false;
      const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event.get());
      if (notify->atom == property_ && notify->state == XCB_PROPERTY_NEW_VALUE) return true;
    }
  }

  std::size_t limit_;
  std::chrono::milliseconds idle_;
  Clock::time_point end_;
  xcb_connection_t* c_ = nullptr;
  // Stays 0 until the window exists; the destructor relies on that.
  xcb_window_t window_ = 0;
  xcb_atom_t clipboard_ = 0, utf8_ = 0, plainUtf8_ = 0, plain_ = 0, incr_ = 0, property_ = 0;
  bool ready_ = false;
};

}  // namespace

SelectionBytes readClipboardText(const char* display, std::size_t limit,
                                 std::chrono::milliseconds idle, std::chrono::milliseconds total) {
  return Reader(display, limit, idle, total).read();
}

}  // namespace tw::penwright
