/*
 * Turns a chosen picture path into a PictureUpload ready to send: prepare checks the name, on
 * desktops re-encodes the file on a worker into a uniquely named copy in the private temp folder,
 * then checks the size. The object owns that copy: moves hand it over and leave the source empty,
 * and destruction or move-assignment removes it.
 */
#include "core/services/picture_upload.h"

#include "core/models/failure.h"
#include "core/platform/platform_info.h"
#include "core/utils/app_paths.h"
#include "core/utils/decode_and_save_image.h"
#include "core/utils/worker.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

using namespace Qt::StringLiterals;

bool PictureUpload::isJpegName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype point = name.lastIndexOf(u'.');
    // A name with no dot, or ending in one ("photo" or "photo."), has no extension and is refused
    // without a lookup.
    if (point < 0 || point == name.size() - 1)
        return false;
    static const QMimeDatabase mimeTypes;
    // Only the lower-cased extension on a fixed stem is matched, by extension alone, so the file
    // is never opened: "IMG.JPEG" is looked up as "picture.jpeg".
    return mimeTypes.mimeTypeForFile(u"picture."_s + name.mid(point + 1).toLower(), QMimeDatabase::MatchExtension).name()
           == "image/jpeg"_L1;
}

QCoro::Task<PictureUpload> PictureUpload::prepare(std::optional<QString> chosen, QString nothingChosen)
{
    if (!chosen || chosen->isEmpty())
        throw Failure::generic(nothingChosen);
    if (!isJpegName(*chosen))
        throw Failure::generic(unsupportedType);

    PictureUpload picture;
    picture.m_file = *chosen;
    if (PlatformInfo::isDesktop()) {
        // A copy of its own for each upload: two uploads may run at once.
        const DecodeAndSaveParams params{*chosen, AppPaths::privateTempDir(),
                                         u"kavro_file_upload-%1.jpg"_s.arg(QUuid::createUuid().toString(QUuid::Id128))};
        try {
            picture.m_file = co_await runOnWorker(&decodeAndSaveImage, params);
        } catch (...) {
            // Whatever the worker throws becomes the generic Failure, so prepare throws Failure
            // only.
            throw Failure::generic();
        }
        // Set only once the copy exists, so a failed re-encode never lets the destructor remove
        // the user's own file.
        picture.m_isCopy = true;
    }
    const QFileInfo file(picture.m_file);
    if (!file.exists())
        throw Failure::generic();
    if (file.size() > maxBytes)
        throw Failure::generic(fileTooLarge);
    co_return picture;
}

PictureUpload::PictureUpload(PictureUpload &&other) noexcept
    : m_file(std::exchange(other.m_file, QString())), m_isCopy(std::exchange(other.m_isCopy, false))
{
}

PictureUpload &PictureUpload::operator=(PictureUpload &&other) noexcept
{
    if (this != &other) {
        removeCopy();
        m_file = std::exchange(other.m_file, QString());
        m_isCopy = std::exchange(other.m_isCopy, false);
    }
    return *this;
}

PictureUpload::~PictureUpload()
{
    removeCopy();
}

void PictureUpload::removeCopy()
{
    if (m_isCopy && !m_file.isEmpty())
        QFile::remove(m_file);
}
