/*
 * Checks reading and writing of a question record and its favourite-list entries. One sample
 * holding every key is read field by field, written back byte for byte and read again to an equal
 * model. Propositions may be absent or null and then read as none and are written as null. Every
 * other key must be present, non-null and of the right type, and numbers must be whole and in
 * range. A final check reads the fields from a QML engine.
 */
#include "core/models/question_model.h"

#include "core/utils/json.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <gtest/gtest.h>

namespace {
// A question as the back-end writes it: compact, keys in the order of the record.
const QByteArray sampleJson = QByteArrayLiteral(
    R"({"id":9007199254740991,"module":"Cardiologie","hasPictures":true,"year":2021,"catchingUp":false,)"
    R"("course":"Insuffisance cardiaque","text":"Parmi les propositions suivantes, laquelle est \"juste\" ?\nUne seule.",)"
    R"("propositionA":"Œdème","propositionB":null,"propositionC":"C","propositionD":"","propositionE":"E",)"
    R"("correctAnswers":"AC","customAnswers":"","hasNote":true,"isReported":false,"note":"à revoir",)"
    R"("hasAttachments":true,"isHidden":false,"attachmentsTotal":2,"isCasClinique":true,"casCliniqueId":77,)"
    R"("orderCasClinique":1,"casCliniqueTotalQuestion":3,"type":"ChoixMultiple","customType":"ChoixSimple",)"
    R"("listesFavoris":[{"id":4,"name":"Révisions"},{"id":5,"name":"Examen"}]})");

// Parsed anew on each call so a test can alter its own copy.
QJsonObject sampleObject()
{
    return json::parseObject(sampleJson);
}

QuestionModel sample()
{
    return QuestionModel::fromJson(sampleObject());
}

// The keys that may be neither absent nor null; the five propositions are kept apart because those
// may be.
const QStringList requiredKeys{QStringLiteral("id"),
                               QStringLiteral("module"),
                               QStringLiteral("hasPictures"),
                               QStringLiteral("year"),
                               QStringLiteral("catchingUp"),
                               QStringLiteral("course"),
                               QStringLiteral("text"),
                               QStringLiteral("correctAnswers"),
                               QStringLiteral("customAnswers"),
                               QStringLiteral("hasNote"),
                               QStringLiteral("isReported"),
                               QStringLiteral("note"),
                               QStringLiteral("hasAttachments"),
                               QStringLiteral("isHidden"),
                               QStringLiteral("attachmentsTotal"),
                               QStringLiteral("isCasClinique"),
                               QStringLiteral("casCliniqueId"),
                               QStringLiteral("orderCasClinique"),
                               QStringLiteral("casCliniqueTotalQuestion"),
                               QStringLiteral("type"),
                               QStringLiteral("customType"),
                               QStringLiteral("listesFavoris")};

const QStringList propositionKeys{QStringLiteral("propositionA"), QStringLiteral("propositionB"),
                                  QStringLiteral("propositionC"), QStringLiteral("propositionD"),
                                  QStringLiteral("propositionE")};

// A value of another JSON type than the one the key holds in the sample.
QJsonValue mistyped(const QJsonValue &value)
{
    // Each type maps to a different one: a text becomes the number 1, a number its text (2021
    // gives "2021"), a bool 1 or 0, and anything else, such as the favourite-list array, an empty
    // object.
    switch (value.type()) {
    case QJsonValue::String:
        return 1;
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return QJsonObject{};
    }
}
}  // namespace

TEST(QuestionModelTest, ReadsEveryField)
{
    const QuestionModel q = sample();
    // The largest integer a double holds exactly, 2^53 − 1, survives reading unchanged.
    EXPECT_EQ(q.id(), 9007199254740991LL);
    EXPECT_EQ(q.module(), QStringLiteral("Cardiologie"));
    EXPECT_TRUE(q.hasPictures());
    EXPECT_EQ(q.year(), 2021);
    EXPECT_FALSE(q.catchingUp());
    EXPECT_EQ(q.text(), QStringLiteral("Parmi les propositions suivantes, laquelle est \"juste\" ?\nUne seule."));
    EXPECT_EQ(q.propositionA(), QStringLiteral("Œdème"));
    // A null proposition reads as none, while the empty propositionD reads as an empty string that
    // is present.
    EXPECT_EQ(q.propositionB(), std::nullopt);
    EXPECT_EQ(q.propositionD(), QString());
    EXPECT_EQ(q.correctAnswers(), QStringLiteral("AC"));
    EXPECT_EQ(q.customAnswers(), QString());
    EXPECT_EQ(q.note(), QStringLiteral("à revoir"));
    EXPECT_EQ(q.attachmentsTotal(), 2);
    EXPECT_EQ(q.casCliniqueId(), 77);
    EXPECT_EQ(q.orderCasClinique(), 1);
    EXPECT_EQ(q.casCliniqueTotalQuestion(), 3);
    EXPECT_EQ(q.type(), QStringLiteral("ChoixMultiple"));
    EXPECT_EQ(q.customType(), QStringLiteral("ChoixSimple"));
    EXPECT_EQ(q.listesFavoris(),
              (QList<ListesFavoris>{{4, QStringLiteral("Révisions")}, {5, QStringLiteral("Examen")}}));
}

TEST(QuestionModelTest, WritingKeepsKeyOrderByteForByteAndReadsBackEqual)
{
    const QuestionModel q = sample();
    // Equality with the sample means compact output, the same key order and the same escaping of
    // quotes and the newline.
    EXPECT_EQ(q.toJson(), sampleJson);
    EXPECT_EQ(QuestionModel::fromJson(json::parseObject(q.toJson())), q);
}

TEST(QuestionModelTest, AbsentOrNullPropositionIsNoneAndWrittenAsNull)
{
    for (const bool asNull : {false, true}) {
        SCOPED_TRACE(asNull ? "null" : "absent");
        QJsonObject o = sampleObject();
        if (asNull)
            o.insert(QStringLiteral("propositionE"), QJsonValue::Null);
        else
            o.remove(QStringLiteral("propositionE"));
        const QuestionModel q = QuestionModel::fromJson(o);
        EXPECT_EQ(q.propositionE(), std::nullopt);
        // The null is written at the proposition's own place, just before correctAnswers.
        EXPECT_TRUE(q.toJson().contains(R"("propositionE":null,"correctAnswers")"));
    }
}

TEST(QuestionModelTest, EmptyListesFavorisReadsAsEmptyList)
{
    QJsonObject o = sampleObject();
    o.insert(QStringLiteral("listesFavoris"), QJsonArray());
    const QuestionModel q = QuestionModel::fromJson(o);
    EXPECT_TRUE(q.listesFavoris().isEmpty());
    // An empty array is written back as [] in the last position.
    EXPECT_TRUE(q.toJson().endsWith(R"("listesFavoris":[]})"));
}

TEST(QuestionModelTest, UnknownKeysAreIgnored)
{
    QJsonObject o = sampleObject();
    o.insert(QStringLiteral("difficulty"), 3);
    // The extra key neither fails the read nor affects equality with the plain sample.
    EXPECT_EQ(QuestionModel::fromJson(o), sample());
}

TEST(QuestionModelTest, MissingNullOrMistypedRequiredKeyIsAFormatError)
{
    const QJsonObject good = sampleObject();
    // Each required key is removed, set to null and given the wrong type, one change at a time on
    // a fresh copy.
    for (const QString &key : requiredKeys) {
        const std::vector<std::pair<const char *, std::function<void(QJsonObject &)>>> mutations{
            {"missing", [&](QJsonObject &o) { o.remove(key); }},
            {"null", [&](QJsonObject &o) { o.insert(key, QJsonValue::Null); }},
            {"mistyped", [&](QJsonObject &o) { o.insert(key, mistyped(good.value(key))); }},
        };
        for (const auto &[what, mutate] : mutations) {
            SCOPED_TRACE(key.toStdString() + " " + what);
            QJsonObject o = good;
            mutate(o);
            EXPECT_THROW(QuestionModel::fromJson(o), JsonFormatError);
        }
    }
    // Propositions accept absent and null, but a number in their place is still an error.
    for (const QString &key : propositionKeys) {
        SCOPED_TRACE(key.toStdString() + " mistyped");
        QJsonObject o = good;
        o.insert(key, 1);
        EXPECT_THROW(QuestionModel::fromJson(o), JsonFormatError);
    }
}

TEST(QuestionModelTest, MalformedNumbersAndListsAreFormatErrors)
{
    // An immediately called lambda builds the cases, each a sample copy with one key overridden.
    const std::vector<std::pair<const char *, QJsonObject>> cases = [] {
        std::vector<std::pair<const char *, QJsonObject>> out;
        const auto with = [](const char *key, const QJsonValue &value) {
            QJsonObject o = sampleObject();
            o.insert(QLatin1StringView(key), value);
            return o;
        };
        out.emplace_back("fractional year", with("year", 2020.5));
        // 4294967296 is 2^32, past any int year; 2020.5 fails as fractional.
        out.emplace_back("year beyond int", with("year", 4294967296.0));
        out.emplace_back("id given as text", with("id", QStringLiteral("12")));
        // 1e300 is a whole-valued double, but far above 2^53, so it is rejected.
        out.emplace_back("id beyond 2^53", with("id", 1e300));
        out.emplace_back("list element not an object", with("listesFavoris", QJsonArray{4}));
        out.emplace_back("list element without name", with("listesFavoris", QJsonArray{QJsonObject{{"id", 4}}}));
        out.emplace_back("list element with id as text",
                         with("listesFavoris", QJsonArray{QJsonObject{{"id", "4"}, {"name", "x"}}}));
        out.emplace_back("list element with null name",
                         with("listesFavoris", QJsonArray{QJsonObject{{"id", 4}, {"name", QJsonValue::Null}}}));
        return out;
    }();
    for (const auto &[what, object] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(QuestionModel::fromJson(object), JsonFormatError);
    }
}

TEST(ListesFavorisTest, BuiltDirectlyAndWrittenIdThenName)
{
    const ListesFavoris list(12, QStringLiteral("Mes \"favoris\""));
    // The entry is written with id before name, with its quotes escaped, and reads back equal.
    EXPECT_EQ(list.toJson(), QByteArray(R"({"id":12,"name":"Mes \"favoris\""})"));
    EXPECT_EQ(ListesFavoris::fromJson(json::parseObject(list.toJson())), list);
}

TEST(QuestionModelTest, ScreensReadTheFieldsFromQml)
{
    QQmlEngine engine;
    // The script sees the fields as properties: the id with all 16 digits, a null proposition as
    // null, and the favourite lists as an array with length and element names.
    QJSValue read = engine.evaluate(
        QStringLiteral("(function (q) { return [q.id, q.text, q.propositionB === null, q.propositionA, "
                       "q.listesFavoris.length, q.listesFavoris[1].name, q.isCasClinique].join('|'); })"));
    // The model is converted to a script value with the engine that ran the function.
    const QJSValue result = read.call({engine.toScriptValue(sample())});
    ASSERT_FALSE(result.isError()) << result.toString().toStdString();
    EXPECT_EQ(result.toString(),
              QStringLiteral("9007199254740991|Parmi les propositions suivantes, laquelle est \"juste\" ?\nUne seule.|"
                             "true|Œdème|2|Examen|true"));
}
