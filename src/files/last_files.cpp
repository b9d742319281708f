#include "files/last_files.h"

#include "platform/program_state.h"

LastFilesState lastFiles;
VESPRA_STATE(lastFiles);
