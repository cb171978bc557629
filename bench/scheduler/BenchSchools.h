#pragma once

#include "common/Prompter.h"
#include "store/SchoolGenerator.h"

#include <QString>
#include <QTemporaryDir>

namespace corvex::bench {

/// A generated school in a file of its own, made once per shape and kept
/// for the whole run.
struct SchoolFile {
    QTemporaryDir dir;
    QString path;
    int lessons = 0; // planned periods a week
};
SchoolFile& GeneratedSchoolFile(int classes, bool dense = false);
/// The same for a school of any shape (week, day, seed).
SchoolFile& ShapedSchoolFile(const SchoolShape& shape);

/// Answers every message box with "no" and counts them.
class QuietPrompter : public Prompter
{
public:
    bool show(const Message&) override
    {
        ++shown;
        return false;
    }
    int shown = 0;
};

} // namespace corvex::bench
