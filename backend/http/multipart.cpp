/*
 * Finds the boundary from the body's first line, then walks the parts, reading each part's headers
 * in lower case. It returns the content of the first part whose headers contain name="filedata".
 */
#include "backend/http/multipart.h"

std::optional<QByteArray> multipart::fileDataPart(const QByteArray &body)
{
    const qsizetype firstLineEnd = body.indexOf("\r\n");
    // A first line of "--" alone, or no CR LF at all (indexOf gives -1), is refused.
    if (!body.startsWith("--") || firstLineEnd < 3)
        return std::nullopt;
    // For a first line "--xyz", each later part ends at CR LF --xyz. The two bytes skipped after
    // each delimiter are the CR LF that ends its line.
    const QByteArray delimiter = "\r\n" + body.left(firstLineEnd);
    qsizetype partStart = firstLineEnd + 2;
    while (partStart < body.size()) {
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", partStart);
        if (headersEnd < 0)
            return std::nullopt;
        const QByteArray headers = body.mid(partStart, headersEnd - partStart).toLower();
        const qsizetype contentStart = headersEnd + 4;
        const qsizetype contentEnd = body.indexOf(delimiter, contentStart);
        if (contentEnd < 0)
            return std::nullopt;
        if (headers.contains("name=\"filedata\""))
            return body.mid(contentStart, contentEnd - contentStart);
        partStart = contentEnd + delimiter.size() + 2;
    }
    return std::nullopt;
}
