#pragma once

#include "core/enums/image_picker_source.h"
#include "core/ui/widgets/question_expansion_tile/controllers/card_sheet_state.h"

// The notes sheet: the note's text and photos of the card's question, loaded as the sheet
// opens; the deletion of the text (its confirmation, DeleteNoteSheet, gets this state as
// `notes`), a new photo (the photo-source sheet's `target`), and the note-photo viewer.
//
// The photo strip opens where it was left at the last opening of the card's notes (the card
// keeps the place: QuestionCardState::photoStripOffset), once the photo ids asked for as the sheet opened have come; at the
// strip's end when photos were deleted meanwhile. From then on it keeps where it is scrolled.
class NotesSheetState : public CardSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The photo ids the card's tools hold for another question are forgotten as soon as the
    // state has its card, before any part of the sheet shows them.
    explicit NotesSheetState(QObject *parent = nullptr);

    Q_INVOKABLE void loadAttachments();
    // Deletes the note's text; the confirmation runs it on its own flags.
    Q_INVOKABLE void deleteNote(BottomSheetFlags *confirmation);
    // Opens the note-photo viewer on the owner's route above the sheet; afterwards, a question
    // left without text and photos closes the sheet when it leaves the host.
    Q_INVOKABLE void openPhoto(int index);
    Q_INVOKABLE void uploadAttachment(ImagePickerSourceNs::ImagePickerSource source);

    // The strip's place at `restoreStrip`, for a strip that can scroll to `stripEnd`.
    Q_INVOKABLE qreal stripRestoreOffset(qreal stripEnd) const;
    // The strip stands at its place: from now on its scrolling is kept.
    Q_INVOKABLE void stripRestored();
    Q_INVOKABLE void stripScrolled(qreal offset);
    bool isStripRestored() const { return m_stripRestored; }

    QCoro::Task<void> loadNotes();
    QCoro::Task<void> removeNote(BottomSheetFlags *confirmation);
    QCoro::Task<void> viewPhoto(int index);
    QCoro::Task<void> upload(ImagePickerSource source);

signals:
    // The photos are in: the strip goes to `stripRestoreOffset`, then says `stripRestored`.
    void restoreStrip();

protected:
    void loadOnOpening() override { loadAttachments(); }

private:
    QCoro::Task<void> showPhoto(int index);

    bool m_stripRestored = false;
};

// The note editor: a new note, or a change of the existing text.
class NoteEditorSheetState : public TextSheetState
{
    Q_OBJECT
    QML_ELEMENT

public:
    using TextSheetState::TextSheetState;

    // The editor's starting text: the note when modifying, else empty.
    Q_INVOKABLE QString startingText(bool fromModify) const;
    Q_INVOKABLE void saveNote(const QString &text);
    QCoro::Task<void> writeNote(QString text);
};
