/*
 * Flattens the help texts of seven windows into HelpLine records in storage order: windows in the
 * listed order, and within each window its lines numbered from 1.
 */
#include "SeedData.h"

#include "texts/EntryTexts.h"
#include "texts/ViewTexts.h"

namespace corvex {

std::vector<HelpLine> helpLines()
{
    const std::pair<const QString&, const QStringList&> windows[] = {
        {texts::informationHelpWindow, texts::informationHelpLines},
        {texts::gradesHelpWindow, texts::gradesHelpLines},
        {texts::subjectsHelpWindow, texts::subjectsHelpLines},
        {texts::fixedLessonsHelpWindow, texts::fixedLessonsHelpLines},
        {texts::venueLimitsHelpWindow, texts::venueLimitsHelpLines},
        {texts::assignmentsHelpWindow, texts::assignmentsHelpLines},
        {texts::teacherTimetablesHelpWindow, texts::teacherTimetablesHelpLines},
    };
    std::vector<HelpLine> lines;
    for (const auto& [window, windowLines] : windows)
        for (int i = 0; i < windowLines.size(); ++i)
            lines.push_back({window, i + 1, windowLines[i]});
    return lines;
}

} // namespace corvex
