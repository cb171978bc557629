#pragma once

#include <QSqlDatabase>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qvp {

/// A database the scheme store is tested on: a SQLite file or a database on
/// the PostgreSQL test server.
class StoreBackend
{
public:
    virtual ~StoreBackend() = default;
    virtual bool Available(QString& reason) const = 0;
    virtual QSqlDatabase Db() const = 0;
    virtual int Kind() const = 0;
    /// Makes every insert of a grid column titled "boom" fail, so a save can
    /// be made to fail half-way.
    virtual void InstallFailingTrigger() = 0;
};

struct BackendParam {
    const char* name;
    std::function<std::unique_ptr<StoreBackend>()> make;
};

inline void PrintTo(const BackendParam& param, std::ostream* os)
{
    *os << param.name;
}

inline std::string BackendName(const ::testing::TestParamInfo<BackendParam>& info)
{
    return info.param.name;
}

/// The store's cases, run on every backend (see the INSTANTIATE_TEST_SUITE_P
/// of each test program).
class SchemeStoreCases : public ::testing::TestWithParam<BackendParam>
{
protected:
    void SetUp() override;

    std::unique_ptr<StoreBackend> backend;
    QSqlDatabase db;
};

} // namespace qvp
