#pragma once

#include "core/enums/image_picker_source.h"
#include "core/services/favourite_lists_calls.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>

#include <optional>

class ImagePickerService;

// The fourteen back-end calls of the question tools, offered under the same names by the card
// service (QuestionExpansionTileService) and the session service (NewSessionService); those of
// the favourite lists are the lists' own (FavouriteListsCalls). Each throws Failure only. A call
// that answers true never answers false: every outcome other than a 200 answer is a Failure.
//
// The calls made from a sheet (the report, the note text, a new list) take the overlay id of
// that sheet: a 401 closes that sheet, and only while it is still open.
class QuestionToolCalls : public FavouriteListsCalls
{
public:
    // Takes its collaborators from the locator (the image picker when the first upload starts).
    QuestionToolCalls();
    // A null imagePicker is taken from the locator at the first upload.
    QuestionToolCalls(const EncryptionService *encryption, UnauthorizedUserService *unauthorizedUser,
                      ImagePickerService *imagePicker);
    ~QuestionToolCalls() override;

    QCoro::Task<QStringList> getQuestionImages(qint64 questionId);
    // `answers`: the letters, sorted; "" removes the custom answer.
    QCoro::Task<bool> modifyAnswers(qint64 questionId, QString answers);
    QCoro::Task<bool> deleteNote(qint64 questionId);
    QCoro::Task<bool> showQuestion(qint64 questionId);
    QCoro::Task<bool> hideQuestion(qint64 questionId);
    QCoro::Task<bool> reportQuestion(qint64 questionId, QString text);
    QCoro::Task<bool> deleteAttachment(qint64 attachmentId);
    QCoro::Task<QList<qint64>> getAttachments(qint64 questionId);
    QCoro::Task<bool> addOrModifiyQuestionNote(qint64 questionId, QString text);
    // Has the user choose a photo (phones: camera or gallery; desktop: the file dialog, the
    // source not used), checks it, re-encodes it on desktop and sends it. The new photo's id.
    virtual QCoro::Task<std::optional<qint64>> uploadAttachment(qint64 questionId, ImagePickerSource source);

    static inline const QString noFileSelected = QStringLiteral("Aucun fichier sélectionné");

private:
    QCoro::Task<std::optional<QString>> choosePicture(ImagePickerSource source);

    ImagePickerService *m_imagePicker;
};
