/*
 * Presents head bytes, an optional file's content and tail bytes as one read-only, forward-only
 * device. The total size is fixed at construction, using the file's size at that moment. readData
 * maps the current position onto the three segments in order: it copies from the byte arrays and
 * reads the file at the matching offset.
 */
#include "core/network/sent_once_body.h"

#include <cstring>

namespace network {

SentOnceBody::SentOnceBody(QByteArray bytes) : SentOnceBody(std::move(bytes), nullptr, {}) {}

SentOnceBody::SentOnceBody(QByteArray head, std::unique_ptr<QFile> file, QByteArray tail)
    : m_head(std::move(head)), m_file(std::move(file)), m_fileSize(m_file ? m_file->size() : 0), m_tail(std::move(tail))
{
    // Unbuffered: QIODevice keeps no read-ahead, so each read reaches readData at exactly pos().
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SentOnceBody::seek(qint64 position)
{
    // Only forwards: going back would send bytes twice.
    return position >= pos() && position <= size() && QIODevice::seek(position);
}

qint64 SentOnceBody::readData(char *data, qint64 maxSize)
{
    qint64 position = pos();
    qint64 done = 0;
    const auto copy = [&](const QByteArray &bytes, qint64 start) {
        // Takes what still fits in the caller's buffer, bounded by what remains of the segment.
        // Example: head of 10 bytes, position 7, maxSize 100 gives min(100, 0 + 10 - 7) = 3.
        const qint64 count = std::min(maxSize - done, start + bytes.size() - position);
        if (count > 0) {
            std::memcpy(data + done, bytes.constData() + (position - start), size_t(count));
            done += count;
            position += count;
        }
    };
    if (position < m_head.size())
        copy(m_head, 0);
    const qint64 fileEnd = m_head.size() + m_fileSize;
    if (done < maxSize && position >= m_head.size() && position < fileEnd) {
        // The file is positioned from the device position on every read. Example: head 10,
        // position 15 reads from file offset 5.
        if (!m_file->seek(position - m_head.size()))
            return -1;
        const qint64 read = m_file->read(data + done, std::min(maxSize - done, fileEnd - position));
        // A file that shrank meanwhile would leave the announced length unfilled.
        if (read <= 0)
            return -1;
        done += read;
        position += read;
    }
    // The tail starts at fileEnd. Example: head 10 and file 20 put the tail's first byte at
    // position 30.
    if (done < maxSize && position >= fileEnd)
        copy(m_tail, fileEnd);
    return done;
}

}  // namespace network
