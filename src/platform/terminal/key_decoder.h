#pragma once
// The terminal's input bytes as PC keys and mouse reports. A pure function of the bytes:
// it decodes the first event at the front of what has arrived, and says how many bytes it
// took, or that it needs more bytes before it can tell. A bracketed paste (CSI 200~ to
// CSI 201~) is text: its bytes are decoded apart, as pasted characters.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace platform::terminal {

// What the byte sequences of some terminals mean beyond xterm's.
struct KeyVariants {
  bool shiftedFunctionKeys = false;  // CSI 23~ and 24~ are Shift+F1/F2, not F11/F12
  bool ss3ArrowsAreCtrl = false;     // ESC O A-D are Ctrl+arrows (PuTTY)
};

struct MouseReport {
  enum Action : uint8_t { kPress, kRelease, kMotion, kWheelUp, kWheelDown };
  Action action = kMotion;
  uint8_t button = 0;  // 0 left, 1 middle, 2 right, 3 none
  int column = 1;      // 1-based cell
  int row = 1;
};

struct InputEvent {
  enum Kind : uint8_t { kKey, kMouse };
  Kind kind = kKey;
  KeyStroke key;
  uint8_t modifiers = 0;  // Modifier bits (pc_key_table.h) the terminal sent with the key
  MouseReport mouse;
};

struct Decoded {
  enum Status : uint8_t { kEvent, kIgnored, kIncomplete, kPasteStart, kPasteEnd };
  Status status = kIncomplete;
  size_t length = 0;  // bytes taken (kEvent, kIgnored)
  InputEvent event;
};

// `bytes` is not empty. While `more` bytes may still arrive, an escape that could begin a
// sequence is kIncomplete; once they may not, a lone ESC is the Escape key.
Decoded DecodeInput(std::string_view bytes, const KeyVariants& variants, bool more);

// Inside a paste: the next pasted character (key.pasted set), nothing for a byte that is
// no text, or the paste's end. A line end (CR, LF or CR LF) and a tab arrive as one blank,
// so a paste never ends a field nor moves in it; other control bytes are dropped.
Decoded DecodePasted(std::string_view bytes, bool more);

}  // namespace platform::terminal
