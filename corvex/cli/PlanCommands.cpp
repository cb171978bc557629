#include "CliRunner.h"

namespace corvex {

// The plan tools of the teaching assignments and the rules.
void addPlanCommands(std::vector<CommandSpec>& list)
{
    (void)list;
}

} // namespace corvex
