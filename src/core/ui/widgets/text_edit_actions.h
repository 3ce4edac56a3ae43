#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which of a text field's edit entries (copy, cut, paste, select all) can be chosen now, from
// the field's state that its menu binds here: copying and cutting need a selection, cutting and
// pasting an editable field, pasting text on the clipboard, and selecting all some text that is
// not all selected yet.
class TextEditActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY changed)
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY changed)
    Q_PROPERTY(int selectionStart READ selectionStart WRITE setSelectionStart NOTIFY changed)
    Q_PROPERTY(int selectionEnd READ selectionEnd WRITE setSelectionEnd NOTIFY changed)
    Q_PROPERTY(bool clipboardHasText READ clipboardHasText WRITE setClipboardHasText NOTIFY changed)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY changed)
    Q_PROPERTY(bool canCut READ canCut NOTIFY changed)
    Q_PROPERTY(bool canPaste READ canPaste NOTIFY changed)
    Q_PROPERTY(bool canSelectAll READ canSelectAll NOTIFY changed)

public:
    using QObject::QObject;

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { set(m_readOnly, readOnly); }
    int length() const { return m_length; }
    void setLength(int length) { set(m_length, length); }
    int selectionStart() const { return m_selectionStart; }
    void setSelectionStart(int start) { set(m_selectionStart, start); }
    int selectionEnd() const { return m_selectionEnd; }
    void setSelectionEnd(int end) { set(m_selectionEnd, end); }
    bool clipboardHasText() const { return m_clipboardHasText; }
    void setClipboardHasText(bool hasText) { set(m_clipboardHasText, hasText); }

    bool canCopy() const;
    bool canCut() const;
    bool canPaste() const;
    bool canSelectAll() const;

signals:
    void changed();

private:
    template<typename T>
    void set(T &field, T value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }
    int selectedLength() const;

    bool m_readOnly = false;
    int m_length = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_clipboardHasText = false;
};
