#include "backend/data/question_bank.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

namespace {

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
    for (qsizetype i = 0; i < this->questions.size(); ++i) {
        const BankQuestion &q = this->questions[i];
        m_index.insert(q.id, i);
        const bool startsAUnit =
            !q.isCasClinique() || i == 0 || this->questions[i - 1].casCliniqueId != q.casCliniqueId;
        if (startsAUnit)
            m_unitStarts[q.courseId].append(i);
    }
}

const QList<qsizetype> &QuestionBank::unitStartsOf(qint64 courseId) const
{
    static const QList<qsizetype> none;
    const auto it = m_unitStarts.constFind(courseId);
    return it == m_unitStarts.constEnd() ? none : *it;
}

const QuestionBank &QuestionBank::instance()
{
    return *sample();
}

std::shared_ptr<const QuestionBank> QuestionBank::sample()
{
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
    return it == m_index.constEnd() ? nullptr : &questions[*it];
}
