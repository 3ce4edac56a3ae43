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

class NetworkImageCache;
class QuestionToolCalls;

// The question-tool actions, written once for their two owners: the card controller
// (QuestionExpansionTileController) and the session controller (NewSessionController). Each
// owner holds one and hands it to the card, the sheets and the note-photo viewer as `tools`.
//
// Each action makes the back-end call of the same name, then brings the user's `lists`, the
// note's `attachmentIds` and `isUploading` in step with the answer and notifies the owner.
// `lists` and `attachmentIds` are single list objects for the owner's whole life: actions
// clear, fill, append to and remove from them in place, so whoever holds one sees the change.
// A Failure of a call reaches the caller unchanged, after the restorations named below.
class QuestionTools : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by the card controller and the session controller")
    // The favourite lists, one row a list (a list changed in place changes its row).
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
    struct Hooks
    {
        // Tells the owner's observers (the owner's notifyListeners).
        std::function<void()> notify;
        // A load starts (true) or ends (false): the owner shows it its own way (its view
        // state, or its loaded flags), and notifies.
        std::function<void(Load, bool)> loading;
    };

    QuestionTools(QuestionToolCalls *calls, Hooks hooks, QString attachmentRoute, QObject *parent = nullptr);

    const QList<ListModel> &lists() const { return m_lists->records(); }
    ListModelBase *listsModel() const { return m_lists; }
    // Another screen emptied the lists (they load again at the next opening of the lists sheet).
    void clearLists() { m_lists->clear(); }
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
    QCoro::Task<bool> reportQuestion(qint64 questionId, QString text, int sheetId = 0);
    QCoro::Task<bool> addOrModifiyQuestionNote(qint64 questionId, QString text, int sheetId = 0);

    // On success the question id is appended to (removed from, every occurrence) the list's
    // `questions`, and observers are notified. A list that `lists` no longer holds leaves
    // everything as it is: the back-end applied the change, so the action still succeeds.
    QCoro::Task<bool> addListQuestion(qint64 listId, qint64 questionId);
    QCoro::Task<bool> removeListQuestion(qint64 listId, qint64 questionId);
    // The new list is appended to `lists`.
    QCoro::Task<std::optional<ListModel>> createNewList(QString name, int sheetId = 0);
    // Empties `lists`, loads, fills it in the order given; empty after a failure.
    QCoro::Task<void> getLists();
    // The same for `attachmentIds` and the note of that question.
    QCoro::Task<void> getAttachments(qint64 questionId);
    // Removes the id and evicts the photo's two addresses from the image cache.
    QCoro::Task<bool> deleteAttachment(qint64 attachmentId);
    // `isUploading` while it runs. The new id joins `attachmentIds` only while they are still
    // the photo ids of the question the upload was started for. True when an id came back.
    QCoro::Task<bool> uploadAttachment(qint64 questionId, ImagePickerSource source);

    // Ids of the questions of list `listId` in `lists`; none when `lists` does not hold it.
    std::optional<QList<qint64>> questionsOfList(qint64 listId) const;

signals:
    void changed();

private:
    void notify();
    void setLoading(Load load, bool loading);
    // The row of the held list with that id, or -1.
    int rowOfList(qint64 listId) const;
    // Changes the questions of the held list with that id in place; its row shows the change.
    void changeListQuestions(qint64 listId, const std::function<void(QList<qint64> &)> &change);

    QuestionToolCalls *m_calls;
    Hooks m_hooks;
    QString m_attachmentRoute;
    RecordListModel<ListModel> *const m_lists = new RecordListModel<ListModel>(this);
    QList<qint64> m_attachmentIds;
    std::optional<qint64> m_attachmentsQuestionId;
    int m_uploads = 0;
    bool m_listsLoading = false;
    bool m_attachmentsLoading = false;
};
