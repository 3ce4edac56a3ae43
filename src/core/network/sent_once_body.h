#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>

#include <memory>

namespace network {

// The body of one request, which the transport can read once and never rewind: some bytes,
// optionally followed by a file's content and more bytes (a multipart upload streamed from its
// file). When a connection closes after a request went out and before any answer, Qt's
// transport rewinds the body and sends the request again, unchanged: the same X-Key a second
// time, and a POST the server may already have acted upon. With a body that refuses to rewind
// the transport fails the request instead (QNetworkReply::ContentReSendError).
class SentOnceBody : public QIODevice
{
public:
    explicit SentOnceBody(QByteArray bytes);
    // `file` is open for reading; its size is taken now.
    SentOnceBody(QByteArray head, std::unique_ptr<QFile> file, QByteArray tail);

    qint64 size() const override { return m_head.size() + m_fileSize + m_tail.size(); }
    bool reset() override { return false; }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_head;
    const std::unique_ptr<QFile> m_file;
    const qint64 m_fileSize;
    const QByteArray m_tail;
};

}  // namespace network
