#include "CliRunner.h"

namespace corvex {

// The imports of workbooks.
void addImportCommands(std::vector<CommandSpec>& list)
{
    (void)list;
}

} // namespace corvex
