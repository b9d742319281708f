// MACRO.CAL as the loader reads it: every line into the tables, up to the first that is
// wrong. Whatever a file holds, the tables it leaves stay inside their limits, each ident
// owns its own run of records, and every message lies inside the pool.

#include <memory>

#include "fuzz_input.h"
#include "scripts/macro_records.h"

using fuzz::Check;

namespace {

bool IsPosition(uint8_t operation) {
  return operation == kMacroGoto || operation == kMacroBlankTo ||
         operation == kMacroClearLineFrom || operation == kMacroClearFromRow;
}

bool IsMessage(uint8_t operation) {
  return operation == kMacroWrite || operation == kMacroWriteClear ||
         operation == kMacroWriteLine;
}

void CheckIdents(const MacroTables& tables) {
  int lastOwned = 0;
  for (int i = 0; i < tables.identsUsed; ++i) {
    const MacroIdent& ident = tables.idents[i];
    Check(ident.length <= kMaxMacroIdentLength && ident.Name().size() == ident.length);
    Check((ident.first == 0) == (ident.last == 0));
    if (ident.first == 0) continue;
    // the runs follow each other in file order and never overlap
    Check(ident.first > lastOwned && ident.first <= ident.last && ident.last <= tables.recordsUsed);
    lastOwned = ident.last;
  }
}

// `complete` records are whole; the line that failed may have left its record half made.
void CheckRecords(const MacroTables& tables, int complete) {
  int poolEnd = 0;
  for (int n = 1; n <= complete; ++n) {
    const MacroRecord& record = tables.records[n - 1];
    Check(record.operation <= kMacroHighBeep);
    if (IsMessage(record.operation)) {
      // the messages are stored one after the other, in the order of their records
      Check(record.a == poolEnd + 1 && record.a + record.b - 1 <= tables.poolUsed);
      Check(tables.MessageOf(record).size() == record.b);
      poolEnd += record.b;
    } else if (IsPosition(record.operation) || record.operation == kMacroNothing) {
      Check(record.a >= 1 && record.a <= 80 && record.b >= 1 && record.b <= 25);
    } else if (record.operation == kMacroColour || record.operation == kMacroColourBlink) {
      Check(record.a >= -1 && record.a <= 15 && (record.b <= 7 || record.b == 255));
      Check(record.a != -1 || record.b != 255);
    }
  }
  if (complete == tables.recordsUsed) Check(poolEnd == tables.poolUsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  const auto tables = std::make_unique<MacroTables>();
  const MacroLineError error = ParseMacroLines(lines, *tables);
  Check(tables->recordsUsed >= 0 && tables->recordsUsed <= kMaxMacroRecords);
  Check(tables->identsUsed >= 0 && tables->identsUsed <= kMaxMacroIdents);
  Check(tables->poolUsed >= 0 && tables->poolUsed <= kMacroPoolSize);
  Check(error == MacroLineError::kNone || !MacroLineErrorText(error).empty());
  CheckIdents(*tables);
  CheckRecords(*tables, error == MacroLineError::kNone ? tables->recordsUsed
                                                       : tables->recordsUsed - 1);
  // the loader reads the same file the same way every time
  const auto again = std::make_unique<MacroTables>();
  again->recordsUsed = 7;
  Check(ParseMacroLines(lines, *again) == error);
  Check(again->recordsUsed == tables->recordsUsed && again->identsUsed == tables->identsUsed &&
        again->poolUsed == tables->poolUsed);
  return 0;
}
