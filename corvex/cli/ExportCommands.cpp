#include "CliRunner.h"

namespace corvex {

void AddExportCommands(std::vector<CommandSpec>&)
{
}

} // namespace corvex
