#pragma once

#include "core/models/question_model.h"
#include "core/network/api_client.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

class LocalStorageService;

// What the services of the question screens (lists, notes, keyword search) are built on: an
// HTTP client of their own, kept for the run, the secure store, and the two things they do
// alike: asking for an array of questions and storing that the tap-and-hold hint was seen.
class QuestionScreenService
{
public:
    QuestionScreenService(const QuestionScreenService &) = delete;
    QuestionScreenService &operator=(const QuestionScreenService &) = delete;
    virtual ~QuestionScreenService() = default;

    // Writes "isGestureAlreadySeen" = "1"; a store error reaches the caller unchanged.
    QCoro::Task<void> setGestureAlreadySeenToTrue();

protected:
    // Takes its services from the locator.
    QuestionScreenService();

    // A signed-in GET whose 200 answer is a JSON array of questions, kept in their order.
    QCoro::Task<QList<QuestionModel>> getQuestions(QString path);

    network::ApiClient m_client;
    LocalStorageService *const m_storage;
};

// A JSON array of questions, each read strictly; throws JsonFormatError otherwise.
QList<QuestionModel> readQuestionArray(const QString &text);
