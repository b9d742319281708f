#include "platform/terminal/input_stream.h"

#include <algorithm>

namespace platform::terminal {

namespace {
constexpr size_t kMostEvents = 4096;  // a paste beyond this is dropped, as a full key buffer would
}

void InputStream::Arrive(std::string_view bytes, int64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastArrival_ = nowMs;
  Decode(true);
}

void InputStream::Settle(int64_t nowMs) {
  if (!pending_.empty() && nowMs >= lastArrival_ + delay_) Decode(false);
}

InputEvent InputStream::TakeEvent() {
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

void InputStream::Decode(bool more) {
  size_t used = 0;
  while (used < pending_.size()) {
    const Decoded d = DecodeInput(std::string_view(pending_).substr(used), variants_, more);
    if (d.status == Decoded::kIncomplete) break;
    if (d.status == Decoded::kEvent && events_.size() < kMostEvents) events_.push_back(d.event);
    used += std::max<size_t>(d.length, 1);
  }
  pending_.erase(0, used);
}

}  // namespace platform::terminal
