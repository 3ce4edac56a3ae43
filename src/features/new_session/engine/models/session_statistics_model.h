#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

// The results of a terminated classic session, also the argument of the results route.
struct SessionStatisticsModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(int questionsNumber MEMBER questionsNumber CONSTANT)
    Q_PROPERTY(int questionsNotAnswered MEMBER questionsNotAnswered CONSTANT)
    Q_PROPERTY(int correctAnswers MEMBER correctAnswers CONSTANT)
    Q_PROPERTY(int wrongAnswers MEMBER wrongAnswers CONSTANT)
    Q_PROPERTY(int note MEMBER note CONSTANT)
    Q_PROPERTY(QString mention MEMBER mention CONSTANT)
    Q_PROPERTY(QString module MEMBER module CONSTANT)
    Q_PROPERTY(QString state MEMBER state CONSTANT)
    Q_PROPERTY(QString mode MEMBER mode CONSTANT)
    Q_PROPERTY(QString start MEMBER start CONSTANT)
    Q_PROPERTY(QString end MEMBER end CONSTANT)
    Q_PROPERTY(qint64 duration MEMBER duration CONSTANT)
    Q_PROPERTY(double durationOnQuestion MEMBER durationOnQuestion CONSTANT)

public:
    qint64 id = 0;
    int questionsNumber = 0;
    int questionsNotAnswered = 0;
    int correctAnswers = 0;
    int wrongAnswers = 0;
    int note = 0;  // 0 to 100
    QString mention;
    QString module;
    QString state;
    QString mode;
    QString start;
    QString end;
    qint64 duration = 0;  // seconds
    // Mean seconds per question; an integral value is written back as an integer.
    double durationOnQuestion = 0;

    static SessionStatisticsModel fromJson(const QJsonObject &json);
    QByteArray toJson() const;
    bool operator==(const SessionStatisticsModel &) const = default;

    // The results route's arguments: the statistics under the key "statistics".
    QVariantMap toRouteArguments() const;
    // The statistics of the results route's arguments; nullopt when they hold none.
    static std::optional<SessionStatisticsModel> fromVariantMap(const QVariantMap &arguments);
};

Q_DECLARE_METATYPE(SessionStatisticsModel)

// Reads the figures a session's results and its history entry share (every key but "module",
// which the results require and the history may lack) into `model`. Each key must be present
// with its type; throws JsonFormatError otherwise.
template<typename Statistics>
void readSessionStatistics(const QJsonObject &json, Statistics &model)
{
    using namespace Qt::StringLiterals;
    model.id = json::requireInt64(json, "id"_L1);
    model.questionsNumber = json::requireInt(json, "questionsNumber"_L1);
    model.questionsNotAnswered = json::requireInt(json, "questionsNotAnswered"_L1);
    model.correctAnswers = json::requireInt(json, "correctAnswers"_L1);
    model.wrongAnswers = json::requireInt(json, "wrongAnswers"_L1);
    model.note = json::requireInt(json, "note"_L1);
    model.mention = json::requireString(json, "mention"_L1);
    model.state = json::requireString(json, "state"_L1);
    model.mode = json::requireString(json, "mode"_L1);
    model.start = json::requireString(json, "start"_L1);
    model.end = json::requireString(json, "end"_L1);
    model.duration = json::requireInt64(json, "duration"_L1);
    model.durationOnQuestion = json::requireDouble(json, "durationOnQuestion"_L1);
}
