#pragma once
// The bytes the terminal has sent, turned into input events as they become complete. A
// sequence split across reads waits for its rest; an ESC with nothing after it stands alone
// once the escape delay has passed since the last byte arrived. Between the marks of a
// bracketed paste the bytes are pasted text, and nothing waits for the escape delay: the
// paste's end mark comes, or else the paste ends when nothing more arrived for a while.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/terminal/key_decoder.h"

namespace platform::terminal {

class InputStream {
 public:
  InputStream(KeyVariants variants, int escapeDelayMs) : variants_(variants), delay_(escapeDelayMs) {}

  // Takes bytes that arrived at nowMs and decodes whatever they complete.
  void Arrive(std::string_view bytes, int64_t nowMs);
  // Decodes what the escape delay (or the end of a paste cut short) has settled by nowMs.
  void Settle(int64_t nowMs);
  // When a waiting escape or an unended paste will be settled; -1 when nothing waits.
  int64_t SettleTime() const;

  bool HasEvent() const { return !events_.empty(); }
  InputEvent TakeEvent();

 private:
  void Decode(bool more);

  KeyVariants variants_;
  int delay_;
  bool inPaste_ = false;
  std::string pending_;
  int64_t lastArrival_ = 0;
  std::deque<InputEvent> events_;
};

}  // namespace platform::terminal
