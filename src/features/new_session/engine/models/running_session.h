#pragma once

#include "features/new_session/engine/models/duration_reading_cas_clinique_texts_model.h"
#include "features/new_session/engine/models/session_answer_model.h"
#include "features/new_session/engine/models/user_interaction_model.h"

#include <QList>
#include <QString>

// What the user has done in the running session: the state of each shown question, the
// judged answers, the reading times of clinical-case texts and the questions whose answers
// are shown. It judges answers; it knows nothing of the back-end or of observers.
//
// Every operation on a question finds its interaction entry, or appends a fresh one when the
// player has not added it yet, so that no call order can leave a question without state.
class RunningSession
{
public:
    QList<UserInteractionModel> userInteractions;
    QList<SessionAnswerModel> userAnswers;
    QList<DurationReadingCasCliniquesTextsModel> readingDurations;
    QList<qint64> questionsAnswered;

    // Appends a fresh entry (no letter ticked, answers hidden, 0 s) and gives it.
    UserInteractionModel addNewEntry(qint64 questionId);
    // The question's entry, appended fresh when there is none.
    UserInteractionModel findOrCreate(qint64 questionId) { return interaction(questionId); }
    // Sets the seconds spent on the question so far (the player's clock).
    void setInteractionDuration(qint64 questionId, qint64 duration) { interaction(questionId).duration = duration; }
    // Ticks the letter, or unticks it when already ticked (QCM and QCS alike).
    void toggleProposition(qint64 questionId, const QString &letter);

    // Judge the ticked letters against the answer key (any case). A key shorter than 2
    // characters (QCM) or not exactly 1 character long (QCS) throws the Failure
    // "Format des réponses incorrect" and leaves everything unchanged.
    void checkQCMAnswers(qint64 questionId, const QString &answerKey, qint64 duration);
    void checkQCSAnswers(qint64 questionId, const QString &answerKey, qint64 duration);
    // Reveals the answers without judging them.
    void revisionMode(qint64 questionId, qint64 duration);

    void setCorrectAnswer(qint64 questionId, qint64 duration);
    void setWrongAnswer(qint64 questionId, qint64 duration);
    SessionAnswerModel addVisitedEntry(qint64 questionId, qint64 duration);
    // Records the time of a question left unjudged; an answer already recorded keeps its word.
    void setVisitedQuestion(qint64 questionId, qint64 duration);
    // Replaces the reading time of a clinical-case text page by its accumulated total.
    void saveReadingCasCliniquesTextsDuration(qint64 questionId, qint64 duration);
    DurationReadingCasCliniquesTextsModel addNewReadingDurationEntry(qint64 questionId, qint64 duration);

    // Sum of the reading times of the clinical-case texts, in seconds.
    qint64 readingTotal() const;

    static inline const QString answerFormatError = QStringLiteral("Format des réponses incorrect");

private:
    UserInteractionModel &interaction(qint64 questionId);
    SessionAnswerModel *answerFor(qint64 questionId);
    void setAnswer(qint64 questionId, const QString &word, qint64 duration);
    // Shows the answers of the question and counts it as answered.
    UserInteractionModel &reveal(qint64 questionId, qint64 duration);
};
