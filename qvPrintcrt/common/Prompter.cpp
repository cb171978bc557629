#include "common/Prompter.h"

#include <cstdio>

namespace qvp {

bool StreamPrompter::show(const Message& message)
{
    const QByteArray line = (message.title + QStringLiteral(": ") + message.text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    return false;
}

} // namespace qvp
