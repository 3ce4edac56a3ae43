// Feeds arbitrary bytes to the JSON readers. A reader may only accept the input or throw
// JsonFormatError; whatever it accepts must write back to text that reads back to an equal
// record and writes again to the same bytes.
#include "core/models/question_model.h"
#include "core/utils/json.h"
#include "features/home/models/remote_app_info_model.h"
#include "features/my_account/models/account_info_model.h"
#include "features/new_session/models/duration_reading_cas_clinique_texts_model.h"
#include "features/new_session/models/modules_result_model.h"
#include "features/new_session/models/session_answer_model.h"
#include "features/new_session/models/session_filter.h"
#include "features/new_session/models/session_questions_result_model.h"
#include "features/new_session/models/session_statistics_model.h"
#include "features/new_session/models/user_interaction_model.h"

#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {
void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

template<typename Record>
void readAndRoundTrip(const QJsonObject &object)
{
    try {
        const Record record = Record::fromJson(object);
        const QByteArray written = record.toJson();
        const Record reread = Record::fromJson(json::parseObject(written));
        if constexpr (std::equality_comparable<Record>)
            require(reread == record, "record read back differs");
        require(reread.toJson() == written, "record written back differs");
    } catch (const JsonFormatError &) {
        // Refused cleanly.
    }
}

// Every reader of a back-end answer or a stored file.
void readObject(const QJsonObject &object)
{
    readAndRoundTrip<QuestionModel>(object);
    readAndRoundTrip<ListesFavoris>(object);
    readAndRoundTrip<RemoteAppInfoModel>(object);
    readAndRoundTrip<AccountInfoModel>(object);
    readAndRoundTrip<ModulesResultModel>(object);
    readAndRoundTrip<ModuleModel>(object);
    readAndRoundTrip<CourseModel>(object);
    readAndRoundTrip<SourceModel>(object);
    readAndRoundTrip<SessionFilter>(object);
    readAndRoundTrip<SessionQuestionsResultModel>(object);
    readAndRoundTrip<SessionStatisticsModel>(object);
    readAndRoundTrip<SessionAnswerModel>(object);
    readAndRoundTrip<UserInteractionModel>(object);
    readAndRoundTrip<DurationReadingCasCliniquesTextsModel>(object);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const QJsonDocument document = json::parseDocument(bytes);
        if (document.isObject()) {
            readObject(document.object());
        } else if (document.isArray()) {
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
