#pragma once

#include "core/enums/image_picker_source.h"
#include "core/models/list_model.h"
#include "core/models/record_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class FavouriteListsStore;
class QuestionToolCalls;

// The question-tool actions, written once for their two owners: the card controller
// (QuestionExpansionTileController) and the session controller (NewSessionController). Each
// owner holds one and hands it to the card, the sheets and the note-photo viewer as `tools`.
//
// Each action makes the back-end call of the same name, then brings the note's `attachmentIds`
// and `isUploading` in step with the answer and notifies the owner. The favourite lists are
// not the owner's: the list actions go through the lists store (FavouriteListsStore), whose
// list model `lists` is, so both owners and the lists screen show the same lists.
// `attachmentIds` is one list object for the owner's whole life: actions clear, fill, append to
// and remove from it in place. The sign-out wipe empties it, so no photo of a user who left is
// shown or fetched again. A Failure of a call reaches the caller unchanged, after the
// restorations named below.
class QuestionTools : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the card controller and the session controller")
    // The favourite lists of the lists store, one row a list (a list changed in place changes
    // its row).
    Q_PROPERTY(ListModelBase *lists READ listsModel CONSTANT)
    Q_PROPERTY(int attachmentCount READ attachmentCount NOTIFY changed)
    // The addresses of the photos of `attachmentIds` and of their previews, in the same order.
    Q_PROPERTY(QStringList photoAddresses READ photoAddresses NOTIFY changed)
    Q_PROPERTY(QStringList previewAddresses READ previewAddresses NOTIFY changed)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY changed)
    Q_PROPERTY(bool listsLoading READ listsLoading NOTIFY changed)
    Q_PROPERTY(bool attachmentsLoading READ attachmentsLoading NOTIFY changed)
    // Either load runs: the sheets of the card show their spinner.
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    // The route of this owner's note-photo viewer.
    Q_PROPERTY(QString attachmentRoute READ attachmentRoute CONSTANT)
    // Phones can take a photo with the camera; desktops only choose a file.
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable CONSTANT)

public:
    enum class Load { lists, attachments };
    // How the owner's cards keep their custom answers: the card controller's store the wire
    // type ("ChoixSimple") of an answer once it is saved; the session controller's keep type
    // labels ("QCS"), which each letter toggle that leaves letters ticked sets at once, and a
    // saved answer of theirs takes effect in the next sessions, as the editor then says.
    enum class CustomAnswers { card, session };
    struct Hooks
    {
        // Tells the owner's observers (the owner's notifyListeners).
        std::function<void()> notify;
        // A load starts (true) or ends (false): the owner shows it its own way (its view
        // state, or its loaded flags), and notifies.
        std::function<void(Load, bool)> loading;
    };

    // Takes the lists store from the locator.
    QuestionTools(QuestionToolCalls *calls, Hooks hooks, QString attachmentRoute,
                  CustomAnswers customAnswers = CustomAnswers::card, QObject *parent = nullptr);

    const QList<ListModel> &lists() const;
    ListModelBase *listsModel() const;
    CustomAnswers customAnswers() const { return m_customAnswers; }
    int attachmentCount() const { return int(m_attachmentIds.size()); }
    QList<qint64> &attachmentIds() { return m_attachmentIds; }
    const QList<qint64> &attachmentIds() const { return m_attachmentIds; }
    bool isUploading() const { return m_uploads > 0; }
    bool listsLoading() const { return m_listsLoading; }
    bool attachmentsLoading() const { return m_attachmentsLoading; }
    bool isBusy() const { return m_listsLoading || m_attachmentsLoading; }
    const QString &attachmentRoute() const { return m_attachmentRoute; }
    static bool cameraAvailable();
    QStringList photoAddresses() const;
    QStringList previewAddresses() const;
    // The question whose photo ids `attachmentIds` holds (the last getAttachments).
    std::optional<qint64> attachmentsQuestionId() const { return m_attachmentsQuestionId; }
    // The notes of that question are about to show: photo ids held for another question are
    // forgotten at once, so that none of them is shown or fetched meanwhile.
    void showAttachmentsOf(qint64 questionId);
    // The sign-out wipe: the photo ids of the user who leaves are forgotten.
    void forgetAttachments();

    // The addresses of a note photo and of its preview.
    static QString photoAddress(qint64 attachmentId);
    static QString photoPreviewAddress(qint64 attachmentId);
    // A question image's address: its thumbnail, or the full-size picture. The name is one
    // encoded path segment.
    static QString questionImageAddress(qint64 questionId, const QString &name, bool thumbnail);

    // Pass-through actions: they change nothing here.
    QCoro::Task<QStringList> getQuestionImages(qint64 questionId);
    QCoro::Task<bool> modifyAnswers(qint64 questionId, QString answers);
    QCoro::Task<bool> showQuestion(qint64 questionId);
    QCoro::Task<bool> hideQuestion(qint64 questionId);
    QCoro::Task<bool> deleteNote(qint64 questionId);
    QCoro::Task<bool> reportQuestion(qint64 questionId, QString text);
    QCoro::Task<bool> addOrModifiyQuestionNote(qint64 questionId, QString text);

    // The lists store's actions (FavouriteListsStore); each notifies the owner when it has
    // changed the lists. A list that is no longer held stays as it is.
    QCoro::Task<bool> addListQuestion(qint64 listId, qint64 questionId);
    QCoro::Task<bool> removeListQuestion(qint64 listId, qint64 questionId);
    QCoro::Task<std::optional<ListModel>> createNewList(QString name);
    // The lists loaded afresh into the store, the owner showing the load its own way.
    QCoro::Task<void> getLists();
    // The same for `attachmentIds` and the note of that question.
    QCoro::Task<void> getAttachments(qint64 questionId);
    // Removes the id and evicts the photo's two addresses from the image cache.
    QCoro::Task<bool> deleteAttachment(qint64 attachmentId);
    // `isUploading` while it runs. The new id joins `attachmentIds` only while they are still
    // the photo ids of the question the upload was started for. True when an id came back.
    QCoro::Task<bool> uploadAttachment(qint64 questionId, ImagePickerSource source);

signals:
    void changed();

private:
    void notify();
    void setLoading(Load load, bool loading);

    QuestionToolCalls *m_calls;
    FavouriteListsStore *const m_store;
    Hooks m_hooks;
    QString m_attachmentRoute;
    CustomAnswers m_customAnswers;
    QList<qint64> m_attachmentIds;
    std::optional<qint64> m_attachmentsQuestionId;
    int m_uploads = 0;
    bool m_listsLoading = false;
    bool m_attachmentsLoading = false;
};
