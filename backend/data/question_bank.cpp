/*
 * Reads the question bank built into the resources, turns each JSON question into a BankQuestion,
 * and indexes the records in one pass in bank order. Consecutive records of the same case form one
 * unit, and any other record is a unit of one. Each unit joins the paper keyed by its first
 * record's course, year, source, make-up flag and case flag. Units are then ranked with the newest
 * year first. That ranking lays out a second copy of the records and fills each paper's unit and
 * recency lists.
 */
#include "backend/data/question_bank.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>
#include <tuple>

namespace {

// Throws rather than returning an empty document. A bank missing from the resources, or one that
// is not a JSON object, therefore fails the call to sample() instead of yielding a bank with no
// questions.
QJsonDocument readBank()
{
    QFile file(QStringLiteral(":/backend/question_bank.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the question bank is not built into the back-end");
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw std::runtime_error("the question bank is not valid JSON");
    return document;
}

// Missing keys read as 0, an empty string or false. The three case fields are read only when
// casCliniqueId is present, so isCasClinique() stays false for a question that stands alone. QMap
// keeps the propositions sorted by key.
BankQuestion readQuestion(const QJsonObject &o)
{
    BankQuestion q;
    q.id = o.value(QLatin1StringView("id")).toInteger();
    q.moduleId = o.value(QLatin1StringView("moduleId")).toInteger();
    q.module = o.value(QLatin1StringView("module")).toString();
    q.courseId = o.value(QLatin1StringView("courseId")).toInteger();
    q.course = o.value(QLatin1StringView("course")).toString();
    q.sourceId = o.value(QLatin1StringView("sourceId")).toInteger();
    q.year = o.value(QLatin1StringView("year")).toInt();
    q.catchingUp = o.value(QLatin1StringView("catchingUp")).toBool();
    q.text = o.value(QLatin1StringView("text")).toString();
    const QJsonObject propositions = o.value(QLatin1StringView("propositions")).toObject();
    for (auto it = propositions.begin(); it != propositions.end(); ++it)
        q.propositions.insert(it.key(), it.value().toString());
    q.correctAnswers = o.value(QLatin1StringView("correctAnswers")).toString();
    q.type = o.value(QLatin1StringView("type")).toString();
    if (o.contains(QLatin1StringView("casCliniqueId"))) {
        q.casCliniqueId = o.value(QLatin1StringView("casCliniqueId")).toInteger();
        q.orderCasClinique = o.value(QLatin1StringView("orderCasClinique")).toInt();
        q.casCliniqueTotalQuestion = o.value(QLatin1StringView("casCliniqueTotalQuestion")).toInt();
    }
    return q;
}

}  // namespace

QuestionBank::QuestionBank(QJsonArray modules, QJsonArray sources, QJsonArray years, QList<BankQuestion> questions)
    : modules(std::move(modules)), sources(std::move(sources)), years(std::move(years)), questions(std::move(questions))
{
    const QList<BankQuestion> &records = this->questions;
    m_index.reserve(records.size());
    m_records.reserve(records.size());
    m_unitOfRecord.reserve(records.size());
    // Maps each paper key seen so far to the paper's position in m_papers. A unit can then join a
    // paper first made by records far earlier in the bank.
    std::map<std::tuple<qint64, int, qint64, bool, bool>, int> paperOf;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const BankQuestion &q = records[i];
        m_index.insert(q.id, i);
        // Example: case ids (none, 7, 7, 7, none) start units at records 0, 1 and 4, giving units
        // of sizes 1, 3 and 1.
        const bool startsAUnit = !q.isCasClinique() || i == 0 || records[i - 1].casCliniqueId != q.casCliniqueId;
        if (startsAUnit) {
            // A unit's paper is that of its first record (a case's text page).
            const auto key = std::tuple(q.courseId, q.year, q.sourceId, q.catchingUp, q.isCasClinique());
            // Only for a new key does try_emplace store the index the paper is about to get, which
            // is the current size. For a known key it returns the existing entry with added false.
            auto [paper, added] = paperOf.try_emplace(key, int(m_papers.size()));
            if (added) {
                m_papers.append(
                    BankPaper{q.courseId, q.year, q.sourceId, q.catchingUp, q.isCasClinique(), 0, 0, {}, {}});
                m_papersByCourse[q.courseId].append(paper->second);
            }
            m_units.append(BankUnit{i, 0, 0, paper->second, 0, 0});
        }
        // A record that starts no unit continues the one just before it, so last() is always the
        // current record's unit.
        BankUnit &unit = m_units.last();
        ++unit.size;
        BankPaper &paper = m_papers[unit.paper];
        ++paper.recordCount;
        // Text pages count in the unit's size and the paper's recordCount but not in question
        // counts. A case of one text page and three questions has size 4 and questionCount 3.
        if (!q.isTextPage()) {
            ++paper.questionCount;
            ++unit.questionCount;
        }
        m_records.append(BankRecord{q.id, q.isTextPage()});
        m_unitOfRecord.append(int(m_units.size() - 1));
    }
    m_unitsByRecency.resize(m_units.size());
    std::iota(m_unitsByRecency.begin(), m_unitsByRecency.end(), 0);
    // The stable sort keeps units of equal year in bank order. Units of years 2020, 2022 and 2020
    // rank as unit 1, then 0, then 2.
    std::stable_sort(m_unitsByRecency.begin(), m_unitsByRecency.end(), [this](int a, int b) {
        return m_papers[m_units[a].paper].year > m_papers[m_units[b].paper].year;
    });
    m_recordsByRecency.reserve(m_records.size());
    // A unit is a run of consecutive records, so mid(first, size) copies it whole. Walking the
    // units by rank lays their records out back to back, each unit noting where it starts.
    for (qsizetype rank = 0; rank < m_unitsByRecency.size(); ++rank) {
        BankUnit &unit = m_units[m_unitsByRecency[rank]];
        unit.recency = int(rank);
        unit.recencyFirst = m_recordsByRecency.size();
        m_recordsByRecency.append(m_records.mid(unit.first, unit.size));
    }
    // A unit with no questions, such as a lone text page, stays out of its paper's lists but still
    // counts in recordCount. The lists units and recencies stay parallel, in unit order.
    for (qsizetype index = 0; index < m_units.size(); ++index) {
        const BankUnit &unit = m_units[index];
        if (unit.questionCount == 0)
            continue;
        m_papers[unit.paper].units.append(int(index));
        m_papers[unit.paper].recencies.append(unit.recency);
    }
}

// A course without papers gets a reference to a static empty list, never a dangling one.
const QList<int> &QuestionBank::papersOf(qint64 courseId) const
{
    static const QList<int> none;
    const auto it = m_papersByCourse.constFind(courseId);
    return it == m_papersByCourse.constEnd() ? none : *it;
}

const QuestionBank &QuestionBank::instance()
{
    return *sample();
}

std::shared_ptr<const QuestionBank> QuestionBank::sample()
{
    // This local static is initialized once, even under concurrent first calls. If reading throws,
    // the next call tries again.
    static const std::shared_ptr<const QuestionBank> bank = [] {
        const QJsonObject json = readBank().object();
        QList<BankQuestion> questions;
        for (const QJsonValue &value : json.value(QLatin1StringView("questions")).toArray())
            questions.append(readQuestion(value.toObject()));
        return std::make_shared<const QuestionBank>(json.value(QLatin1StringView("modules")).toArray(),
                                                    json.value(QLatin1StringView("sources")).toArray(),
                                                    json.value(QLatin1StringView("years")).toArray(),
                                                    std::move(questions));
    }();
    return bank;
}

const BankQuestion *QuestionBank::find(qint64 id) const
{
    const auto it = m_index.constFind(id);
    // Returns nullptr for an unknown id. Otherwise it returns a pointer into questions at the
    // position m_index recorded.
    return it == m_index.constEnd() ? nullptr : &questions[*it];
}
