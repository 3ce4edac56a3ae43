/*
 * Reads the three required strings of a sign-in response; requireString decides what a missing or
 * non-string field does.
 */
#include "features/authentication/models/sign_in_answer.h"

#include "core/utils/json.h"

using namespace Qt::StringLiterals;

SignInAnswer SignInAnswer::fromJson(const QJsonObject &json)
{
    SignInAnswer answer;
    answer.token = json::requireString(json, "token"_L1);
    answer.firstName = json::requireString(json, "firstName"_L1);
    answer.lastName = json::requireString(json, "lastName"_L1);
    return answer;
}
