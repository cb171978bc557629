#include "CliRunner.h"

namespace corvex {

void AddSchedulerCommands(std::vector<CommandSpec>&)
{
}

} // namespace corvex
