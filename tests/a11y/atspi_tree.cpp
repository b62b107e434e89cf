/*
 * Copies an application's accessible nodes over AT-SPI into a flat list, acts on single nodes over
 * the same bus, and sends key events through the X server. The usual path is to find the
 * application by process id, take a snapshot, search it, then press or focus a node through the
 * live reference it carries. A snapshot does not follow later changes, so a wait has to take a
 * fresh one on each try. Waiting also turns the GLib loop, which recorded events need to arrive.
 * Keys go wherever the keyboard focus is, so the window must be given it first.
 */
#include "atspi_tree.h"

// Qt before Xlib, whose macros (Status, None) clash with Qt's headers; the runner tests' host
// header brings both in that order.
#include <QImage>

#include "../runner_e2e/runner_host.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sstream>
#include <thread>

namespace tw::a11y::test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Copies a string the caller owns and frees the original; null, as a failed read may give, becomes
// an empty string.
std::string take(gchar* text) {
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// Resets the pointer as well as freeing it, because GLib calls expect a null error on entry and
// callers here reuse one variable for many calls.
void drop(GError*& error) {
  if (error) g_error_free(error);
  error = nullptr;
}

// Takes over a reference the caller already owns and adds none. A caller that must keep its own
// reference has to add one first, as walk does.
std::shared_ptr<AtspiAccessible> hold(AtspiAccessible* accessible) {
  return std::shared_ptr<AtspiAccessible>(accessible, [](AtspiAccessible* a) {
    if (a) g_object_unref(a);
  });
}

// Appends a node before its children, so a parent precedes its whole subtree in the list. A node
// below the frame that is not showing ends the walk there, and its descendants are left out with
// it.
void walk(AtspiAccessible* node, int depth, const std::string& group, Tree& out) {
  GError* error = nullptr;
  // Nothing cached: every read asks the application as it is now.
  atspi_accessible_clear_cache(node);
  // A null state set counts as not showing, so below the frame such a node is skipped.
  AtspiStateSet* states = atspi_accessible_get_state_set(node);
  const bool showing = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
  Node n;
  n.depth = depth;
  n.role = atspi_accessible_get_role(node, &error);
  drop(error);
  if (states) {
    n.focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    n.focusable = atspi_state_set_contains(states, ATSPI_STATE_FOCUSABLE);
    n.checked = atspi_state_set_contains(states, ATSPI_STATE_CHECKED);
    n.checkable = atspi_state_set_contains(states, ATSPI_STATE_CHECKABLE);
    n.selected = atspi_state_set_contains(states, ATSPI_STATE_SELECTED);
    g_object_unref(states);
  }
  // The application and its frame always count; below them only what is on screen.
  if (depth > 1 && !showing) return;
  n.roleName = take(atspi_accessible_get_role_name(node, &error));
  drop(error);
  n.name = take(atspi_accessible_get_name(node, &error));
  drop(error);
  n.description = take(atspi_accessible_get_description(node, &error));
  drop(error);
  if (AtspiText* text = atspi_accessible_get_text_iface(node)) {
    n.hasText = true;
    n.text = take(atspi_text_get_text(text, 0, -1, &error));
    drop(error);
    g_object_unref(text);
  }
  if (AtspiAction* action = atspi_accessible_get_action_iface(node)) {
    const int count = atspi_action_get_n_actions(action, &error);
    drop(error);
    for (int i = 0; i < count; ++i) {
      // The position in this list is the action's index on the bus, which press relies on; keep an
      // entry even when its name is empty.
      n.actions.push_back(take(atspi_action_get_action_name(action, i, &error)));
      drop(error);
    }
    g_object_unref(action);
  }
  if (AtspiValue* value = atspi_accessible_get_value_iface(node)) {
    n.value = atspi_value_get_current_value(value, &error);
    drop(error);
    n.maximum = atspi_value_get_maximum_value(value, &error);
    drop(error);
    g_object_unref(value);
  }
  n.group = group;
  // The extra reference belongs to the node, since the caller releases its own once this walk
  // returns.
  n.ref = hold(static_cast<AtspiAccessible*>(g_object_ref(node)));
  out.push_back(n);
  // A node's own name reaches only its descendants. With a grouping 'Account' around an unnamed
  // panel around a field, the field's group is 'Account', because the unnamed panel passes on what
  // it was given.
  const std::string inner =
      (n.role == ATSPI_ROLE_PANEL || n.role == ATSPI_ROLE_GROUPING) && !n.name.empty() ? n.name
                                                                                       : group;
  const int children = atspi_accessible_get_child_count(node, &error);
  drop(error);
  for (int i = 0; i < children; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, &error);
    drop(error);
    // The application can change between the count and this read, so a child may be gone.
    if (!child) continue;
    walk(child, depth + 1, inner, out);
    g_object_unref(child);
  }
}

}  // namespace

bool Node::isControl() const {
  switch (role) {
    case ATSPI_ROLE_PUSH_BUTTON:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_PAGE_TAB:
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_PASSWORD_TEXT:
    case ATSPI_ROLE_LINK:
    case ATSPI_ROLE_COMBO_BOX:
    case ATSPI_ROLE_SLIDER:
    case ATSPI_ROLE_SPIN_BUTTON:
    case ATSPI_ROLE_MENU_ITEM:
      return true;
    default:
      return false;
  }
}

// A slider named 'Size' at 3 of 10 gives "slider 'Size' value 3/10". The checked state is told
// only for checkable nodes.
std::string Node::spoken() const {
  std::ostringstream out;
  out << roleName << " '" << heardName() << "'";
  if (!description.empty()) out << " (" << description << ")";
  if (checkable) out << (checked ? " checked" : " not checked");
  if (selected) out << " selected";
  if (value) out << " value " << *value << "/" << maximum.value_or(0);
  return out.str();
}

std::shared_ptr<AtspiAccessible> findApplication(pid_t pid) {
  GError* error = nullptr;
  AtspiAccessible* desktop = atspi_get_desktop(0);
  std::shared_ptr<AtspiAccessible> found;
  const int count = atspi_accessible_get_child_count(desktop, &error);
  drop(error);
  for (int i = 0; i < count && !found; ++i) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, &error);
    drop(error);
    if (!app) continue;
    if (pid_t(atspi_accessible_get_process_id(app, &error)) == pid) {
      atspi_accessible_set_cache_mask(app, ATSPI_CACHE_NONE);
      // The reference from the child lookup passes to the result, so only the other branch
      // releases it.
      found = hold(app);
    } else {
      g_object_unref(app);
    }
    drop(error);
  }
  g_object_unref(desktop);
  return found;
}

// The root gets depth 0 and a null root gives an empty tree. Nodes are read one call after
// another, so a page changing meanwhile may be caught half way.
Tree snapshot(AtspiAccessible* root) {
  Tree tree;
  if (root) walk(root, 0, std::string(), tree);
  return tree;
}

std::string dump(const Tree& tree) {
  std::ostringstream out;
  for (const Node& n : tree) {
    out << std::string(size_t(n.depth) * 2, ' ') << n.spoken();
    if (n.hasText) out << " text='" << n.text << "'";
    if (n.focused) out << " [focused]";
    out << "\n";
  }
  return out.str();
}

// References and actions are left out, so nodes rebuilt with the same content give an equal
// signature.
std::string signature(const Tree& tree) {
  std::ostringstream out;
  for (const Node& n : tree) out << n.depth << n.spoken() << n.text << n.focused << "\n";
  return out.str();
}

// The result points into `tree` and lives no longer than it. On a temporary snapshot only a null
// test is valid; keep the tree in a variable to use the node.
const Node* find(const Tree& tree, const std::function<bool(const Node&)>& match) {
  for (const Node& n : tree)
    if (match(n)) return &n;
  return nullptr;
}

// Compares the node's own name, not the heard one, so a password field named only by its group is
// not found by that name.
const Node* findNamed(const Tree& tree, AtspiRole role, const std::string& name) {
  return find(tree, [&](const Node& n) { return n.role == role && n.name == name; });
}

const Node* focusedNode(const Tree& tree) {
  // The deepest focused node: a focus scope above a field may report focus as well.
  const Node* found = nullptr;
  // Later matches replace earlier ones, and children follow parents, so a focused scope at depth 3
  // gives way to its focused field at depth 4. Depths 0 and 1, the application and its frame, do
  // not count.
  for (const Node& n : tree)
    if (n.focused && n.depth > 1) found = &n;
  return found;
}

bool press(const Node& node) {
  AtspiAction* action = atspi_accessible_get_action_iface(node.ref.get());
  if (!action) return false;
  GError* error = nullptr;
  // With the actions "SetFocus" and "Press" the index becomes 1; without a "Press" it stays 0.
  int index = 0;
  for (size_t i = 0; i < node.actions.size(); ++i)
    if (node.actions[i] == "Press") {
      index = int(i);
      break;
    }
  const bool done = atspi_action_do_action(action, index, &error);
  drop(error);
  g_object_unref(action);
  return done;
}

bool grabFocus(const Node& node) {
  AtspiComponent* component = atspi_accessible_get_component_iface(node.ref.get());
  if (!component) return false;
  GError* error = nullptr;
  const bool done = atspi_component_grab_focus(component, &error);
  drop(error);
  g_object_unref(component);
  return done;
}

// The condition is tested before the clock, so it runs at least once even with a zero limit, and
// once more after the last sleep. A condition that is never true makes this a pause that still
// delivers events.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    // Handles what is pending without blocking, so a quiet bus cannot hold the wait past its
    // limit.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

Keyboard::Keyboard(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

Keyboard::~Keyboard() {
  if (display_) XCloseDisplay(display_);
}

// Searches depth first and looks below windows of other processes too, so a window nested in
// another's frame is found. A window exactly 100 wide does not count.
unsigned long mappedWindowOf(Display* display, unsigned long parent, long pid) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (tw::test::pidOf(display, children[i]) == pid &&
        XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.width > 100)
      found = children[i];
    if (found == None) found = mappedWindowOf(display, children[i], pid);
  }
  if (children) XFree(children);
  return found;
}

bool Keyboard::focusWindowOf(pid_t pid) {
  if (!display_) return false;
  const Window window = mappedWindowOf(display_, DefaultRootWindow(display_), pid);
  if (window == None) return false;
  // X refuses the focus to a window that is not viewable, which the search has just checked. The
  // sync has the server handle the request before any key follows.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
  return true;
}

bool Keyboard::screenshot(pid_t pid, const std::string& path) {
  if (!display_) return false;
  const Window window = mappedWindowOf(display_, DefaultRootWindow(display_), pid);
  XWindowAttributes a;
  if (window == None || !XGetWindowAttributes(display_, window, &a)) return false;
  XImage* image =
      XGetImage(display_, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
  if (!image) return false;
  QImage out(a.width, a.height, QImage::Format_RGB32);
  // Takes each X pixel as 0xRRGGBB and sets the top byte, which RGB32 expects to be 0xFF:
  // 0x00336699 becomes 0xFF336699.
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
  XDestroyImage(image);
  return out.save(QString::fromStdString(path));
}

void Keyboard::key(unsigned long keysym, bool shift) {
  if (!display_) return;
  // A keycode names a key, not a character: 'a' and 'A' share one, so Shift has to be held around
  // the press.
  const KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, 0);
  XTestFakeKeyEvent(display_, code, True, 0);
  XTestFakeKeyEvent(display_, code, False, 0);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, 0);
  XSync(display_, False);
  // One key at a time: the client reads them in order, and a burst can outrun its queue.
  std::this_thread::sleep_for(15ms);
}

// Latin-1 keysyms equal their character codes, so lower case letters and digits pass straight
// through. 'B' is sent as 'b' with Shift. Another character that needs Shift needs a branch of its
// own.
void Keyboard::type(const std::string& text) {
  for (const char c : text) {
    if (c == '-')
      key(XK_minus);
    else if (c == '@')
      key(XK_at, true);
    else if (c == '.')
      key(XK_period);
    else if (c >= 'A' && c <= 'Z')
      key(KeySym(c - 'A' + 'a'), true);
    else
      key(KeySym(static_cast<unsigned char>(c)));
  }
}

// The listener keeps `this` as its user data, so the object must stay at its address while
// registered. Entries are added only while the GLib loop turns, as in waitFor.
EventLog::EventLog(const std::vector<std::string>& kinds) : kinds_(kinds) {
  listener_ = atspi_event_listener_new(&EventLog::received, this, nullptr);
  for (const auto& kind : kinds_) {
    GError* error = nullptr;
    atspi_event_listener_register(listener_, kind.c_str(), &error);
    drop(error);
  }
}

EventLog::~EventLog() {
  for (const auto& kind : kinds_) {
    GError* error = nullptr;
    atspi_event_listener_deregister(listener_, kind.c_str(), &error);
    drop(error);
  }
  g_object_unref(listener_);
}

// The callback owns the event and frees it last, after the entry has copied its strings. A payload
// that is not a string is left empty, and an event without a source keeps the invalid role.
void EventLog::received(AtspiEvent* event, void* self) {
  auto* log = static_cast<EventLog*>(self);
  Entry entry;
  entry.type = event->type ? event->type : "";
  entry.detail1 = event->detail1;
  if (G_VALUE_HOLDS_STRING(&event->any_data)) {
    const char* s = g_value_get_string(&event->any_data);
    entry.payload = s ? s : "";
  }
  if (event->source) {
    GError* error = nullptr;
    entry.role = atspi_accessible_get_role(event->source, &error);
    drop(error);
    entry.sourceName = take(atspi_accessible_get_name(event->source, &error));
    drop(error);
  }
  log->entries_.push_back(entry);
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

}  // namespace tw::a11y::test
