#include "core/ui/widgets/question_expansion_tile/controllers/report_sheet_state.h"

#include "core/ui/widgets/question_expansion_tile/controllers/question_card_requests.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_card_state.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"

void ReportSheetState::reportQuestion(const QString &text)
{
    report(text);
}

QCoro::Task<void> ReportSheetState::report(QString text)
{
    return submitText(std::move(text),
                      [](QPointer<QuestionTools> tools, CardLanding landing, QString sent) -> QCoro::Task<void> {
                          const bool reported = co_await tools->reportQuestion(landing.questionId, sent);
                          if (reported)
                              landing.change([](PageStorageData &record) { record.isReported = true; });
                      });
}
