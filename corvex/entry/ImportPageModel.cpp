/*
 * Backs the import tab with a model over 教师姓名 and runs one import per call through
 * chooseAndImport, reloading that list and reporting only once the import is done.
 */
#include "ImportPageModel.h"

#include "common/Prompter.h"
#include "store/Session.h"
#include "texts/EntryTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

ImportPageModel::ImportPageModel(Session& session)
    : m_session(session), m_names(session.db(), u"教师姓名"_s)
{
    m_names.setColumnWidth(0, 2); // in characters
}

void ImportPageModel::show()
{
    m_names.reload();
}

ImportResult ImportPageModel::runImport(ImportKind kind, const ImportProgress& progress)
{
    const ImportResult result = chooseAndImport(m_session, kind, progress);
    // Cancelled or refused imports skip this; importWorkbook has already shown a refusal's error.
    if (result.done()) {
        m_names.reload();
        m_session.prompter().info(texts::importDoneTitle, importReport(result));
    }
    return result;
}

} // namespace corvex
