/*
 * Sets up a Chinese interface. It adds font substitutions for the face names the windows ask for,
 * loads Qt's own zh_CN texts, and sets a 10-point default font; installChineseUi runs these in
 * that order.
 */
#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace corvex {

using namespace Qt::StringLiterals;

void installFontSubstitutions()
{
    const QStringList song = {u"Noto Serif CJK SC"_s, u"AR PL UMing CN"_s, u"Noto Sans CJK SC"_s};
    const QStringList kai = {u"AR PL UKai CN"_s, u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s};
    const QStringList hei = {u"Noto Sans CJK SC"_s, u"AR PL UMing CN"_s};
    // Each requested face tries its substitutes in list order, so the first one installed is used.
    for (const QString& face : {u"宋体"_s, u"SimSun"_s, u"新宋体"_s, u"NSimSun"_s})
        QFont::insertSubstitutions(face, song);
    for (const QString& face : {u"楷体_GB2312"_s, u"楷体"_s, u"KaiTi"_s, u"KaiTi_GB2312"_s})
        QFont::insertSubstitutions(face, kai);
    for (const QString& face : {u"黑体"_s, u"SimHei"_s, u"微软雅黑"_s, u"Microsoft YaHei"_s})
        QFont::insertSubstitutions(face, hei);
}

} // namespace corvex

namespace corvex {

using namespace Qt::StringLiterals;

void installChineseTranslations()
{
    // The translator is parented to the application so it lives as long as the application does;
    // if qtbase_zh_CN is not found in Qt's translations path, it is deleted at once and Qt's texts
    // stay untranslated.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace corvex

namespace corvex {

void installChineseUi()
{
    installFontSubstitutions();
    installChineseTranslations();
    // This is set after the substitutions, so the 宋体 request already resolves through them.
    QApplication::setFont(QFont(QStringLiteral("宋体"), 10));
}

} // namespace corvex
