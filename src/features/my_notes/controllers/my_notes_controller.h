#pragma once

#include "core/controllers/paged_questions_controller.h"

class MyNotesService;

// The controller of the route "myNotes": the questions that carry a note, page by page.
class MyNotesController : public PagedQuestionsController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the notes route")

public:
    // Takes its service from the locator (the route table creates it so).
    explicit MyNotesController(QObject *parent = nullptr);
    explicit MyNotesController(MyNotesService *service, QObject *parent = nullptr);

    QCoro::Task<void> getQuestionsWithNotes(bool isPagination = false);
    // The question leaves the notes.
    void updateQuestionsWithNotesLocally(qint64 questionId);
    // A card left its question with neither note text nor photos: the question leaves.
    bool noteRemoved(qint64 questionId) override;

protected:
    QCoro::Task<QList<QuestionModel>> fetchPage(int skip) override;

private:
    MyNotesService *const m_service;
};
