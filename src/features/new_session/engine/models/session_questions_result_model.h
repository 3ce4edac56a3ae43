#pragma once

#include "core/models/question_model.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The answer of GET "/sessions/{id}/questions": a session's settings and its questions.
struct SessionQuestionsResultModel
{
    qint64 id = 0;
    std::optional<QString> module;  // null is allowed here
    QString sessionMode;            // "Classique" or "Revision"
    bool hideQuestionType = false;
    int warningTimeAt = 0;  // seconds
    // Questions that already have an answer on the back-end ("questionsAnswred" on the wire).
    QList<qint64> questionsAnswred;
    QList<QuestionModel> questions;  // in the order of the player's pages

    static SessionQuestionsResultModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
};
