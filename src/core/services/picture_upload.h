#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// A picture the user chose for an upload (a note photo, the profile picture), checked and ready
// to be sent. On desktops the file sent is a re-encoded copy of its own in the private folder,
// removed when this object goes, however the upload ended; on phones it is the picked file.
class PictureUpload
{
public:
    // The largest file sent, in bytes (10 MiB): a file of exactly that size is sent.
    static constexpr qint64 maxBytes = 10 * 1024 * 1024;
    // The file name of the part of a re-encoded copy.
    static inline const QString scratchPartName = QStringLiteral("kavro_file_upload.jpg");
    static inline const QString unsupportedType = QStringLiteral("Type de fichier non supporté");
    static inline const QString fileTooLarge = QStringLiteral("Fichier trop volumineux");

    // Whether a file name names a JPEG picture, by its extension in any case.
    static bool isJpegName(const QString &fileName);

    // Checks the chosen file (none chosen: the Failure `nothingChosen`; not named as a JPEG
    // picture: "Type de fichier non supporté"), re-encodes it at quality 25 on desktops (a
    // picture that cannot be: "Une erreur est survenue") and measures the file to send (too
    // large: "Fichier trop volumineux"). Throws Failure only.
    static QCoro::Task<PictureUpload> prepare(std::optional<QString> chosen, QString nothingChosen);

    PictureUpload() = default;
    PictureUpload(PictureUpload &&other) noexcept;
    PictureUpload &operator=(PictureUpload &&other) noexcept;
    PictureUpload(const PictureUpload &) = delete;
    PictureUpload &operator=(const PictureUpload &) = delete;
    ~PictureUpload();

    // The file to send.
    const QString &file() const { return m_file; }
    // The file name the part carries: the scratch name for a re-encoded copy; empty for the
    // picked file, which goes under its own name.
    QString partName() const { return m_isCopy ? scratchPartName : QString(); }

private:
    void removeCopy();

    QString m_file;
    bool m_isCopy = false;
};
