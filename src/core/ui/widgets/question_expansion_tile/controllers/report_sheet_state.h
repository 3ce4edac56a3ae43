#pragma once

#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

// The report sheet: a short text that describes a problem with the question.
class ReportSheetState : public TextSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    using TextSheetState::TextSheetState;

    Q_INVOKABLE void reportQuestion(const QString &text);
    QCoro::Task<void> report(QString text);
};
