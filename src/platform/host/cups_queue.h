#pragma once
// A port with no parallel printer behind it prints through CUPS where a client is installed:
// the printout goes to a spool file of the port's own, which is handed to the queue named by
// VESPRA_LPT1 (..2, 3), or to the default queue, when the printout is closed.

#include <string>
#include <vector>

namespace platform::host {

bool CupsClientInstalled();  // an "lp" program on PATH
std::string CupsQueueOf(int port);  // the queue VESPRA_LPTn names, "" for the default one
// The command that hands the file to the queue: lp -s [-d QUEUE] -- FILE.
std::vector<std::string> CupsCommand(const std::string& queue, const std::string& file);
std::string SpoolPath(int port);  // the port's spool file in the temporary folder
// Hands the port's spooled printout to its queue and removes the spool file; false when
// the queue refused the job. A port without a spool file has nothing to hand over.
[[nodiscard]] bool SubmitSpooledPrintout(int port);

}  // namespace platform::host
