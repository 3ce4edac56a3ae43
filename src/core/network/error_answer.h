#pragma once

#include <QString>

#include <optional>

namespace network {

// The "errorKey" of an error answer's body (its text as decoded): none when the body is a JSON
// object without a text "errorKey". Throws JsonFormatError when the body is no JSON object.
std::optional<QString> errorKeyOf(const QString &body);

}  // namespace network
