/*
 * Moves a page's clock time into the session records when the player changes page, then loads the
 * entered page's stored seconds into the clock. ControllerRecords forwards each record call to the
 * session controller; pageChanged stores the left page through storeTimeOf, then restarts the
 * clock only where the entered page still needs timing.
 */
#include "features/new_session/views/page_change_timing.h"

#include "features/new_session/engine/controllers/new_session_controller.h"
#include "features/new_session/views/session_question.h"

namespace {

class ControllerRecords final : public PageChangeTiming::Records
{
public:
    explicit ControllerRecords(NewSessionController *controller) : m_controller(controller) {}

    const QList<QuestionModel> &questions() const override { return m_controller->questions(); }
    UserInteractionModel interaction(qint64 questionId) override { return m_controller->interaction(questionId); }
    void setInteractionDuration(qint64 questionId, qint64 seconds) override
    {
        m_controller->setInteractionDuration(questionId, seconds);
    }
    void setVisitedQuestion(qint64 questionId, qint64 seconds) override
    {
        m_controller->setVisitedQuestion(questionId, seconds);
    }
    void saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 seconds) override
    {
        m_controller->saveReadingCasCliniquesTextsDuration(questionId, seconds);
    }

private:
    NewSessionController *const m_controller;
};

}  // namespace

PageChangeTiming::PageChangeTiming(std::unique_ptr<Records> records, Clock &clock)
    : m_records(std::move(records)), m_clock(clock)
{
}

std::unique_ptr<PageChangeTiming::Records> PageChangeTiming::recordsOf(NewSessionController *controller)
{
    return std::make_unique<ControllerRecords>(controller);
}

void PageChangeTiming::pageChanged(const QuestionModel *left, const QuestionModel &entered)
{
    // A page whose answers show keeps its recorded seconds; nothing is written for it.
    if (left && !isRevealed(*left))
        storeTimeOf(*left);
    // Cancelling first keeps the left page's timer from counting on top of the entered page's
    // seconds.
    m_clock.cancelTimer();
    const UserInteractionModel interaction = m_records->interaction(entered.id());
    m_clock.setElapsed(int(interaction.duration));
    // For example, a text page whose case has two questions, only one of them revealed, does not
    // stay, so its clock starts again from its stored seconds.
    const bool stays = sessionquestion::isTextPage(entered) ? isCaseRevealed(entered) : interaction.showAnswers;
    if (!stays)
        m_clock.startTimer();
}

void PageChangeTiming::storeTimeOf(const QuestionModel &left)
{
    const int elapsed = m_clock.elapsed();
    m_records->setInteractionDuration(left.id(), elapsed);
    // The duration always goes to the interaction. A text page also records it as reading time,
    // and a question with a non-empty effective key as visited time. Any other page keeps it only
    // in its interaction.
    if (sessionquestion::isTextPage(left))
        m_records->saveReadingCasCliniquesTextsDuration(left.id(), elapsed);
    else if (!sessionquestion::effectiveKey(left).isEmpty())
        m_records->setVisitedQuestion(left.id(), elapsed);
}

bool PageChangeTiming::isRevealed(const QuestionModel &q) const
{
    return m_records->interaction(q.id()).showAnswers;
}

// Every question of the case gets its interaction, as every page shown does.
bool PageChangeTiming::isCaseRevealed(const QuestionModel &textPage) const
{
    bool allRevealed = true;
    // Any unrevealed question of the same case clears the flag, and a case with no questions
    // leaves it true.
    for (const QuestionModel &q : m_records->questions()) {
        if (q.casCliniqueId() == textPage.casCliniqueId() && !sessionquestion::isTextPage(q) && !isRevealed(q))
            allRevealed = false;
    }
    return allRevealed;
}
