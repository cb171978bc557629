#include "host/CsvReader.h"

#include <fstream>
#include <sstream>

namespace qvp {

CsvRows ParseCsv(const std::string& input)
{
    std::string text = input;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    CsvRows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        row.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        rows.push_back(row);
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        switch (c) {
        case '"':
            quoted = true;
            fieldStarted = true;
            break;
        case ',':
            endField();
            fieldStarted = true; // a field follows the comma, even an empty one
            break;
        case '\r':
            break;
        case '\n':
            endRow();
            break;
        default:
            field += c;
            fieldStarted = true;
            break;
        }
    }
    if (fieldStarted || !field.empty() || !row.empty())
        endRow();
    return rows;
}

bool ReadCsvFile(const std::string& path, CsvRows& rows, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    rows = ParseCsv(text.str());
    return true;
}

} // namespace qvp
