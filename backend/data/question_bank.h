#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// One record of the sample question bank: a question, or the text page of a clinical case.
struct BankQuestion
{
    qint64 id = 0;
    qint64 moduleId = 0;
    QString module;
    qint64 courseId = 0;
    QString course;
    qint64 sourceId = 0;
    int year = 0;
    bool catchingUp = false;  // from the make-up exam
    QString text;
    QMap<QString, QString> propositions;  // "A" to "E"; empty for a text page
    QString correctAnswers;
    QString type;  // "ChoixSimple", "ChoixMultiple" or "TextCasClinique"
    std::optional<qint64> casCliniqueId;
    int orderCasClinique = 0;  // 0 for the text page
    int casCliniqueTotalQuestion = 0;

    bool isCasClinique() const { return casCliniqueId.has_value(); }
    bool isTextPage() const { return type == QLatin1StringView("TextCasClinique"); }
};

// The sample question bank (backend/data/question_bank.json, built into the library): modules
// with their courses, sources, exam years and questions. Read once, never changed.
class QuestionBank
{
public:
    static const QuestionBank &instance();

    QJsonArray modules;  // as GET "/data" gives them
    QJsonArray sources;
    QJsonArray years;
    QList<BankQuestion> questions;  // text pages first within their case

    const BankQuestion *find(qint64 id) const;
    // Where each unit of a course begins in `questions`, in bank order: a question alone, or
    // the text page of a clinical case (its questions follow it). Built with the bank.
    const QList<qsizetype> &unitStartsOf(qint64 courseId) const;

private:
    QuestionBank();
    QMap<qint64, qsizetype> m_index;
    QHash<qint64, QList<qsizetype>> m_unitStarts;
};
