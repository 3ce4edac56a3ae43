#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

// One record of a question bank: a question, or the text page of a clinical case.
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

// A record of the bank in the few bytes a session's choice reads of it.
struct BankRecord
{
    qint64 id = 0;
    bool textPage = false;
};

// A unit of the bank as sessions take it: a question alone, or a clinical case, its text page
// followed by its questions.
struct BankUnit
{
    qsizetype first = 0;         // the position of its first record in QuestionBank::questions
    qsizetype size = 0;          // its records
    int questionCount = 0;       // its records that are questions, not text pages
    int paper = 0;               // its paper in QuestionBank::papers()
    int recency = 0;             // its rank with the newest exam year first, in bank order within a year
    qsizetype recencyFirst = 0;  // the position of its first record in recordsByRecency()
};

// The units that share everything a session filter asks of a unit: course, exam year, source,
// regular or make-up exam, and being clinical cases or not.
struct BankPaper
{
    qint64 courseId = 0;
    int year = 0;
    qint64 sourceId = 0;
    bool catchingUp = false;
    bool casClinique = false;
    int questionCount = 0;  // its questions, text pages not counted
    int recordCount = 0;    // its records, text pages included
    // Its units that hold a question, in bank order, and their recency ranks.
    QList<int> units;
    QList<int> recencies;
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

    // The index sessions are chosen through: units grouped by paper, papers by course, and the
    // records as units see them (in the order of `questions`).
    const QList<BankRecord> &records() const { return m_records; }
    // The records with the units in recency order (see BankUnit::recency).
    const QList<BankRecord> &recordsByRecency() const { return m_recordsByRecency; }
    const QList<BankUnit> &units() const { return m_units; }
    const QList<BankPaper> &papers() const { return m_papers; }
    const QList<int> &papersOf(qint64 courseId) const;
    // The unit of that recency rank.
    int unitOfRecency(int rank) const { return m_unitsByRecency[rank]; }
    // The unit a record of `questions` belongs to.
    int unitOf(const BankQuestion &record) const { return m_unitOfRecord[&record - questions.constData()]; }

private:
    QHash<qint64, qsizetype> m_index;
    QList<BankRecord> m_records;
    QList<BankRecord> m_recordsByRecency;
    QList<BankUnit> m_units;
    QList<BankPaper> m_papers;
    QHash<qint64, QList<int>> m_papersByCourse;
    QList<int> m_unitsByRecency;
    QList<int> m_unitOfRecord;
};
