#pragma once

#include "core/enums/image_picker_source.h"
#include "core/ui/widgets/bottom_sheet_flags.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_tools.h"
#include "core/models/question_model.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>


// The state of one question card: its own copies of the question's user fields (note, flags,
// custom answers, favourite lists), taken once at start-up, and the rules of the card and of
// its sheets (hide or show, report, custom answers, notes, note editor, photo source,
// favourite lists). Every back-end action goes through `tools`, the question tools of the
// card's owner (the card controller for the list, notes and search screens; the session
// controller for the player's card), so one card serves both.
//
// Each sheet hands its BottomSheetFlags to the operation it runs, whose request is an action of
// the sheet: its busy flag drops even when the card went meanwhile, and a sheet closed before
// the answer leaves the card's copies as they were. The host (the screen's controller, a
// QuestionCardHost) is told when a question leaves it.
class QuestionCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs, set by the host before start().
    Q_PROPERTY(QuestionModel question READ question WRITE setQuestion NOTIFY inputsChanged)
    Q_PROPERTY(QuestionTools *tools READ tools WRITE setTools NOTIFY inputsChanged)
    Q_PROPERTY(QObject *host READ host WRITE setHost NOTIFY inputsChanged)
    Q_PROPERTY(int listId READ listId WRITE setListId NOTIFY inputsChanged)  // 0: none
    Q_PROPERTY(bool fromMyNotes MEMBER m_fromMyNotes NOTIFY inputsChanged)
    Q_PROPERTY(bool fromSearch MEMBER m_fromSearch NOTIFY inputsChanged)
    Q_PROPERTY(bool searchWithNotesFilter MEMBER m_searchWithNotesFilter NOTIFY inputsChanged)
    Q_PROPERTY(bool searchHiddenFilter MEMBER m_searchHiddenFilter NOTIFY inputsChanged)
    Q_PROPERTY(QString searchKeyword MEMBER m_searchKeyword NOTIFY inputsChanged)
    // The session player's card: its custom type is a type label ("QCS", "QCM") that each
    // letter toggle leaving letters ticked sets at once, its editor shows that label, and a
    // saved custom answer is announced as taking effect in the next sessions.
    Q_PROPERTY(bool forSession READ forSession WRITE setForSession NOTIFY inputsChanged)

    // The card's copies and view fields.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY changed)
    Q_PROPERTY(bool showAnswers READ showAnswers NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
    Q_PROPERTY(bool hasAttachments READ hasAttachments NOTIFY changed)
    Q_PROPERTY(bool isReported READ isReported NOTIFY changed)
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY changed)
    Q_PROPERTY(QString customAnswers READ customAnswers NOTIFY changed)
    Q_PROPERTY(QString customQuestionType READ customQuestionType NOTIFY changed)
    Q_PROPERTY(int listesFavorisCount READ listesFavorisCount NOTIFY changed)
    Q_PROPERTY(bool isAnswerModified READ isAnswerModified NOTIFY changed)
    // The proposition letters marked green: those of the answer in force, while it is shown.
    Q_PROPERTY(QString markedLetters READ markedLetters NOTIFY changed)
    Q_PROPERTY(QString headerExam READ headerExam NOTIFY inputsChanged)
    // The header line: the module in bold, " > ", the course and the exam (escaped rich text).
    Q_PROPERTY(QString headerRichText READ headerRichText NOTIFY inputsChanged)
    Q_PROPERTY(QString imagesErrorText READ imagesErrorText CONSTANT)
    Q_PROPERTY(QStringList presentLetters READ presentLetters NOTIFY inputsChanged)

    // Images.
    Q_PROPERTY(QStringList questionImages READ questionImages NOTIFY changed)
    Q_PROPERTY(bool isLoadingImages READ isLoadingImages NOTIFY changed)
    Q_PROPERTY(bool areQuestionImagesAlreadyLoaded READ areQuestionImagesAlreadyLoaded NOTIFY changed)
    Q_PROPERTY(bool imagesFailed READ imagesFailed NOTIFY changed)

    // Custom-answer editor.
    Q_PROPERTY(QStringList selectedLetters READ selectedLetters NOTIFY changed)
    Q_PROPERTY(QString editorTypeLabel READ editorTypeLabel NOTIFY changed)

    // Error lines of the report, note-editor and new-list sheets.
    Q_PROPERTY(bool reportError READ reportError NOTIFY changed)
    Q_PROPERTY(bool noteError READ noteError NOTIFY changed)
    Q_PROPERTY(bool newListError READ newListError NOTIFY changed)
    Q_PROPERTY(bool serverError READ serverError NOTIFY changed)
    // The line under the report, note or new-list field: the server's message first.
    Q_PROPERTY(QString reportErrorLine READ reportErrorLine NOTIFY changed)
    Q_PROPERTY(QString noteErrorLine READ noteErrorLine NOTIFY changed)
    Q_PROPERTY(QString newListErrorLine READ newListErrorLine NOTIFY changed)

public:
    explicit QuestionCardState(QObject *parent = nullptr);

    static inline const QString requiredField = QStringLiteral("* Champ obligatoire");
    static inline const QString imagesLoadFailed = QStringLiteral("Une erreur est survenue lors du chargement des images");
    static inline const QString nextSessionsNotice = QStringLiteral("Vos modifications prendront effet dans les prochaines sessions");

    // The card's own copies of the question's user fields.
    struct Copies
    {
        QString note;
        bool hasNote = false;
        bool hasAttachments = false;
        bool isReported = false;
        bool isHidden = false;
        QString customAnswers;
        QString customQuestionType;

        bool operator==(const Copies &) const = default;
    };

    const QuestionModel &question() const { return m_question; }
    void setQuestion(const QuestionModel &question);
    QuestionTools *tools() const { return m_tools; }
    void setTools(QuestionTools *tools);
    QObject *host() const { return m_host; }
    void setHost(QObject *host);
    int listId() const { return m_listId; }
    void setListId(int listId);
    bool forSession() const { return m_forSession; }
    void setForSession(bool forSession);

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool showAnswers() const { return m_showAnswers; }
    const QString &note() const { return m_note; }
    bool hasNote() const { return m_hasNote; }
    bool hasAttachments() const { return m_hasAttachments; }
    bool isReported() const { return m_isReported; }
    bool isHidden() const { return m_isHidden; }
    const QString &customAnswers() const { return m_customAnswers; }
    const QString &customQuestionType() const { return m_customQuestionType; }
    const QList<ListesFavoris> &listesFavoris() const { return m_listesFavoris; }
    int listesFavorisCount() const { return int(m_listesFavoris.size()); }
    bool isAnswerModified() const { return !m_customAnswers.isEmpty(); }
    Copies copies() const;
    // Take these copies and lists in place of the question's, for a card that keeps them
    // elsewhere (the session card keeps them in its page's snapshot).
    void setCopies(const Copies &copies);
    void setListesFavoris(const QList<ListesFavoris> &listesFavoris);
    // The answer in force: the custom one, else the answer key.
    QString answerString() const;
    QString markedLetters() const;
    QString headerExam() const;
    QString headerRichText() const;
    QString imagesErrorText() const { return imagesLoadFailed; }
    QStringList presentLetters() const;
    const QStringList &questionImages() const { return m_questionImages; }
    bool isLoadingImages() const { return m_isLoadingImages; }
    bool areQuestionImagesAlreadyLoaded() const { return m_imagesLoaded; }
    bool imagesFailed() const { return m_imagesFailed; }
    const QStringList &selectedLetters() const { return m_selectedLetters; }
    QString editorTypeLabel() const;
    bool reportError() const { return m_reportError; }
    bool noteError() const { return m_noteError; }
    bool newListError() const { return m_newListError; }
    bool serverError() const { return m_serverError; }
    QString reportErrorLine() const { return m_serverError ? m_serverErrorText : m_reportErrorText; }
    QString noteErrorLine() const { return m_serverError ? m_serverErrorText : m_noteErrorText; }
    QString newListErrorLine() const { return m_serverError ? m_serverErrorText : m_newListErrorText; }

    // The label of a wire type: "ChoixSimple" "QCS", "ChoixMultiple" "QCM", else "N/A".
    Q_INVOKABLE static QString questionTypeLabel(const QString &wireType);
    // What the editor sends for the ticked letters: "" when they are the answer key's letters
    // (compared as sets, sorted and case-insensitive) or none; else the letters, sorted.
    static QString answerToSend(const QStringList &selectedLetters, const QString &correctAnswers);

    // --- The card ---
    // Copies the inputs and starts loading the image names.
    Q_INVOKABLE void start();
    // Long press on the open card: reveals or hides the answers, or says there are none.
    Q_INVOKABLE void longPress();
    // "Signaler" when the question is already reported: the toast; false. Else true (open).
    Q_INVOKABLE bool canReport() const;
    // Whether a list holds the question, from the list's question ids (a list row's
    // `questions`, which changes when the list changes in place).
    Q_INVOKABLE bool holdsList(const QVariant &listQuestions) const;
    // The address of one of the question's images (its thumbnail, or the full picture).
    Q_INVOKABLE QString imageAddress(const QString &name, bool thumbnail) const;
    // Opens the full-screen images at that image.
    Q_INVOKABLE void openImages(int index) const;
    // Opens the card's sheet of that file (in the card's sheets folder) over the screens, with
    // `card` set to this card and the other `properties`; its overlay id.
    Q_INVOKABLE int openSheet(const QString &file, QVariantMap properties = {});

    // --- Sheets (each runs on the flags of its opening) ---
    Q_INVOKABLE void hideOrShowQuestion(BottomSheetFlags *sheet);
    Q_INVOKABLE void reportQuestion(BottomSheetFlags *sheet, QObject *field);
    Q_INVOKABLE void reportSheetClosed();
    Q_INVOKABLE void openAnswerEditor();
    Q_INVOKABLE void toggleLetter(const QString &letter);
    Q_INVOKABLE void saveAnswers(BottomSheetFlags *sheet);
    Q_INVOKABLE void loadAttachments(BottomSheetFlags *notesSheet);
    Q_INVOKABLE void deleteNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet);
    // Opens the note-photo viewer on the owner's route above the notes sheet; afterwards, the
    // notes sheet's rules (a question left without text and photos closes it and leaves the host).
    Q_INVOKABLE void openPhoto(int index, BottomSheetFlags *notesSheet);
    // The note editor's starting text: the note when modifying, else empty.
    Q_INVOKABLE QString noteEditorText(bool fromModify) const;
    Q_INVOKABLE void saveNote(BottomSheetFlags *editor, QObject *field);
    Q_INVOKABLE void noteEditorClosed();
    Q_INVOKABLE void uploadAttachment(ImagePickerSourceNs::ImagePickerSource source);
    Q_INVOKABLE void loadLists(BottomSheetFlags *listsSheet);
    Q_INVOKABLE void toggleList(BottomSheetFlags *listsSheet, int index);
    Q_INVOKABLE void listsSheetClosed();
    Q_INVOKABLE void createList(BottomSheetFlags *newListSheet, QObject *field);
    Q_INVOKABLE void newListSheetClosed();

    // Awaitable forms, for tests and for the session card.
    QCoro::Task<void> loadImages();
    // Shows image names known already (a session page keeps them): no request is made.
    void showLoadedImages(const QStringList &names);
    QCoro::Task<void> hideOrShow(BottomSheetFlags *sheet);
    QCoro::Task<void> report(BottomSheetFlags *sheet, QString text);
    QCoro::Task<void> save(BottomSheetFlags *sheet);
    QCoro::Task<void> loadNotes(BottomSheetFlags *sheet);
    QCoro::Task<void> removeNote(BottomSheetFlags *confirmation, BottomSheetFlags *notesSheet);
    QCoro::Task<void> viewPhoto(int index, BottomSheetFlags *notesSheet);
    QCoro::Task<void> writeNote(BottomSheetFlags *editor, QString text);
    QCoro::Task<void> upload(ImagePickerSource source);
    QCoro::Task<void> reloadLists(BottomSheetFlags *sheet);
    QCoro::Task<void> changeList(BottomSheetFlags *sheet, int index);
    QCoro::Task<void> afterListsSheet();
    QCoro::Task<void> newList(BottomSheetFlags *sheet, QString name);

signals:
    void inputsChanged();
    void changed();
    // The card's favourite lists changed (the host may keep its question in step).
    void listesFavorisEdited(const QVariantList &listesFavoris);

private:
    using TextRequest = std::function<QCoro::Task<void>(QString text, int sheetId)>;
    // The road of the sheets with one text field (report, note, new list): trims the text,
    // refuses an empty one with the field's error, runs the request as the sheet's action, and
    // shows a failure on the server line. `onSent` gets the text sent when the request succeeded
    // while the card lives and the sheet is still open.
    QCoro::Task<void> submitText(BottomSheetFlags *sheet, QString text, bool QuestionCardState::*fieldError,
                                 QString QuestionCardState::*fieldErrorText, TextRequest request,
                                 std::function<void(const QString &)> onSent);
    // The hide or show request, then the host's update for a question shown again from the
    // search of hidden questions.
    QCoro::Task<void> sendHideOrShow(BottomSheetFlags *sheet, bool wasHidden);
    // The note's text was deleted: the card forgets it and tells the host, then the
    // confirmation closes (and, through `closeNotes`, the notes sheet of a question that left).
    QCoro::Task<void> noteRemoved(BottomSheetFlags *confirmation, std::function<void()> closeNotes);
    // The note-photo viewer, then what the notes sheet's rules say afterwards.
    QCoro::Task<void> showPhoto(int index, BottomSheetFlags *notesSheet);
    QVariantList listesFavorisForQml() const;
    // The image names have come (none: the load failed or found nothing).
    void showImages(const QStringList &names);
    void clearSheetErrors();
    // Asks the host to drop the question after it lost its note text and photos.
    QCoro::Task<void> tellHostNoteGone();
    // Asks the host to drop the question from the search results.
    QCoro::Task<void> leaveSearch(qint64 id);
    class QuestionCardHost *cardHost() const;

    QuestionModel m_question;
    QPointer<QuestionTools> m_tools;
    QPointer<QObject> m_host;
    int m_listId = 0;
    bool m_fromMyNotes = false;
    bool m_fromSearch = false;
    bool m_searchWithNotesFilter = false;
    bool m_searchHiddenFilter = false;
    QString m_searchKeyword;
    bool m_forSession = false;

    bool m_expanded = false;
    bool m_showAnswers = false;
    QString m_note;
    bool m_hasNote = false;
    bool m_hasAttachments = false;
    bool m_isReported = false;
    bool m_isHidden = false;
    QString m_customAnswers;
    QString m_customQuestionType;
    QList<ListesFavoris> m_listesFavoris;
    QStringList m_questionImages;
    bool m_isLoadingImages = false;
    bool m_imagesLoaded = false;
    bool m_imagesFailed = false;
    QStringList m_selectedLetters;
    bool m_reportError = false;
    QString m_reportErrorText;
    bool m_noteError = false;
    QString m_noteErrorText;
    bool m_newListError = false;
    QString m_newListErrorText;
    bool m_serverError = false;
    QString m_serverErrorText;
};
