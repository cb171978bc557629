/*
 * Sets up the venue-limits window over 场地限制, handing GridFormModel its help window, four help
 * lines and help boxes, then makes grid column 0 five characters wide and the numbering column.
 */
#include "HomeFormModel.h"

#include "texts/EntryTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

HomeFormModel::HomeFormModel(Session& session)
    : GridFormModel(session, {.table = u"场地限制"_s,
                              .helpWindow = texts::venueLimitsHelpWindow,
                              .helpLineCount = 4,
                              .activationHelp = {texts::venueLimitsActivationHelp,
                                                 texts::venueLimitsExampleHelp},
                              .closingHelp = {texts::venueLimitsClosingHelp}})
{
    grid().setColumnWidth(0, 5);
    grid().setNumberingColumn(0);
}

} // namespace corvex
