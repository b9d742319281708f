#include "toolkit/text_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/date_texts.h"
#include "harness/headless_run.h"
#include "toolkit/widgets.h"

namespace {

constexpr int kLow = 523, kMiddle = 784, kHigh = 1200;  // the three beeps, by pitch

LastKeyRecord Ch(char c) { return {static_cast<uint8_t>(c), 0, 1, false}; }
LastKeyRecord Code(uint8_t code) { return {0, code, 1, false}; }
LastKeyRecord Mouse(uint8_t code) { return {0, code, 1, true}; }

struct Case {
  const char* what;
  int width;
  std::vector<std::string> before;  // the lines without their padding; their count is N
  int column, line;
  LastKeyRecord key;
  bool insert;
  std::vector<std::string> after;
  int columnAfter, lineAfter;
  std::vector<int> tones;
};

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  harness::Headless run;
  std::vector<std::string> lines;
  for (const std::string& text : c.before) lines.push_back(PadRight(text, c.width));
  TextBlock block{lines, c.column, c.line};
  EditKey(block, c.key, c.insert);
  std::vector<std::string> shown;
  for (const std::string& text : lines) {
    EXPECT_EQ(text.size(), static_cast<size_t>(c.width));
    shown.push_back(Trimmed(text));
  }
  EXPECT_EQ(shown, c.after);
  EXPECT_EQ(block.column, c.columnAfter);
  EXPECT_EQ(block.line, c.lineAfter);
  std::vector<int> tones;
  for (const auto& tone : run.Tones()) tones.push_back(tone.hertz);
  EXPECT_EQ(tones, c.tones);
}

const bool kInsert = true, kTypeover = false;

TEST(EditKey, TypingInBothModes) {
  const Case cases[] = {
      {"insert", 10, {"abc"}, 2, 1, Ch('X'), kInsert, {"aXbc"}, 3, 1, {}},
      {"typeover", 10, {"abc"}, 2, 1, Ch('X'), kTypeover, {"aXc"}, 3, 1, {}},
      {"last cell of the last line, filled", 5, {"abcde"}, 5, 1, Ch('X'), kInsert,
       {"abcdX"}, 5, 1, {kMiddle}},
      {"last cell of the last line, blank", 5, {"abcd"}, 5, 1, Ch('X'), kTypeover,
       {"abcdX"}, 5, 1, {}},
      {"typeover on the last column goes on below", 4, {"abcd", ""}, 4, 1, Ch('X'),
       kTypeover, {"abcX", ""}, 1, 2, {}},
      {"a blank on the last column does not wrap", 10, {"aaaa bbbb", ""}, 10, 1, Ch(' '),
       kInsert, {"aaaa bbbb", ""}, 1, 2, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, WordWrapCarriesTheLastWordDown) {
  const Case cases[] = {
      {"room on a blank line", 10, {"aaaa bbbbb", "", ""}, 1, 1, Ch('X'), kInsert,
       {"Xaaaa", "bbbbb", ""}, 2, 1, {}},
      {"the cursor follows the word", 10, {"aaaa bbbbb", "", ""}, 9, 1, Ch('X'), kInsert,
       {"aaaa", "bbbXbb", ""}, 5, 2, {}},
      {"a non-blank typed on the last column", 10, {"aaaa bbbb", "", ""}, 10, 1, Ch('X'),
       kInsert, {"aaaa", "bbbbX", ""}, 6, 2, {}},
      {"two blanks after a full stop, next line shifted right", 10,
       {"aaaa bbbb.", "cc", ""}, 1, 1, Ch('X'), kInsert, {"Xaaaa", "bbbb.  cc", ""}, 2, 1, {}},
      {"leading blanks of the next line are used first", 10, {"aaaa bbbbb", "   cc", ""}, 1, 1,
       Ch('X'), kInsert, {"Xaaaa", "bbbbb cc", ""}, 2, 1, {}},
      {"no room on the next line opens one", 10, {"aaaa bbbb.", "cccccc dd", ""}, 1, 1,
       Ch('X'), kInsert, {"Xaaaa", "bbbb.", "cccccc dd"}, 2, 1, {}},
      {"refused: opening a line needs a blank last line", 10,
       {"aaaa bbbb.", "cccccc dd", "e"}, 1, 1, Ch('X'), kInsert,
       {"aaaa bbbb.", "cccccc dd", "e"}, 1, 1, {kLow}},
      {"refused: one word longer than the line", 10, {"aaaaaaaaaa", ""}, 3, 1, Ch('X'),
       kInsert, {"aaaaaaaaaa", ""}, 3, 1, {kLow}},
      {"refused: nothing below the last line", 10, {"", "aaaa bbbbb"}, 1, 2, Ch('X'), kInsert,
       {"", "aaaa bbbbb"}, 1, 2, {kLow}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, WrapInAFullNoteEntry) {
  const std::string words = "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do abc";
  ASSERT_EQ(words.size(), 65u);
  std::vector<std::string> before(17), after(17);
  before[2] = words;
  after[2] = "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do";
  after[3] = "abXc";
  Check({"line 3 of 17", 65, before, 65, 3, Ch('X'), kInsert, after, 4, 4, {}});

  std::vector<std::string> full(17);
  full[4] = words;
  full[5] = "consectetur adipiscing elit sed do eiusmod tempor incididunt ut";
  full[16] = "the last line is in use";
  Check({"refused into a full line 6", 65, full, 1, 5, Ch('X'), kInsert, full, 1, 5, {kLow}});
}

TEST(EditKey, EnterSplitsInInsertAndMovesInTypeover) {
  const Case cases[] = {
      {"split keeps the indent of the rest", 10, {"ab", "  hello yo", ""}, 8, 2, Ch('\r'),
       kInsert, {"ab", "  hello", " yo"}, 2, 3, {}},
      {"split at the end goes under the text", 10, {"  ab", ""}, 5, 1, Ch('\r'), kInsert,
       {"  ab", ""}, 3, 2, {}},
      {"refused on the last line", 10, {"ab", "cd"}, 1, 2, Ch('\r'), kInsert, {"ab", "cd"}, 1,
       2, {kLow}},
      {"refused when the last line is in use", 10, {"ab", "cd"}, 2, 1, Ch('\r'), kInsert,
       {"ab", "cd"}, 2, 1, {kLow}},
      {"typeover to the next line's text", 10, {"ab", "   cd"}, 1, 1, Ch('\r'), kTypeover,
       {"ab", "   cd"}, 4, 2, {}},
      {"typeover under the text of a blank line", 10, {"  ab", ""}, 1, 1, Ch('\r'), kTypeover,
       {"  ab", ""}, 3, 2, {}},
      {"typeover between blank lines", 10, {"", ""}, 6, 1, Ch('\r'), kTypeover, {"", ""}, 1,
       2, {}},
      {"typeover on the last line does nothing", 10, {"ab", "cd"}, 2, 2, Ch('\r'), kTypeover,
       {"ab", "cd"}, 2, 2, {}},
      {"a one-line field is never refused", 10, {"ab"}, 2, 1, Ch('\r'), kInsert, {"ab"}, 2, 1,
       {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, DelJoinsAndBackspaceNeverDoes) {
  const Case cases[] = {
      {"del under the cursor", 10, {"abcd"}, 2, 1, Code(key::kDelete), kInsert, {"acd"}, 2, 1,
       {}},
      {"join the whole next line three blanks apart", 20, {"hello", "one two six", "zz"}, 6,
       1, Code(key::kDelete), kInsert, {"hello   one two six", "zz", ""}, 6, 1, {}},
      {"join as many words as fit", 10, {"abcd", "ee ff gggg"}, 5, 1, Code(key::kDelete),
       kInsert, {"abcd ee ff", "gggg"}, 5, 1, {}},
      {"no word fits: only the leading blanks go", 10, {"abcdefgh", "   ijklmn"}, 9, 1,
       Code(key::kDelete), kInsert, {"abcdefgh", "ijklmn"}, 9, 1, {}},
      {"a blank next line is closed", 10, {"ab", "", "cd"}, 3, 1, Code(key::kDelete), kInsert,
       {"ab", "cd", ""}, 3, 1, {}},
      {"on the last column it deletes, never joins", 10, {"abc", "xyz"}, 10, 1,
       Code(key::kDelete), kInsert, {"abc", "xyz"}, 10, 1, {}},
      {"nothing to join on the last line", 10, {"ab"}, 4, 1, Code(key::kDelete), kInsert,
       {"ab"}, 4, 1, {}},
      {"backspace deletes to the left", 10, {"abcd"}, 3, 1, Ch('\b'), kInsert, {"acd"}, 2, 1,
       {}},
      {"backspace on column 1 only clicks", 10, {"ab", "cd"}, 1, 2, Ch('\b'), kInsert,
       {"ab", "cd"}, 1, 2, {kHigh}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, CursorKeysAndTheFinalWrapping) {
  const std::vector<std::string> two{"abc", ""};
  const Case cases[] = {
      {"right from the last column", 10, two, 10, 1, Code(key::kRight), kInsert, two, 1, 2, {}},
      {"right from the mouse stops there", 10, two, 10, 1, Mouse(key::kRight), kInsert, two,
       10, 1, {}},
      {"right on the last line", 10, two, 10, 2, Code(key::kRight), kInsert, two, 10, 2, {}},
      {"left from column 1", 10, two, 1, 2, Code(key::kLeft), kInsert, two, 10, 1, {}},
      {"left from the mouse stops there", 10, two, 1, 2, Mouse(key::kLeft), kInsert, two, 1, 2,
       {}},
      {"left on line 1", 10, two, 1, 1, Code(key::kLeft), kInsert, two, 1, 1, {}},
      {"tab to the field's end", 8, {""}, 3, 1, Ch('\t'), kInsert, {""}, 8, 1, {}},
      {"tab on the field's end", 8, {""}, 8, 1, Ch('\t'), kInsert, {""}, 8, 1, {}},
      {"tab on the last column goes on below", 10, two, 10, 1, Ch('\t'), kInsert, two, 1, 2,
       {}},
      {"shift+tab", 10, two, 10, 1, Code(key::kShiftTab), kInsert, two, 2, 1, {}},
      {"shift+tab to column 1", 10, two, 5, 1, Code(key::kShiftTab), kInsert, two, 1, 1, {}},
      {"shift+tab on column 1 goes up", 10, two, 1, 2, Code(key::kShiftTab), kInsert, two, 10,
       1, {}},
      {"home", 10, two, 7, 2, Code(key::kHome), kInsert, two, 1, 2, {}},
      {"pgup keeps the column", 10, two, 7, 2, Code(key::kPgUp), kInsert, two, 7, 1, {}},
      {"pgdn", 10, two, 7, 1, Code(key::kPgDn), kInsert, two, 7, 2, {}},
      {"end: after the text", 10, two, 1, 1, Code(key::kEnd), kInsert, two, 4, 1, {}},
      {"end again: the last column", 10, two, 4, 1, Code(key::kEnd), kInsert, two, 10, 1, {}},
      {"end on a blank line", 10, two, 5, 2, Code(key::kEnd), kInsert, two, 1, 2, {}},
      {"end on a full line", 4, {"abcd"}, 1, 1, Code(key::kEnd), kInsert, {"abcd"}, 4, 1, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, LineExchangeBlankingAndDitto) {
  const std::vector<std::string> three{"one", "two", "three"};
  const Case cases[] = {
      {"alt+u", 10, three, 2, 2, Code(22), kInsert, {"two", "one", "three"}, 2, 1, {kHigh}},
      {"alt+u on line 1", 10, three, 2, 1, Code(22), kInsert, three, 2, 1, {}},
      {"mouse up with the left button", 10, three, 2, 3, Mouse(22), kInsert,
       {"one", "three", "two"}, 2, 2, {kHigh}},
      {"alt+d", 10, three, 2, 1, Code(32), kInsert, {"two", "one", "three"}, 2, 2, {kHigh}},
      {"alt+d on the last line", 10, three, 2, 3, Code(32), kInsert, three, 2, 3, {}},
      {"f6 blanks from the cursor", 10, {"abcdef"}, 3, 1, Code(key::kF6), kInsert, {"ab"}, 3, 1,
       {}},
      {"alt+s copies the character above", 10, {"abc", "x"}, 2, 2, Code(31), kInsert,
       {"abc", "xb"}, 3, 2, {}},
      {"shift+f1 likewise", 10, {"abc", "x"}, 3, 2, Code(84), kInsert, {"abc", "x c"}, 4, 2,
       {}},
      {"ditto on line 1 does nothing", 10, {"abc", "x"}, 2, 1, Code(84), kInsert, {"abc", "x"},
       2, 1, {}},
      {"shift+f3 copies the rest of the line above", 10, {"abcdef", "xy"}, 2, 2, Code(86),
       kTypeover, {"abcdef", "xbcdef"}, 7, 2, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, FixedTextsInTheirColumns) {
  const std::string rule(10, '\xC4');
  const Case cases[] = {
      {"alt+r: a rule from column 1", 10, {"", ""}, 1, 1, Code(19), kInsert, {rule, ""}, 1, 2,
       {}},
      {"alt+r elsewhere does nothing", 10, {""}, 2, 1, Code(19), kInsert, {""}, 2, 1, {}},
      {"alt+k: the to-do stamp", 20, {"       buy bread"}, 1, 1, Code(37), kInsert,
       {"TO DO: buy bread"}, 8, 1, {}},
      {"alt+g: the signature at column 36", 65, {"Regards"}, 36, 1, Code(34), kInsert,
       {"Regards" + std::string(28, ' ') + "Signed: ______________________"}, 65, 1, {}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(EditKey, AltNTakesTheDateAndTimeUpToTheFieldEnd) {
  harness::Headless run;
  run.Backend().SetStartTime({1994, 9, 6, 15, 7, 9, 0});
  const std::string now = NowText(platform::Sys().Now());
  ASSERT_EQ(now.size(), 32u);
  std::vector<std::string> lines{std::string(30, ' ')};
  TextBlock block{lines, 5, 1};
  EditKey(block, Code(49), kInsert);
  EXPECT_EQ(lines[0], "    " + now.substr(0, 26));
  EXPECT_EQ(block.column, 30);
}

}  // namespace
