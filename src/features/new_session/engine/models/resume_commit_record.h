#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The record of a committed save of the resume data (its own file beside the four resume
// files): which pending files belong to that save and the values of the three resume keys.
struct ResumeCommitRecord
{
    QString generation;
    QString sessionId;
    QString lastPage;
    QString isLastQuestionAnswered;

    // The four keys are required texts; throws JsonFormatError otherwise.
    static ResumeCommitRecord fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const ResumeCommitRecord &) const = default;
};
