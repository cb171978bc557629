#pragma once

#include <QString>

namespace corvex {

/// The port through which the program opens a web address in the desktop's
/// browser. The program opens it for real; tests record the addresses.
/// An empty address opens nothing.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QString& address) = 0;
};

/// Opens addresses with the desktop's default browser.
class DesktopUrlOpener : public UrlOpener
{
public:
    void open(const QString& address) override;
};

} // namespace corvex
