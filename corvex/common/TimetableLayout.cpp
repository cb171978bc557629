#include "TimetableLayout.h"

#include <array>

namespace corvex {

namespace {
constexpr std::array<const char16_t*, 7> kDayNames = {u"星期一", u"星期二", u"星期三", u"星期四",
                                                      u"星期五", u"星期六", u"星期日"};
constexpr std::array<const char16_t*, 7> kDayClassNames = {u"一班", u"二班", u"三班", u"四班",
                                                           u"五班", u"六班", u"日班"};
} // namespace

QString DayFieldName(int d)
{
    if (d < 1 || d > 7)
        return {};
    return QString::fromUtf16(kDayNames[d - 1]);
}

QString DayClassFieldName(int d)
{
    if (d < 1 || d > 7)
        return {};
    return QString::fromUtf16(kDayClassNames[d - 1]);
}

} // namespace corvex
