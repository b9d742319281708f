#include "calc/decimal_calculator.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "calc/decimal_format.h"
#include "platform/program_state.h"
#include "scripts/help_panel.h"
#include "scripts/screen_script.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/text_editor.h"
#include "toolkit/widgets.h"

namespace {

constexpr std::string_view kScreenCode = "DCAL";
constexpr int kA = 1, kB = 2;                     // texts 1 and 2 are the operands
constexpr int kFirstResult = 3, kLastResult = 8;  // A+B, A-B, root of A, A squared, A*B, A/B
constexpr int kRoot = 5, kQuotient = 8;
constexpr int kAccuracyField = 1, kLastField = 9;  // then A, B and the six results
constexpr int kMaxChoice = 12;
constexpr uint8_t kAltS = 0x1F, kAltU = 0x16, kAltD = 0x20;
constexpr uint8_t kOnA = 128, kOnB = 64;  // help lines that need the cursor on an operand

struct DecimalCalculator {
  std::array<std::string, kLastResult + 1> texts;  // 1..8: A, B and the results, 16 each
  std::array<std::string, kLastResult + 1> lines;  // 3..8: the results with separators
  int accuracyChoice = kMaxChoice;
  int pendingChoice = kMaxChoice;  // the choice under the cursor on the accuracy field
  int field = kA + 1;              // 1 accuracy, 2 A, 3 B, 4..9 the results 3..8
  int currentOperand = kA;         // the operand that takes a result on Enter
  int editPosition = 1;
  bool invalid = false;
  bool firstUse = true;
  bool wholeScreen = false;  // the frame was drawn again: every field must follow
};
DecimalCalculator calculator;
VESPRA_STATE(calculator);

constexpr std::array<std::string_view, kMaxChoice + 1> kChoiceLabels = {
    "", " 0 ", " 1 ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7 ", " 8 ", " 9 ", " 10 ", " Max "};
constexpr std::array<std::string_view, kLastResult + 1> kResultLabels = {
    "", "", "", "  A+B = ", "  A-B = ", "   \xFB" "A = ", "   A\xFD = ", "  A*B = ", "  A/B = "};

int Decimals(int choice) { return choice == kMaxChoice ? 20 : choice - 1; }
int OperandField(int operand) { return operand + 1; }
int OperandRow(int operand) { return operand == kA ? 7 : 9; }

void StartTexts() {
  for (std::string& text : calculator.texts) text = PadRight("0", kDecimalFieldWidth);
  calculator.texts[kA][0] = ' ';
  calculator.texts[kB][0] = ' ';
  calculator.firstUse = false;
}

// The operand's number; an operand that is no number says so under its field and counts 0.
long double ReadOperand(int operand, int column, int row) {
  const auto value = ParseDecimal(CleanNumberInput(calculator.texts[operand]));
  Normal();
  if (value) {
    WriteAt(column, row, std::string(13, ' '));
    return *value;
  }
  calculator.invalid = true;
  SetTextColour(kYellow + kBlink);
  WriteAt(column, row, "^^ Invalid ^^");
  Normal();
  HighBeep();
  return 0;
}

void ShowStars(int result) {
  calculator.texts[result] = PadRight("**", kDecimalFieldWidth);
  calculator.lines[result] = "**";
}

void Recalculate() {
  calculator.invalid = false;
  const long double a = ReadOperand(kA, 26, 8);
  const long double b = ReadOperand(kB, 26, 10);
  std::array<long double, kLastResult + 1> values{};
  if (!calculator.invalid) {
    values[3] = a + b;
    values[4] = a - b;
    values[kRoot] = a > 0 ? std::sqrt(a) : 0;
    values[6] = a * a;
    values[7] = a * b;
    values[kQuotient] = b != 0 ? a / b : 0;
  }
  for (int r = kFirstResult; r <= kLastResult; ++r) {
    calculator.texts[r] = FormatResult(values[r], Decimals(calculator.accuracyChoice));
    calculator.lines[r] = GroupDigits(calculator.texts[r]);
  }
  if (a < 0) ShowStars(kRoot);
  if (b == 0) ShowStars(kQuotient);
}

void DrawFrame() {
  Normal();
  ClearScreen();
  ScreenTag(kScreenCode);
  Title();
  DrawBox(23, 4, 65, 11);
  RunScreenScript("ccfixedscr");
  calculator.wholeScreen = true;
}

void DrawAccuracy() {
  const DecimalCalculator& c = calculator;
  c.field == kAccuracyField ? Selected() : Normal();
  WriteAt(2, 5, " Decimal Accuracy: ");
  if (c.field != kAccuracyField && c.editPosition != 1 && !c.wholeScreen) return;
  GotoXY(25, 5);
  for (int choice = 1; choice <= kMaxChoice; ++choice) {
    if (choice == c.accuracyChoice) {
      Banner();
    } else if (choice == c.pendingChoice) {
      Selected();
    } else {
      Normal();
    }
    WriteText(kChoiceLabels[choice]);
  }
}

void DrawOperand(int operand) {
  const DecimalCalculator& c = calculator;
  c.field == OperandField(operand) ? Selected() : Normal();
  const std::string letter(1, operand == kA ? 'A' : 'B');
  const bool current = c.currentOperand == operand;
  WriteAt(2, OperandRow(operand), current ? " Current -->" : std::string(12, ' '));
  WriteText("    " + letter + ": ");
  GotoXY(25, OperandRow(operand));
  FieldBracket(c.texts[operand]);
  InsertIndicator(inputState.insertMode, inputState.caseState);
}

void DrawResults() {
  for (int r = kFirstResult; r <= kLastResult; ++r) {
    calculator.field == r + 1 ? Selected() : Normal();
    WriteAt(16, r + 9, kResultLabels[r]);
    Normal();
    const std::string& line = calculator.lines[r];
    WriteText(line.starts_with('-') ? "  " : "   ");
    WriteClear(line);
  }
}

// The four hint lines under the results for the field the cursor is on.
std::array<std::string, 4> Hints() {
  const int field = calculator.field;
  const bool onResult = field > OperandField(kB);
  std::array<std::string, 4> hints;
  if (field == kAccuracyField) {
    hints[0] = "- Use <\x1A,\x1B> and <ENTER> to change decimal accuracy, or";
    hints[1] = "  key \"0\" through \"9\", \"-\" for 10, \"=\" for max.";
  } else if (onResult) {
    hints[0] = "- <ENTER>:  Move highlighted field to the ";
    hints[1] = "            current field and recalculate.";
  } else {
    if (field == OperandField(kA) && calculator.currentOperand == kB)
      hints[0] = "- <ENTER>:  Make \"A\" the current field.";
    if (field == OperandField(kB) && calculator.currentOperand == kA)
      hints[0] = "- <ENTER>:  Make \"B\" the current field.";
    hints[1] = "- Key a number in the format:";
    hints[2] = "\"10,000.00\"  \"-123.4567\"  (commas are ignored).";
    hints[3] = field == OperandField(kA) ? "- <alt + d> : Switch \"A\" and \"B\"."
                                         : "- <alt + u> : Switch \"B\" and \"A\".";
  }
  return hints;
}

void DrawHints() {
  const std::array<std::string, 4> hints = Hints();
  for (int i = 0; i < 4; ++i) {
    Message();
    GotoXY(1, 20 + i);
    WriteText(std::string(i == 3 ? 15 : 10, ' '));
    WriteText(kMarkup + hints[i]);
    ClearEol();
  }
}

void DrawFields() {
  DrawAccuracy();
  DrawOperand(kA);
  DrawOperand(kB);
  if ((lastKey.code != key::kLeft && lastKey.code != key::kRight) || calculator.wholeScreen) {
    DrawResults();
    DrawHints();
  }
  calculator.wholeScreen = false;
  const int field = calculator.field;
  if (field == OperandField(kA) || field == OperandField(kB)) {
    ShowTypingCursor(inputState.insertMode);
    GotoXY(25 + calculator.editPosition, OperandRow(field - 1));
  } else {
    HideCursor();
  }
}

void AccuracyKeys() {
  DecimalCalculator& c = calculator;
  for (int i = 0; i < lastKey.repeat; ++i)
    GridCursor(lastKey.ch, lastKey.code, c.pendingChoice, kMaxChoice, 1, GridLayout::kAcross);
  const uint8_t ch = lastKey.ch;
  int chosen = 0;
  if (lastKey.code == key::kHome) chosen = 1;
  if (lastKey.code == key::kEnd) chosen = kMaxChoice;
  if (ch >= '0' && ch <= '9') chosen = ch - '0' + 1;
  if (ch == '-') chosen = 11;
  if (ch == '=' || ch == 'M' || ch == 'm') chosen = kMaxChoice;
  if (chosen != 0) {
    c.pendingChoice = chosen;
    lastKey.ch = key::kEnter;
  }
  if (lastKey.ch == key::kEnter) c.accuracyChoice = c.pendingChoice;
}

void EditOperand(int operand) {
  TextBlock block{std::span(&calculator.texts[operand], 1), calculator.editPosition, 1};
  for (int i = 0; i < lastKey.repeat; ++i) EditKey(block, lastKey, inputState.insertMode);
  calculator.editPosition = block.column;
}

// The operands change places; the cursor goes with the number it was on.
void SwapOperands(int toField) {
  std::swap(calculator.texts[kA], calculator.texts[kB]);
  HighBeep();
  calculator.field = toField;
}

// The result goes into the current operand with its separators when they fit.
void TakeResult(int result) {
  const std::string& line = calculator.lines[result];
  calculator.texts[calculator.currentOperand] =
      line.size() <= kDecimalFieldWidth ? PadRight(line, kDecimalFieldWidth)
                                        : calculator.texts[result];
}

void ActOnKey() {
  DecimalCalculator& c = calculator;
  const uint8_t code = lastKey.code;
  for (int i = 0; i < lastKey.repeat; ++i) StepField(code, c.field, kAccuracyField, kLastField);
  if (code == key::kUp || code == key::kDown) c.editPosition = 1;
  if (code == kAltS && c.field == OperandField(kA)) c.texts[kA] = c.texts[kB];
  if (code == kAltS && c.field == OperandField(kB)) c.texts[kB] = c.texts[kA];
  if (code == kAltU && c.field == OperandField(kB)) SwapOperands(OperandField(kA));
  if (code == kAltD && c.field == OperandField(kA)) SwapOperands(OperandField(kB));
  if (c.field == kAccuracyField) AccuracyKeys();
  if (c.field == OperandField(kA) || c.field == OperandField(kB)) EditOperand(c.field - 1);
  if (lastKey.ch == key::kEnter) {
    if (c.field == OperandField(kA) || c.field == OperandField(kB)) c.currentOperand = c.field - 1;
    if (c.field > OperandField(kB)) TakeResult(c.field - 1);
  }
  const bool moved = code == key::kUp || code == key::kDown;
  if (!moved && (c.field != kAccuracyField || lastKey.ch == key::kEnter)) Recalculate();
}

// The help panel opens on F1 only: Enter and the typed keys belong to the fields. False
// while the panel keeps the key; a command chosen in it comes back as the screen's key.
bool PassHelpPanel() {
  if (helpPanel.helpGroup == 0) {
    if (lastKey.code != key::kF1) return true;
    OpenHelpPanel(kScreenCode, 1);
    return false;
  }
  HandleHelpKey(kScreenCode, lastKey.repeat);
  if (helpPanel.helpGroup != 0) return false;
  DrawFrame();
  return true;
}

void OnePass() {
  DecimalCalculator& c = calculator;
  helpPanel.screenCode = kScreenCode;
  if (c.field != kAccuracyField) c.pendingChoice = c.accuracyChoice;
  if (helpPanel.helpGroup != 0) {
    DrawHelpPanel(kScreenCode);
  } else {
    DrawFields();
  }
  helpPanel.preparedMask = c.field == OperandField(kA) ? kOnA : 0;
  if (c.field == OperandField(kB)) helpPanel.preparedMask = kOnB;
  inputState.keepTypeAhead = true;
  inputState.stepExtraX = 3;
  inputState.stepExtraY = 3;
  ReadInput();
  if (PassHelpPanel()) ActOnKey();
}

}  // namespace

void RunDecimalCalculator() {
  DecimalCalculator& c = calculator;
  if (c.firstUse) StartTexts();
  c.pendingChoice = c.accuracyChoice;
  c.currentOperand = kA;
  c.field = OperandField(kA);
  helpPanel.helpGroup = 0;
  Recalculate();
  DrawFrame();
  c.editPosition = 1;
  do {
    OnePass();
  } while (lastKey.ch != key::kEscape);
  Normal();
  ClearScreen();
}
