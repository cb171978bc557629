#include "UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace corvex {

void DesktopUrlOpener::open(const QString& address)
{
    if (address.trimmed().isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromUserInput(address.trimmed()));
}

} // namespace corvex
