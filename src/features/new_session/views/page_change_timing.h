#pragma once

#include "core/models/question_model.h"
#include "features/new_session/engine/models/user_interaction_model.h"

#include <QList>

#include <memory>

class NewSessionController;

// The time of the session's pages as the player moves from one to another. The page left keeps
// the seconds its clock shows, unless its answers show: in its interaction, and as its reading
// time (a clinical case's text page) or its visited time (a question with an answer key). The
// clock then shows the seconds already spent on the page entered, and runs unless that page's
// answers show; on a clinical case's text page, unless the answers of all the case's questions
// show (also when the case has no question in the session).
//
// It reads and writes the session through two narrow interfaces: the interaction records and
// the question clock.
class PageChangeTiming
{
public:
    // The running session's questions and what the student did on each.
    class Records
    {
    public:
        virtual ~Records() = default;
        virtual const QList<QuestionModel> &questions() const = 0;
        // The question's interaction, made fresh (hidden, 0 s) when it has none.
        virtual UserInteractionModel interaction(qint64 questionId) = 0;
        virtual void setInteractionDuration(qint64 questionId, qint64 seconds) = 0;
        virtual void setVisitedQuestion(qint64 questionId, qint64 seconds) = 0;
        virtual void saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 seconds) = 0;
    };

    // The question clock of the page shown, in whole seconds.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        virtual int elapsed() const = 0;
        virtual void setElapsed(int seconds) = 0;
        virtual void startTimer() = 0;
        virtual void cancelTimer() = 0;
    };

    PageChangeTiming(std::unique_ptr<Records> records, Clock &clock);
    // The records of the session controller.
    static std::unique_ptr<Records> recordsOf(NewSessionController *controller);

    // The player moved from `left` (none when the page it showed is not in the session) to
    // `entered`.
    void pageChanged(const QuestionModel *left, const QuestionModel &entered);

private:
    void storeTimeOf(const QuestionModel &left);
    bool isRevealed(const QuestionModel &q) const;
    bool isCaseRevealed(const QuestionModel &textPage) const;

    const std::unique_ptr<Records> m_records;
    Clock &m_clock;
};
