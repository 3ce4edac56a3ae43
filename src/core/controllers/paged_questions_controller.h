#pragma once

#include "core/controllers/question_screen_controller.h"
#include "core/models/question_model.h"
#include "core/models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <chrono>
#include <functional>

// Base of the controllers of a screen that shows questions page by page (a list's questions,
// the questions with a note). `skip` is the number of questions held when the last page was
// asked; a page that comes back empty ends the paging until the next first page. A first page
// (a reload) makes every page still on its way for an earlier load count for nothing, so a late
// page never lands after the reloaded one.
//
// A page may rest before the screen is told (`pauseAfterPage`): a first page is held at once
// behind the busy state, a further page's rows appear when the rest is over. The questions are
// held as the cards take them (module, course and text trimmed).
class PagedQuestionsController : public QuestionScreenController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Base class")
    Q_PROPERTY(ListModelBase *questions READ questions CONSTANT)
    Q_PROPERTY(bool hasReachedEnd READ hasReachedEnd NOTIFY changed)

public:
    RecordListModel<QuestionModel> *questions() const { return m_questions; }
    int skip() const { return m_skip; }
    bool hasReachedEnd() const { return m_hasReachedEnd; }

    // Loads the first page (the view state turns busy until it is in) or, with `isPagination`,
    // the next page. Throws the service's Failure after ending the load; a page of an earlier
    // load that a reload overtook is dropped without a word.
    QCoro::Task<void> loadPage(bool isPagination);

protected:
    // `pauseAfterPage`: how long a page rests before the view state turns idle.
    PagedQuestionsController(QuestionScreenService *service, std::chrono::milliseconds pauseAfterPage,
                             QObject *parent = nullptr);

    virtual QCoro::Task<QList<QuestionModel>> fetchPage(int skip) = 0;

    // Removes the questions the predicate holds for, then notifies; skip, the end flag and
    // the state stay as they are.
    void removeQuestionsLocally(const std::function<bool(const QuestionModel &)> &predicate);

private:
    const std::chrono::milliseconds m_pauseAfterPage;
    RecordListModel<QuestionModel> *const m_questions = new RecordListModel<QuestionModel>(this);
    int m_skip = 0;
    bool m_hasReachedEnd = false;
    // Counts the first-page loads: a page belongs to the load that was current when it was asked.
    int m_load = 0;
};
