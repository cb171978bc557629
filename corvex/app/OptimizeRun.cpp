#include "OptimizeRun.h"

#include "FormBase.h"

#include "scheduler/Optimizer.h"
#include "store/GlobalParams.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

void RunOptimize(QWidget* parent, Session& session)
{
    RunGuarded(session.prompter(), [&] {
        OptimizeOptions options;
        const bool scheduled =
            variantInteger(ReadSetting(session.db(), Setting::TimetableReset)) == 0;
        if (scheduled)
            options.keepPlaced = session.prompter().question(
                u"智能排课"_s,
                u"课表已经排过。要保留其中没有冲突的课，只补排和调整其余的课吗？\n"
                u"选“否”不排课：要重新排，请先在“基本信息”中清空课表。"_s);

        QProgressDialog progress(u"正在智能排课……"_s, u"取消"_s, 0, 100, parent);
        progress.setObjectName(u"OptimizeProgress"_s);
        progress.setWindowTitle(u"智能排课"_s);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(300);
        progress.setAutoClose(false);
        progress.setAutoReset(false);
        options.progress = [&](const OptimizeProgress& p) {
            progress.setLabelText(u"正在智能排课：冲突%1处，软约束%2分，已用%3秒"_s.arg(p.conflicts)
                                      .arg(p.softPenalty)
                                      .arg(p.seconds, 0, 'f', 1));
            progress.setValue(std::min(99, static_cast<int>(100 * p.seconds / options.seconds)));
            QCoreApplication::processEvents();
            return !progress.wasCanceled();
        };
        Optimize(session, options);
        progress.close();
    });
}

} // namespace corvex
