// C face of the hot-key area: function ids and the HotKeyModifier positions.
#pragma once

// HotKeySpec travels as id (u32), key (u32, USB HID usage: page << 16 | usage), then
// a count (i32) of modifier positions (i32 each). HotKeyFailure is id (u32), message (text).

enum {
  QUOR_FN_HOTKEY_EVENTS = 28,  // stream: sink -> u32 id per press
  QUOR_FN_SET_HOTKEYS = 30,    // async: list<HotKeySpec> -> list<HotKeyFailure> | error text
};

// HotKeyModifier, in declaration order.
enum {
  QUOR_HOTKEY_ALT = 0,
  QUOR_HOTKEY_CAPS_LOCK = 1,
  QUOR_HOTKEY_CONTROL = 2,
  QUOR_HOTKEY_FN = 3,
  QUOR_HOTKEY_META = 4,
  QUOR_HOTKEY_SHIFT = 5,
};

#define QUOR_API_HOTKEY_SIGNATURES                                   \
  "28:hotKeyEvents:stream(sink<u32>)->unit|text;"                    \
  "30:setHotKeys:async(list<HotKeySpec>)->list<HotKeyFailure>|text;" \
  "HotKeySpec{id:u32,key:u32,modifiers:list<i32>};"                  \
  "HotKeyModifier{alt,capsLock,control,fn,meta,shift};"              \
  "HotKeyFailure{id:u32,message:text};"
