#include "host/CsvReader.h"

#include "common/Texts.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace qvp {

namespace {

std::string Refusal(const std::string& path, const QString& why)
{
    return kCsvFileRefused.arg(QString::fromStdString(path), why).toStdString();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c < 0x80) {
            ++p;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (std::size_t i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        p += length;
    }
    return true;
}

bool FromGb18030(const std::string& bytes, std::string& text)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    bool ok = true;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        if (errno != E2BIG) {
            ok = false; // an invalid or an incomplete sequence
            break;
        }
        const std::size_t used = out.size() - outLeft;
        out.resize(out.size() * 2);
        outPtr = out.data() + used;
        outLeft = out.size() - used;
    }
    iconv_close(cd);
    if (!ok)
        return false;
    out.resize(out.size() - outLeft);
    text = std::move(out);
    return true;
}

} // namespace

CsvRows ParseCsv(const std::string& input, std::string* error)
{
    std::string_view text = input;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    CsvRows rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t fieldChars = 0;
    std::size_t widest = 0;
    bool quoted = false;
    bool fieldStarted = false;
    bool failed = false;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why.toStdString();
        failed = true;
    };
    auto add = [&](char c) {
        // characters, not bytes: a UTF-8 continuation byte adds none
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++fieldChars > kCsvMaxCellChars) {
            fail(kCsvCellTooLong.arg(rows.size() + 1).arg(row.size() + 1).arg(kCsvMaxCellChars));
            return;
        }
        field += c;
    };
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        fieldChars = 0;
        fieldStarted = false;
        if ((rows.size() + 1) * std::max(widest, row.size()) > kCsvMaxCells)
            fail(kCsvTooManyCells.arg(kCsvMaxCells));
    };
    auto endRow = [&] {
        endField();
        widest = std::max(widest, row.size());
        rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < text.size() && !failed; ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    add('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                add(c);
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
            add(c);
            fieldStarted = true;
            break;
        }
    }
    if (!failed && (fieldStarted || !field.empty() || !row.empty()))
        endRow();
    if (failed)
        return {};
    return rows;
}

bool DecodeCsvText(const std::string& bytes, std::string& text)
{
    if (bytes.find('\0') != std::string::npos)
        return false;
    if (IsUtf8(bytes)) {
        text = bytes;
        return true;
    }
    return FromGb18030(bytes, text);
}

bool ReadCsvFile(const std::string& path, CsvRows& rows, std::string& error)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = Refusal(path, kCsvNotAFile);
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = Refusal(path, kCsvNotReadable);
        return false;
    }
    // Read in pieces up to one past the bound, so a file growing meanwhile or
    // one whose size the system does not tell is caught too.
    const std::size_t limit = kCsvMaxFileMegabytes << 20;
    std::string bytes;
    char piece[65536];
    while (bytes.size() <= limit && file.read(piece, sizeof piece).gcount() > 0)
        bytes.append(piece, static_cast<std::size_t>(file.gcount()));
    if (file.bad()) {
        error = Refusal(path, kCsvNotReadable);
        return false;
    }
    if (bytes.size() > limit) {
        error = Refusal(path, kCsvFileTooLarge.arg(kCsvMaxFileMegabytes));
        return false;
    }
    std::string text;
    if (!DecodeCsvText(bytes, text)) {
        error = Refusal(path, kCsvEncodingUnknown);
        return false;
    }
    std::string why;
    rows = ParseCsv(text, &why);
    if (!why.empty()) {
        error = Refusal(path, QString::fromStdString(why));
        return false;
    }
    return true;
}

} // namespace qvp
