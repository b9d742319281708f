// The terminal's input bytes: fed whole, one byte at a time or cut at any points, the same
// bytes give the same keys, pasted characters and mouse reports. The decoder, of typed keys
// and of a paste's text alike, never takes more bytes than it was given, and never changes
// its mind about a sequence when more bytes follow it.

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/terminal/input_stream.h"
#include "platform/terminal/key_decoder.h"

using fuzz::Check;
using namespace platform::terminal;

namespace {

constexpr size_t kLongestLook = 70;  // past the longest sequence the decoder reads

bool SameEvent(const InputEvent& a, const InputEvent& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == InputEvent::kMouse)
    return a.mouse.action == b.mouse.action && a.mouse.button == b.mouse.button &&
           a.mouse.column == b.mouse.column && a.mouse.row == b.mouse.row;
  return a.key.ch == b.key.ch && a.key.code == b.key.code && a.key.pasted == b.key.pasted &&
         a.modifiers == b.modifiers;
}

bool SameDecoded(const Decoded& a, const Decoded& b) {
  return a.status == b.status && a.length == b.length &&
         (a.status != Decoded::kEvent || SameEvent(a.event, b.event));
}

// Everything the stream gives for the bytes cut into the given pieces, once the escape
// delay has passed after the last of them.
std::vector<InputEvent> StreamEvents(std::string_view bytes, const std::vector<size_t>& cuts,
                                     const KeyVariants& variants) {
  InputStream stream(variants, 25);
  size_t start = 0;
  for (size_t cut : cuts) {
    stream.Arrive(bytes.substr(start, cut - start), 0);
    start = cut;
  }
  stream.Arrive(bytes.substr(start), 0);
  stream.Settle(1000);
  std::vector<InputEvent> events;
  while (stream.HasEvent()) events.push_back(stream.TakeEvent());
  return events;
}

bool SameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!SameEvent(a[i], b[i])) return false;
  return true;
}

Decoded DecodeAs(bool pasted, std::string_view bytes, const KeyVariants& variants, bool more) {
  return pasted ? DecodePasted(bytes, more) : DecodeInput(bytes, variants, more);
}

// Decoding from each place where an event starts: a piece of the same bytes, up to a little
// past the event, is either not enough yet or decodes just the same.
void CheckEachStep(const char* bytes, size_t size, const KeyVariants& variants, bool pasted) {
  size_t at = 0;
  while (at < size) {
    const std::string_view rest(bytes + at, size - at);
    const Decoded settled = DecodeAs(pasted, rest, variants, false);
    Check(settled.status != Decoded::kIncomplete);
    Check(settled.length >= 1 && settled.length <= rest.size());
    if (settled.status == Decoded::kEvent && settled.event.kind == InputEvent::kMouse)
      Check(settled.event.mouse.column >= 1 && settled.event.mouse.row >= 1);
    const Decoded waiting = DecodeAs(pasted, rest, variants, true);
    if (waiting.status != Decoded::kIncomplete) Check(SameDecoded(waiting, settled));
    const size_t longest = std::min(settled.length + 2, kLongestLook);
    for (size_t piece = 1; piece < rest.size() && piece <= longest; ++piece) {
      // each piece in a block of its own size, so that a look past its end is caught
      const std::unique_ptr<char[]> copy(new char[piece]);
      rest.copy(copy.get(), piece);
      const Decoded early = DecodeAs(pasted, std::string_view(copy.get(), piece), variants, true);
      if (early.status != Decoded::kIncomplete) Check(SameDecoded(early, settled));
    }
    at += settled.length;
  }
}

}  // namespace

// The first byte picks the terminal's variants and seeds the cut points; the rest is input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const KeyVariants variants{(data[0] & 1) != 0, (data[0] & 2) != 0};
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  CheckEachStep(bytes.data(), bytes.size(), variants, false);
  CheckEachStep(bytes.data(), bytes.size(), variants, true);

  const std::vector<InputEvent> whole = StreamEvents(bytes, {}, variants);
  std::vector<size_t> everyByte, someBytes;
  uint32_t seed = data[0] * 2654435761u + 1;
  for (size_t i = 1; i < bytes.size(); ++i) {
    everyByte.push_back(i);
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 16) % 5 == 0) someBytes.push_back(i);
  }
  Check(SameEvents(StreamEvents(bytes, everyByte, variants), whole));
  Check(SameEvents(StreamEvents(bytes, someBytes, variants), whole));
  return 0;
}
