#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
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

// A question bank: modules with their courses, sources, exam years and questions, indexed once
// and never changed. A back-end serves one (LocalBackend::Options::questionBank); the sample
// bank (backend/data/question_bank.json, built into the library) unless it is given another.
class QuestionBank
{
public:
    // The sample bank, read once.
    static const QuestionBank &instance();
    static std::shared_ptr<const QuestionBank> sample();

    // Clinical cases are given whole, text page first, then their questions.
    QuestionBank(QJsonArray modules, QJsonArray sources, QJsonArray years, QList<BankQuestion> questions);

    QJsonArray modules;  // as GET "/data" gives them
    QJsonArray sources;
    QJsonArray years;
    QList<BankQuestion> questions;  // text pages first within their case

    const BankQuestion *find(qint64 id) const;
    // Where each unit of a course begins in `questions`, in bank order: a question alone, or
    // the text page of a clinical case (its questions follow it). Built with the bank.
    const QList<qsizetype> &unitStartsOf(qint64 courseId) const;

private:
    QMap<qint64, qsizetype> m_index;
    QHash<qint64, QList<qsizetype>> m_unitStarts;
};
