#pragma once

#include <QByteArray>

#include <optional>

namespace multipart {

// The content of the part named "fileData" of a multipart/form-data body, found from the
// body's own first boundary line; nullopt when the body is not multipart or has no such part.
std::optional<QByteArray> fileDataPart(const QByteArray &body);

}  // namespace multipart
