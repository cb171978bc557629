/*
 * Reads and writes one key, `defaultway`, in the per-module sections of the INI-style file
 * `parameter/printcfg.ini` under a program folder. ReadLines turns the file into a list of lines,
 * and SectionName and KeyOf classify each line. ReadDefaultWay scans that list, while
 * WriteDefaultWay edits it in memory and writes it back whole, so lines it does not touch survive.
 * Section and key names match regardless of case.
 */
#include "store/PrintConfig.h"

#include "common/Texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace qvp {

namespace {

// Compared case-insensitively when read, and written exactly as spelled here.
const QString kKey = QStringLiteral("defaultway");

// The settings file as lines; the file is read and written as UTF-8, with the
// module names as they stand in section headers.
QStringList ReadLines(const QString& path)
{
    // A missing or unreadable file reads as no lines, so a reader finds no scheme and a writer
    // starts a fresh file.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte-order mark would otherwise stick to the first line and hide a section header
    // there.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Splitting text that ends in a newline leaves one trailing empty string, so "a\nb\n" would
    // give three entries; dropping it gives ["a","b"], and WriteDefaultWay puts the final newline
    // back.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The name of a "[section]" line; nothing for any other line.
std::optional<QString> SectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return std::nullopt;
    // Brackets and the spaces around the name go, so " [ Print ] " gives "Print".
    return t.mid(1, t.size() - 2).trimmed();
}

// The key of a "key=value" line, or empty.
QString KeyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line beginning with ';' is a comment even when it holds '=', and a line without '=' has no
    // key; both give an empty key that never matches.
    if (eq < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return {};
    return line.left(eq).trimmed();
}

} // namespace

QString ProgramFolder()
{
    // applicationDirPath needs an application object, so without one the current working folder is
    // used.
    QString folder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString PrintConfigPath(const QString& programFolder)
{
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("parameter/printcfg.ini");
}

QString ReadDefaultWay(const QString& programFolder, const QString& module)
{
    bool inModule = false;
    // Each header resets inModule, so a repeated section of the module is searched too, and the
    // first `defaultway` line found wins.
    for (const QString& line : ReadLines(PrintConfigPath(programFolder))) {
        if (const std::optional<QString> section = SectionName(line)) {
            inModule = section->compare(module, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inModule && KeyOf(line).compare(kKey, Qt::CaseInsensitive) == 0)
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return {};
}

Outcome WriteDefaultWay(const QString& programFolder, const QString& module, const QString& scheme)
{
    const QString path = PrintConfigPath(programFolder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Failure{kFolderNotMade, QFileInfo(path).absolutePath()};
    QStringList lines = ReadLines(path);
    const QString entry = kKey + QLatin1Char('=') + scheme;
    qsizetype sectionAt = -1;
    // Becomes the index of the first header after the module's first section, or stays at the end
    // of the list when that section is last.
    qsizetype sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> section = SectionName(lines.at(i));
        if (!section)
            continue;
        if (sectionAt >= 0) {
            sectionEnd = i;
            break;
        }
        if (section->compare(module, Qt::CaseInsensitive) == 0)
            sectionAt = i;
    }
    if (sectionAt < 0) {
        // Adds a blank line between the earlier text and the new section; an empty or missing file
        // gets none.
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + module + QLatin1Char(']') << entry;
    } else {
        bool replaced = false;
        for (qsizetype i = sectionAt + 1; i < sectionEnd; ++i) {
            if (KeyOf(lines.at(i)).compare(kKey, Qt::CaseInsensitive) == 0) {
                lines[i] = entry;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // After the section's last non-blank line.
            qsizetype at = sectionEnd;
            // Worked example: ["[m]","a=1","","[n]"] has the section at 0 and its end at 3; the
            // loop steps back over the blank line to 2, giving
            // ["[m]","a=1","defaultway=x","","[n]"].
            while (at > sectionAt + 1 && lines.at(at - 1).trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{kFileNotWritten, path};
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!file.commit())
        return Failure{kFileNotWritten, path};
    return {};
}

} // namespace qvp
