// Feeds arbitrary bytes to the JSON readers. A reader may only accept the input or throw
// JsonFormatError; whatever it accepts must write back to text that reads back to an equal
// record and writes again to the same bytes (a record without a writer must read the same
// twice).
#include "fuzz_json_readers.h"

#include "core/models/list_model.h"
#include "core/models/question_model.h"
#include "core/network/error_answer.h"
#include "core/utils/json.h"
#include "features/authentication/models/sign_in_answer.h"
#include "features/home/models/remote_app_info_model.h"
#include "features/my_account/models/account_info_model.h"
#include "features/my_profile/models/profile_info_model.h"
#include "features/my_profile/models/profile_settings_model.h"
#include "features/new_session/engine/models/duration_reading_cas_clinique_texts_model.h"
#include "features/new_session/engine/models/modules_result_model.h"
#include "features/new_session/engine/models/resume_commit_record.h"
#include "features/new_session/engine/models/session_answer_model.h"
#include "features/new_session/engine/models/session_filter.h"
#include "features/new_session/engine/models/session_questions_result_model.h"
#include "features/new_session/engine/models/session_statistics_model.h"
#include "features/new_session/engine/models/user_interaction_model.h"
#include "features/previous_sessions/models/session_model.h"

#include <concepts>
#include <cstdio>
#include <cstdlib>

void (*fuzzjson::readerAccepted)(const char *reader) = nullptr;

namespace {
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

void accepted(const char *reader)
{
    if (fuzzjson::readerAccepted)
        fuzzjson::readerAccepted(reader);
}

template<typename Record>
void readAndRoundTrip(const QJsonObject &object, const char *name)
{
    try {
        const Record record = Record::fromJson(object);
        const QByteArray written = record.toJson();
        const Record reread = Record::fromJson(json::parseObject(written));
        if constexpr (std::equality_comparable<Record>)
            require(reread == record, "record read back differs");
        require(reread.toJson() == written, "record written back differs");
        accepted(name);
    } catch (const JsonFormatError &) {
        // Refused cleanly.
    }
}

// A record that is only read (the favourite list and the sign-in answer keep no writer).
template<typename Record>
void readTwice(const QJsonObject &object, const char *name)
{
    try {
        const Record record = Record::fromJson(object);
        require(Record::fromJson(object) == record, "record read twice differs");
        accepted(name);
    } catch (const JsonFormatError &) {
    }
}

template<typename Read>
void readArray(const QJsonArray &array, const char *name, Read read)
{
    try {
        const auto values = read(array, QLatin1StringView("element"));
        require(values.size() == array.size(), "array read partly");
        accepted(name);
    } catch (const JsonFormatError &) {
    }
}

// Every reader of a back-end answer or a stored file.
void readObject(const QJsonObject &object)
{
    readTwice<SignInAnswer>(object, "SignInAnswer");
    readAndRoundTrip<QuestionModel>(object, "QuestionModel");
    readAndRoundTrip<ListesFavoris>(object, "ListesFavoris");
    readTwice<ListModel>(object, "ListModel");
    readAndRoundTrip<RemoteAppInfoModel>(object, "RemoteAppInfoModel");
    readAndRoundTrip<AccountInfoModel>(object, "AccountInfoModel");
    readAndRoundTrip<ModulesResultModel>(object, "ModulesResultModel");
    readAndRoundTrip<ModuleModel>(object, "ModuleModel");
    readAndRoundTrip<CourseModel>(object, "CourseModel");
    readAndRoundTrip<SourceModel>(object, "SourceModel");
    readAndRoundTrip<SessionFilter>(object, "SessionFilter");
    readAndRoundTrip<SessionQuestionsResultModel>(object, "SessionQuestionsResultModel");
    readAndRoundTrip<SessionStatisticsModel>(object, "SessionStatisticsModel");
    readAndRoundTrip<SessionAnswerModel>(object, "SessionAnswerModel");
    readAndRoundTrip<UserInteractionModel>(object, "UserInteractionModel");
    readAndRoundTrip<DurationReadingCasCliniquesTextsModel>(object, "DurationReadingCasCliniquesTextsModel");
    readAndRoundTrip<ResumeCommitRecord>(object, "ResumeCommitRecord");
    readAndRoundTrip<SessionModel>(object, "SessionModel");
    readAndRoundTrip<ProfileInfoModel>(object, "ProfileInfoModel");
    readAndRoundTrip<Country>(object, "Country");
    readAndRoundTrip<Wilaya>(object, "Wilaya");
    readAndRoundTrip<Faculty>(object, "Faculty");
    readAndRoundTrip<ProfileSettingsModel>(object, "ProfileSettingsModel");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The answers that are one bare integer (a count, a new session's id).
    try {
        json::parseBareInteger(bytes);
        accepted("bare integer");
    } catch (const JsonFormatError &) {
    }
    // An error answer's key, read from its body as decoded.
    try {
        const QString body = QString::fromUtf8(bytes);
        const std::optional<QString> key = network::errorKeyOf(body);
        require(network::errorKeyOf(body) == key, "error key read twice differs");
        if (key)
            accepted("errorKey");
    } catch (const JsonFormatError &) {
    }
    try {
        const QJsonDocument document = json::parseDocument(bytes);
        if (document.isObject()) {
            readObject(document.object());
        } else if (document.isArray()) {
            // The answers that are arrays of ids or names, and arrays of records.
            readArray(document.array(), "integer array", &json::toInt64List);
            readArray(document.array(), "text array", &json::toStringList);
            for (const QJsonValue &value : document.array()) {
                if (value.isObject())
                    readObject(value.toObject());
            }
        }
    } catch (const JsonFormatError &) {
        // Not JSON.
    }
    return 0;
}
