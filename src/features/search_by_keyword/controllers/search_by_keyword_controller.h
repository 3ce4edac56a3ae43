#pragma once

#include "core/controllers/question_screen_controller.h"
#include "core/models/question_model.h"
#include "core/models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QString>

class SearchByKeywordService;

// The controller of the route "searchByKeyword": the results of the last search. Searches
// may overlap (typing goes on while one runs); only the latest one counts: an earlier one's
// answer neither replaces the results nor ends the busy state. A result that no longer
// matches the filters of its search leaves: a question shown again in a search of hidden
// questions, a question left without note text and photos in a search of questions with notes.
class SearchByKeywordController : public QuestionScreenController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the search route")
    Q_PROPERTY(bool isKeywordTooShort READ isKeywordTooShort NOTIFY changed)
    Q_PROPERTY(ListModelBase *questions READ questions CONSTANT)

public:
    static constexpr int minimumKeywordLength = 3;

    // Takes its service from the locator (the route table creates it so).
    explicit SearchByKeywordController(QObject *parent = nullptr);
    explicit SearchByKeywordController(SearchByKeywordService *service, QObject *parent = nullptr);

    bool isKeywordTooShort() const { return m_isKeywordTooShort; }
    RecordListModel<QuestionModel> *questions() const { return m_questions; }

    // Searches a keyword of at least 3 UTF-16 code units as it is (not trimmed); a shorter
    // one only sets isKeywordTooShort. Rethrows the Failure of the latest search.
    QCoro::Task<void> getQuestions(QString keyword, bool hasNotes, bool isHidden);
    // A question no longer matches the filters: it leaves the results.
    void updateQuestionsLocally(qint64 questionId);
    bool noteRemoved(qint64 questionId) override;
    void visibilityChanged(qint64 questionId, bool hidden) override;

private:
    SearchByKeywordService *const m_service;
    RecordListModel<QuestionModel> *const m_questions = new RecordListModel<QuestionModel>(this);
    bool m_isKeywordTooShort = true;
    // Counts the searches asked for: an answer counts only for the latest.
    int m_search = 0;
    // The filters of the search whose results are held.
    bool m_withNotes = false;
    bool m_hiddenOnly = false;
};
