// What a screen reader sees of one application through AT-SPI: a snapshot of its showing nodes,
// the focused one, presses through the action interface, keys through the X server, and the
// events the application sent.
#pragma once

#include <atspi/atspi.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace tw::a11y::test {

// One showing node, read once. `ref` keeps the accessible alive and identifies it: libatspi hands
// out one object per node.
struct Node {
  std::shared_ptr<AtspiAccessible> ref;
  AtspiRole role = ATSPI_ROLE_INVALID;
  std::string roleName;
  std::string name;
  std::string description;
  // The name of the nearest named group above: Qt 6.4 keeps a password field's own name empty,
  // and its group names it.
  std::string group;
  std::string text;  // the text interface's whole content, when the node has one
  bool hasText = false;
  std::vector<std::string> actions;
  std::optional<double> value, maximum;
  bool focused = false, focusable = false, checked = false, checkable = false, selected = false;
  int depth = 0;

  // Roles a user acts on, which a screen reader announces as controls.
  bool isControl() const;
  bool isField() const {
    return role == ATSPI_ROLE_ENTRY || role == ATSPI_ROLE_TEXT || role == ATSPI_ROLE_PASSWORD_TEXT;
  }
  bool isLabel() const { return role == ATSPI_ROLE_LABEL || role == ATSPI_ROLE_STATIC; }
  // The name a screen reader speaks for it: its own, or for a password field its group's.
  const std::string& heardName() const {
    return name.empty() && role == ATSPI_ROLE_PASSWORD_TEXT ? group : name;
  }
  // What a screen reader says on reaching it: role, name, description and states.
  std::string spoken() const;
};

using Tree = std::vector<Node>;

// The application with this process id on the AT-SPI bus, or null.
std::shared_ptr<AtspiAccessible> findApplication(pid_t pid);
// The showing nodes under `root`, in tree order.
Tree snapshot(AtspiAccessible* root);
// One line per node: the tree as a readable dump for failures.
std::string dump(const Tree& tree);
// A signature of what a screen reader could notice: roles, names, texts, values and states.
std::string signature(const Tree& tree);

const Node* find(const Tree& tree, const std::function<bool(const Node&)>& match);
const Node* findNamed(const Tree& tree, AtspiRole role, const std::string& name);
const Node* focusedNode(const Tree& tree);

// Runs the node's "Press" action (the first action when it has none of that name).
bool press(const Node& node);
bool grabFocus(const Node& node);

// Turns the GLib loop (libatspi delivers events through it) until `done` or the bound.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);

// Keys through the X server's test extension, to whichever window has the keyboard focus.
class Keyboard {
 public:
  explicit Keyboard(const std::string& display);
  ~Keyboard();
  bool ready() const { return display_ != nullptr; }
  // Gives the keyboard focus to the window of this process.
  bool focusWindowOf(pid_t pid);
  void key(unsigned long keysym, bool shift = false);
  // Saves what the window of this process shows as a PNG, for a person to look at.
  bool screenshot(pid_t pid, const std::string& path);
  void type(const std::string& text);

 private:
  ::_XDisplay* display_ = nullptr;
};

// Records every event of the given kinds; `texts` keeps each event's payload as text.
class EventLog {
 public:
  explicit EventLog(const std::vector<std::string>& kinds);
  ~EventLog();
  struct Entry {
    std::string type;
    std::string payload;
    AtspiRole role = ATSPI_ROLE_INVALID;
    std::string sourceName;
    int detail1 = 0;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  static void received(AtspiEvent* event, void* self);
  AtspiEventListener* listener_ = nullptr;
  std::vector<std::string> kinds_;
  std::vector<Entry> entries_;
};

// The first mapped window wider than 100 below `parent` that the process `pid` made, by its own
// word (_NET_WM_PID); 0 when there is none. X11's Window is an unsigned long.
unsigned long mappedWindowOf(_XDisplay* display, unsigned long parent, long pid);

}  // namespace tw::a11y::test
