#pragma once

#include "WorkbookSource.h"

#include <memory>

namespace corvex {

/// A legacy binary workbook (.xls), read with libfreexl. Texts come out in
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
    XlsBook() = default;
    const void* m_handle = nullptr;
    QStringList m_names;
};

} // namespace corvex
