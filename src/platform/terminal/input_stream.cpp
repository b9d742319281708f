#include "platform/terminal/input_stream.h"

#include <algorithm>

namespace platform::terminal {

namespace {
constexpr size_t kMostEvents = 4096;  // a paste beyond this is dropped, as a full key buffer would
// A paste whose end mark has not come this many escape delays after its last byte is over:
// a terminal sends a paste in one burst, and typing must not stay pasted text for good.
constexpr int kPasteSilenceDelays = 40;
}  // namespace

void InputStream::Arrive(std::string_view bytes, int64_t nowMs) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  lastArrival_ = nowMs;
  Decode(true);
}

int64_t InputStream::SettleTime() const {
  if (inPaste_) return lastArrival_ + int64_t{delay_} * kPasteSilenceDelays;
  return pending_.empty() ? -1 : lastArrival_ + delay_;
}

void InputStream::Settle(int64_t nowMs) {
  const int64_t due = SettleTime();
  if (due < 0 || nowMs < due) return;
  Decode(false);
  inPaste_ = false;  // a paste cut short ends here: what follows is typed again
}

InputEvent InputStream::TakeEvent() {
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

void InputStream::Decode(bool more) {
  size_t used = 0;
  while (used < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(used);
    const Decoded d = inPaste_ ? DecodePasted(rest, more) : DecodeInput(rest, variants_, more);
    if (d.status == Decoded::kIncomplete) break;
    if (d.status == Decoded::kPasteStart || d.status == Decoded::kPasteEnd) inPaste_ = d.status == Decoded::kPasteStart;
    if (d.status == Decoded::kEvent && events_.size() < kMostEvents) events_.push_back(d.event);
    used += std::max<size_t>(d.length, 1);
  }
  pending_.erase(0, used);
}

}  // namespace platform::terminal
