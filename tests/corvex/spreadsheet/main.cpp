#include <QCoreApplication>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// libfreexl keeps a few hundred bytes of a legacy workbook it refuses to
// open; the reader closes every handle it is given.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfreexl.so\n";
}
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
