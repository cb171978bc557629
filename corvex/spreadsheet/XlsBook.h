#pragma once

#include "WorkbookSource.h"
#include "XlsProtocol.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace corvex {

/// A legacy binary workbook (.xls), read with libfreexl in a short-lived
/// process of its own (the program corvex-xls beside this one), within
/// memory and time limits: a fault of the library on a damaged file ends
/// that process and the file is reported as not readable. Texts come out in
/// UTF-8 whatever code page the file was written in.
class XlsBook : public WorkbookSource
{
public:
    static std::unique_ptr<XlsBook> open(const QString& path, QString& error);
    ~XlsBook() override;
    XlsBook(const XlsBook&) = delete;
    XlsBook& operator=(const XlsBook&) = delete;

    QStringList worksheetNames() const override { return m_names; }
    bool loadWorksheet(int index, SheetContent& out, QString& error) override;

private:
    struct RawCell {
        quint32 row = 0;    // from 0
        quint16 column = 0; // from 0
        xls::CellKind kind = xls::CellKind::Text;
        double number = 0;
        QByteArray text; // UTF-8
    };
    struct Sheet {
        QString error; // why it cannot be read; empty when read
        std::vector<RawCell> cells;
    };

    XlsBook() = default;
    QStringList m_names;
    std::vector<Sheet> m_sheets;
};

} // namespace corvex
