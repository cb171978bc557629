// The printouts in the program without them: its main hands every command
// line with a printout over to the program with them before any command
// runs, so these only answer a call that slipped past that.

#include "PrintCommands.h"

#include "CliRunner.h"
#include "texts/CliTexts.h"

namespace corvex {

void runPrintClasses(CliRunner&, const Invocation&)
{
    throw CommandFailed{texts::printingElsewhere};
}

void runPrintTeachers(CliRunner&, const Invocation&)
{
    throw CommandFailed{texts::printingElsewhere};
}

void runPrintMaster(CliRunner&, const Invocation&)
{
    throw CommandFailed{texts::printingElsewhere};
}

} // namespace corvex
