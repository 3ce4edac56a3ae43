#pragma once

#include "core/ui/widgets/question_expansion_tile/services/question_tool_calls.h"

// The back-end calls of the question card of the list, notes and search screens.
class QuestionExpansionTileService : public QuestionToolCalls
{
public:
    using QuestionToolCalls::QuestionToolCalls;
};
