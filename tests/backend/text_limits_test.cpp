// The longest texts the back-end keeps, as long as the client's fields allow: list names of 30
// characters (new and renamed), notes and reports of 2,000. A longer one is refused and kept
// nowhere.
#include "backend/raw_client.h"
#include "backend/routes/session_routes.h"
#include "backend/state/question_tools_state.h"
#include "backend/state/sample_data.h"
#include "support/backend_fixture.h"
#include "support/table_cases.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using backendtest::RawAnswer;
using backendtest::RawClient;

namespace {

const QString owner = QString::fromLatin1(sample::demoEmail);
constexpr qint64 notedQuestion = 1001;

// `count` UTF-16 code units: letters, with an accented one and a two-unit emoji among them.
QString textOf(qsizetype count)
{
    // The seed is three UTF-16 code units: one for the accented letter and two for the emoji.
    // Letters are then added after it, each chosen by the current size modulo 26. For example,
    // textOf(5) appends 'a'+3 and then 'a'+4, giving the seed followed by "de".
    QString text = QStringLiteral("é🩺");
    while (text.size() < count)
        text += QLatin1Char('a' + char(text.size() % 26));
    return text.left(count);
}

class TextLimitsTest : public BackendTest
{
public:
    RawAnswer send(const std::string &method, const std::string &path, const QByteArray &body)
    {
        // Each call carries the token signed in by SetUp and an X-Key computed for the current UTC
        // time, so the key is fresh for every request.
        return client.send(method, path,
                           {{"Authorization", "Bearer " + token.toStdString()},
                            {"X-Key", backendtest::xKeyAt(QDateTime::currentDateTimeUtc()).toStdString()}},
                           body.toStdString(), "application/json; charset=utf-8");
    }
    static QByteArray json(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }
    static LocalBackend &server() { return backend(); }

    QStringList listNames() const
    {
        QStringList names;
        // Reads the owner's lists straight from the back-end state rather than through HTTP, so
        // what is kept is checked apart from what the answer says.
        for (const FavouriteList &list : questiontools::lists(backend(), owner))
            names.append(list.name);
        return names;
    }

    // The sample list "Examen blanc", renamed.
    RawAnswer rename(const QString &name)
    {
        const std::vector<FavouriteList> lists = questiontools::lists(backend(), owner);
        // Relies on the sample data holding a list with this name for the owner; list->id is
        // dereferenced without a check.
        const auto list = std::find_if(lists.begin(), lists.end(),
                                       [](const FavouriteList &l) { return l.name == QStringLiteral("Examen blanc"); });
        return send("PUT", "/lists/" + std::to_string(list->id) + "/renamelist", json({{"newName", name}}));
    }

protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Signs in through the test hook, not the login route; every send in the case uses this
        // token.
        token = backend().signIn(owner);
    }

    RawClient client{backend().port()};
    QString token;
};

struct TextCase
{
    const char *name;
    // Both the sender and the reader are function objects, so one table drives the create, rename,
    // note and report routes.
    std::function<RawAnswer(TextLimitsTest &, const QString &)> send;
    // The text as it is kept, when it is; nullopt when nothing of it is kept.
    std::function<std::optional<QString>(TextLimitsTest &, const QString &)> kept;
    qsizetype length;
    bool accepted;
    bool betweenBlanks = false;  // list names are trimmed before they are measured
};

RawAnswer createList(TextLimitsTest &t, const QString &text)
{
    return t.send("POST", "/lists", TextLimitsTest::json({{"name", text}}));
}
std::optional<QString> listNamed(TextLimitsTest &t, const QString &text)
{
    // Compares against the trimmed text, so a name sent between blanks is found by its trimmed
    // form; nullopt when no list has that name.
    return t.listNames().contains(text.trimmed()) ? std::optional(text.trimmed()) : std::nullopt;
}
RawAnswer renameList(TextLimitsTest &t, const QString &text)
{
    return t.rename(text);
}
std::optional<QString> renamedTo(TextLimitsTest &t, const QString &text)
{
    // The list keeps its name when the new one is refused.
    const QStringList names = t.listNames();
    // Exactly one of the old and new names must be present: after an accepted rename only the new
    // one, after a refused one only the old one.
    EXPECT_TRUE(names.contains(QStringLiteral("Examen blanc")) != names.contains(text.trimmed()));
    return listNamed(t, text);
}
RawAnswer putNote(TextLimitsTest &t, const QString &text)
{
    return t.send("PUT", "/notes", TextLimitsTest::json({{"questionId", notedQuestion}, {"text", text}}));
}
std::optional<QString> noteKept(TextLimitsTest &, const QString &)
{
    // Ignores its arguments and reads the stored note for notedQuestion; refused cases expect
    // nullopt, so they rely on no note being stored for it beforehand.
    return questiontools::note(TextLimitsTest::server(), owner, notedQuestion);
}
RawAnswer report(TextLimitsTest &t, const QString &text)
{
    // A JSON string literal, as the client sends it.
    const QByteArray literal = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    return t.send("POST", "/questions/" + std::to_string(notedQuestion) + "/reportquestion", literal);
}
std::optional<QString> reportKept(TextLimitsTest &, const QString &)
{
    return questiontools::report(TextLimitsTest::server(), owner, notedQuestion);
}

QString textFor(const TextCase &c)
{
    // A padded case sends two leading and one trailing space, so 30 becomes 33 units sent and 30
    // after trimming.
    return c.betweenBlanks ? QStringLiteral("  ") + textOf(c.length) + QStringLiteral(" ") : textOf(c.length);
}

// The 1 MB cases check that a far larger body is refused the same way as one just past the limit.
const TextCase textCases[] = {
    {"NewListNameOf30", createList, listNamed, 30, true, true},
    {"NewListNameOf31", createList, listNamed, 31, false},
    {"NewListNameOf1MB", createList, listNamed, 1024 * 1024, false},
    {"RenamedListNameOf30", renameList, renamedTo, 30, true, true},
    {"RenamedListNameOf31", renameList, renamedTo, 31, false},
    {"NoteOf2000", putNote, noteKept, 2000, true},
    {"NoteOf2001", putNote, noteKept, 2001, false},
    {"NoteOf1MB", putNote, noteKept, 1024 * 1024, false},
    {"ReportOf2000", report, reportKept, 2000, true},
    {"ReportOf2001", report, reportKept, 2001, false},
};

class TextLimitTest : public TextLimitsTest, public testing::WithParamInterface<TextCase>
{};

}  // namespace

TEST_P(TextLimitTest, KeepsTextsUpToTheLimitAndRefusesLongerOnes)
{
    const TextCase &c = GetParam();
    const QString text = textFor(c);
    const RawAnswer answer = c.send(*this, text);
    // Read after the send, so it reflects what the request left in the state.
    const std::optional<QString> kept = c.kept(*this, text);
    if (c.accepted) {
        EXPECT_EQ(answer.status, 200) << answer.body.substr(0, 200);
        ASSERT_TRUE(kept.has_value());
        // For padded list names this shows the blanks were trimmed and not counted toward the
        // limit.
        EXPECT_EQ(kept->size(), c.length);
        return;
    }
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.errorKey(), "bad_request");
    EXPECT_FALSE(kept.has_value());
    // Nor is it sent back by the list calls.
    EXPECT_LT(client.get("/lists", token).body.size(), size_t(2000));
}

// CaseName names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(Texts, TextLimitTest, testing::ValuesIn(textCases), testsupport::CaseName());
