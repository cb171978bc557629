#include "CliRunner.h"

namespace corvex {

void AddViewCommands(std::vector<CommandSpec>&)
{
}

} // namespace corvex
