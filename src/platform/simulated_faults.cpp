#include "platform/simulated_faults.h"

#include "platform/program_state.h"

namespace platform {

SimulatedFaults simulatedFaults;
VESPRA_STATE(simulatedFaults);

}  // namespace platform
