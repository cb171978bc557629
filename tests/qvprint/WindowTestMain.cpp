#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The window tests run offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test prints may reach a real printer: the printing system is
    // pointed at a server that is not there, so no printer is installed.
    qputenv("CUPS_SERVER", "/nonexistent/qvprint-window-tests.sock");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
