/*
 * Converts questions and their favourite lists between back-end JSON objects and compact JSON
 * text, and gives QML each absent proposition as null. fromJson fills a default QuestionModel
 * field by field through the json readers, and the result is returned only if no reader throws.
 * toJson writes the same keys in the same order through json::ObjectWriter, nesting the text each
 * favourite list's own toJson makes.
 */
#include "core/models/question_model.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

ListesFavoris::ListesFavoris(qint64 id, QString name) : m_id(id), m_name(std::move(name)) {}

ListesFavoris ListesFavoris::fromJson(const QJsonObject &json)
{
    return ListesFavoris(json::requireInt64(json, "id"_L1), json::requireString(json, "name"_L1));
}

QByteArray ListesFavoris::toJson() const
{
    return json::ObjectWriter().add("id"_L1, m_id).add("name"_L1, m_name).toJson();
}

QuestionModel QuestionModel::fromJson(const QJsonObject &json)
{
    QuestionModel q;
    // Keys are read in record order, so when a required key is missing or mistyped, the throw
    // happens there and the keys after it are never read.
    q.m_id = json::requireInt64(json, "id"_L1);
    q.m_module = json::requireString(json, "module"_L1);
    q.m_hasPictures = json::requireBool(json, "hasPictures"_L1);
    q.m_year = json::requireInt(json, "year"_L1);
    q.m_catchingUp = json::requireBool(json, "catchingUp"_L1);
    q.m_course = json::requireString(json, "course"_L1);
    q.m_text = json::requireString(json, "text"_L1);
    // Only the propositions use optionalString: an absent or null key leaves the member as nullopt
    // instead of failing the read, and addOptional below writes such a member back as null.
    q.m_propositionA = json::optionalString(json, "propositionA"_L1);
    q.m_propositionB = json::optionalString(json, "propositionB"_L1);
    q.m_propositionC = json::optionalString(json, "propositionC"_L1);
    q.m_propositionD = json::optionalString(json, "propositionD"_L1);
    q.m_propositionE = json::optionalString(json, "propositionE"_L1);
    q.m_correctAnswers = json::requireString(json, "correctAnswers"_L1);
    q.m_customAnswers = json::requireString(json, "customAnswers"_L1);
    q.m_hasNote = json::requireBool(json, "hasNote"_L1);
    q.m_isReported = json::requireBool(json, "isReported"_L1);
    q.m_note = json::requireString(json, "note"_L1);
    q.m_hasAttachments = json::requireBool(json, "hasAttachments"_L1);
    q.m_isHidden = json::requireBool(json, "isHidden"_L1);
    q.m_attachmentsTotal = json::requireInt(json, "attachmentsTotal"_L1);
    q.m_isCasClinique = json::requireBool(json, "isCasClinique"_L1);
    q.m_casCliniqueId = json::requireInt64(json, "casCliniqueId"_L1);
    q.m_orderCasClinique = json::requireInt(json, "orderCasClinique"_L1);
    q.m_casCliniqueTotalQuestion = json::requireInt(json, "casCliniqueTotalQuestion"_L1);
    q.m_type = json::requireString(json, "type"_L1);
    q.m_customType = json::requireString(json, "customType"_L1);
    // Each element is parsed by ListesFavoris::fromJson, so a favourite list without a proper id
    // or name fails the whole question, not just that list.
    q.m_listesFavoris = json::requireList<ListesFavoris>(json, "listesFavoris"_L1, &ListesFavoris::fromJson);
    return q;
}

QByteArray QuestionModel::toJson() const
{
    // Keys follow fromJson's order. listesFavoris goes through addRaw because json::encodeList
    // joins texts that ListesFavoris::toJson has already encoded, so they must not be quoted again
    // as strings.
    return json::ObjectWriter()
        .add("id"_L1, m_id)
        .add("module"_L1, m_module)
        .add("hasPictures"_L1, m_hasPictures)
        .add("year"_L1, m_year)
        .add("catchingUp"_L1, m_catchingUp)
        .add("course"_L1, m_course)
        .add("text"_L1, m_text)
        .addOptional("propositionA"_L1, m_propositionA)
        .addOptional("propositionB"_L1, m_propositionB)
        .addOptional("propositionC"_L1, m_propositionC)
        .addOptional("propositionD"_L1, m_propositionD)
        .addOptional("propositionE"_L1, m_propositionE)
        .add("correctAnswers"_L1, m_correctAnswers)
        .add("customAnswers"_L1, m_customAnswers)
        .add("hasNote"_L1, m_hasNote)
        .add("isReported"_L1, m_isReported)
        .add("note"_L1, m_note)
        .add("hasAttachments"_L1, m_hasAttachments)
        .add("isHidden"_L1, m_isHidden)
        .add("attachmentsTotal"_L1, m_attachmentsTotal)
        .add("isCasClinique"_L1, m_isCasClinique)
        .add("casCliniqueId"_L1, m_casCliniqueId)
        .add("orderCasClinique"_L1, m_orderCasClinique)
        .add("casCliniqueTotalQuestion"_L1, m_casCliniqueTotalQuestion)
        .add("type"_L1, m_type)
        .add("customType"_L1, m_customType)
        .addRaw("listesFavoris"_L1, json::encodeList(m_listesFavoris, [](const ListesFavoris &l) { return l.toJson(); }))
        .toJson();
}

// A present proposition stays a string even when it is empty, while nullopt becomes a null
// variant, so QML bindings can tell "no proposition" apart from an empty text.
QVariant QuestionModel::orNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

QuestionModel QuestionModel::withTrimmedTexts() const
{
    // Copies every field, then trims only module, course and text; propositions, answers and note
    // keep their blanks. Example: a text of "  Which? " becomes "Which?".
    QuestionModel trimmed = *this;
    trimmed.m_module = m_module.trimmed();
    trimmed.m_course = m_course.trimmed();
    trimmed.m_text = m_text.trimmed();
    return trimmed;
}
