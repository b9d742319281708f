#include "names/entry_editor.h"

#include "platform/program_state.h"

EntryEditorState entryEditor;
VESPRA_STATE(entryEditor);

bool EditEntry(EntryEditMode mode) {
  entryEditor = EntryEditorState{};
  entryEditor.mode = mode;
  return false;
}
